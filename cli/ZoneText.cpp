/*
 * Judges by its text alone whether a value has the form of a time zone; no zone is looked up or
 * set here. The two rule checks hand the text to a small cursor whose steps consume what they
 * match, and the first mismatch ends the check. A rule passes only when its whole text is
 * accounted for. Zone data names are instead split at each slash and tested part by part.
 */
#include "ZoneText.h"

namespace cli {

namespace {

constexpr bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A reader of a text from its front, each step true when it took what it
// looked for.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}
    bool AtEnd() const { return text_.empty(); }
    bool Take(char c) {
        if (text_.empty() || text_.front() != c) return false;
        text_.remove_prefix(1);
        return true;
    }
    bool Peek(char c) const { return !text_.empty() && text_.front() == c; }
    // A decimal number of min to max digits, at most limit.
    bool Number(int minDigits, int maxDigits, int limit, int &value) {
        // Digits taken stay taken even when the result is false, so a caller must give up after a
        // failure. The callers ask for three digits at most, so value cannot overflow; a digit too
        // many is left for the next step to refuse.
        value = 0;
        int digits = 0;
        while (digits < maxDigits && !text_.empty() && IsDigit(text_.front())) {
            value = value * 10 + (text_.front() - '0');
            text_.remove_prefix(1);
            ++digits;
        }
        return digits >= minDigits && value <= limit;
    }
    // A zone's abbreviation: three or more letters, or <...> of three or
    // more letters, digits, + and -.
    bool Name(bool letterOnly) {
        std::size_t length = 0;
        if (!letterOnly && Take('<')) {
            while (length < text_.size() && (IsLetter(text_[length]) || IsDigit(text_[length]) ||
                                              text_[length] == '+' || text_[length] == '-'))
                ++length;
            // The bound is tested before the index, so an unclosed "<+03" is refused; for "<+03>"
            // length is 3 and four characters go.
            if (length < 3 || length >= text_.size() || text_[length] != '>') return false;
            text_.remove_prefix(length + 1);
            return true;
        }
        while (length < text_.size() && IsLetter(text_[length])) ++length;
        if (length < 3) return false;
        text_.remove_prefix(length);
        return true;
    }
    // [+-]hh[:mm[:ss]] with hours up to maxHours, of one or two digits (three
    // when maxHours needs them).
    bool Offset(int maxHours) {
        if (!Take('+')) Take('-');
        int value = 0;
        if (!Number(1, maxHours > 99 ? 3 : 2, maxHours, value)) return false;
        // A colon, once taken, must bring two digits. The limit holds for the hours alone, so
        // 24:59:59 passes when maxHours is 24.
        for (int part = 0; part < 2 && Take(':'); ++part)
            if (!Number(2, 2, 59, value)) return false;
        return true;
    }
    // Jn, n or Mm.w.d, then /time.
    bool Change() {
        int value = 0;
        if (Take('J')) {
            // Number bounds from above only, so the least day, 1, is checked here; the plain n
            // form below may be 0.
            if (!Number(1, 3, 365, value) || value < 1) return false;
        } else if (Take('M')) {
            if (!Number(1, 2, 12, value) || value < 1 || !Take('.') || !Number(1, 1, 5, value) || value < 1 ||
                !Take('.') || !Number(1, 1, 6, value))
                return false;
        } else if (!Number(1, 3, 365, value)) {
            return false;
        }
        return !Take('/') || Offset(167);
    }

private:
    std::string_view text_;
};

}  // namespace

bool IsPosixZoneRule(std::string_view text) {
    if (text.size() > kMaxZoneText) return false;
    Reader reader(text);
    if (!reader.Name(false) || !reader.Offset(24)) return false;
    if (reader.AtEnd()) return true;
    if (!reader.Name(false)) return false;
    // A comma straight after the name means no second offset: EST5EDT,M3.2.0,M11.1.0 goes on to
    // its dates.
    if (!reader.Peek(',') && !reader.AtEnd() && !reader.Offset(24)) return false;
    if (reader.AtEnd()) return true;
    return reader.Take(',') && reader.Change() && reader.Take(',') && reader.Change() && reader.AtEnd();
}

bool IsRunTimeZoneRule(std::string_view text) {
    if (text.size() > kMaxZoneText) return false;
    std::size_t letters = 0;
    while (letters < text.size() && IsLetter(text[letters])) ++letters;
    if (letters != 3) return false;
    Reader reader(text.substr(3));
    if (!reader.Offset(24)) return false;
    if (reader.AtEnd()) return true;
    const std::string_view rest = text.substr(text.size() - 3);
    for (const char c : rest)
        if (!IsLetter(c)) return false;
    // The three letters follow the offset at once.
    Reader dst(text.substr(3, text.size() - 6));
    // For EST5EDT this leaves 7 - 6 = 1 character, "5". The subtraction cannot wrap: the first
    // offset took a digit after the three leading letters, and the last three characters are
    // letters, so the text has at least seven.
    return dst.Offset(24) && dst.AtEnd();
}

bool IsZoneDataName(std::string_view name) {
    if (name.empty() || name.size() > kMaxZoneText) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = name.find('/', start);
        const std::string_view part = name.substr(start, end == std::string_view::npos ? std::string_view::npos
                                                                                       : end - start);
        // A leading, doubled or trailing slash gives an empty part, so an absolute path is refused
        // here, as is a name that would climb out of its folder.
        if (part.empty() || part == "." || part == "..") return false;
        for (const char c : part)
            if (!IsLetter(c) && !IsDigit(c) && c != '.' && c != '_' && c != '+' && c != '-') return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

}  // namespace cli
