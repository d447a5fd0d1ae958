// What the Win32 backend adds of its own: text across the UTF-16 boundary,
// the start-up show command read as the program's show request, the user's
// decimal symbol read again when the system announces a change, and the
// system's report box kept on the screen whatever the field text.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "Backend.h"
#include "DecimalSeparator.h"
#include "Main.h"
#include "MessageBox.h"
#include "Pictures.h"
#include "TApplication.h"
#include "ApplicationPeer.h"
#include "Utf16.h"

namespace {

using platform::TShowRequest;
using platform::win32::Narrow;
using platform::win32::NarrowIfValid;
using platform::win32::Widen;

struct RoundTrip {
    const char *why;
    std::string utf8;
    std::size_t utf16Units;
};

TEST(Utf16Boundary, EveryCharacterComesBackUnchanged) {
    const RoundTrip cases[] = {
        {"empty", "", 0},
        {"ASCII with the hint's double blanks", "Day: 1  to  31", 14},
        {"two-byte Latin", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", 4},          // äöüß
        {"three-byte CJK", "\xE6\x97\xA5\xE4\xBB\x98", 2},                  // 日付
        {"four-byte: one surrogate pair each", "\xF0\x9F\x95\x90\xF0\x9D\x84\x9E", 4},  // 🕐𝄞
        {"combining mark stays separate", "e\xCC\x81", 2},                  // e + U+0301
        {"quotes, sign and dollar of the field texts", "'\"$-+", 5},
        {"the highest code point", "\xF4\x8F\xBF\xBF", 2},                  // U+10FFFF
    };
    for (const RoundTrip &row : cases) {
        const std::wstring wide = Widen(row.utf8);
        EXPECT_EQ(wide.size(), row.utf16Units) << row.why;
        EXPECT_EQ(Narrow(wide), row.utf8) << row.why;
    }
}

TEST(Utf16Boundary, WhatIsNoCharacterBecomesTheReplacementCharacter) {
    EXPECT_EQ(Widen("a\xFFz"), (std::wstring{L'a', L'\xFFFD', L'z'}));
    EXPECT_EQ(Narrow(std::wstring{L'a', static_cast<wchar_t>(0xD800), L'z'}), "a\xEF\xBF\xBDz");
}

TEST(Utf16Boundary, NarrowIfValidTakesNoTextWithALoneSurrogate) {
    EXPECT_EQ(NarrowIfValid(L""), std::optional<std::string>(""));
    EXPECT_EQ(NarrowIfValid(L"a\U0001D7CEz"), std::optional<std::string>("a\xF0\x9D\x9F\x8Ez"));
    const struct {
        const char *why;
        std::wstring utf16;
    } broken[] = {
        {"a high surrogate between letters", {L'a', static_cast<wchar_t>(0xD800), L'z'}},
        {"a high surrogate at the end", {L'x', static_cast<wchar_t>(0xD83D)}},
        {"a low surrogate alone", {static_cast<wchar_t>(0xDC00)}},
        {"a pair the wrong way round", {static_cast<wchar_t>(0xDC00), static_cast<wchar_t>(0xD800)}},
    };
    for (const auto &row : broken) EXPECT_EQ(NarrowIfValid(row.utf16), std::nullopt) << row.why;
}

TEST(Utf16Boundary, WindowTextRoundTripsThroughTheSystem) {
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 100, 20, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(edit, nullptr);
    const std::string text = "\xF0\x9F\x95\x90 12:25 \xC3\xA4 \xE6\x97\xA5";
    platform::win32::PutWindowText(edit, text);
    EXPECT_EQ(platform::win32::WindowText(edit), text);
    DestroyWindow(edit);
}

TEST(StartupShowRequest, FromTheProcessShowCommand) {
    const struct {
        bool given;
        WORD command;
        TShowRequest expected;
    } cases[] = {
        {false, SW_SHOWMINNOACTIVE, TShowRequest::Normal},  // not given: the command is not looked at
        {true, SW_SHOWNORMAL, TShowRequest::Normal},
        {true, SW_SHOWDEFAULT, TShowRequest::Normal},
        {true, SW_SHOWNOACTIVATE, TShowRequest::Normal},
        {true, SW_SHOWMAXIMIZED, TShowRequest::Maximized},
        {true, SW_SHOWMINIMIZED, TShowRequest::Minimized},
        {true, SW_MINIMIZE, TShowRequest::Minimized},
        {true, SW_SHOWMINNOACTIVE, TShowRequest::Minimized},
        {true, SW_FORCEMINIMIZE, TShowRequest::Minimized},
        {true, SW_HIDE, TShowRequest::Normal},  // the program is never started hidden
    };
    for (const auto &row : cases)
        EXPECT_EQ(platform::win32::ShowRequestFromShowCommand(row.given, row.command), row.expected)
            << "show command " << row.command << (row.given ? "" : " (not given)");
}

// The user's decimal symbol, set for one test and put back after it.
class DecimalSymbolChange : public testing::Test {
protected:
    void SetUp() override {
        wchar_t symbol[16] = {};
        ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 16), 0);
        original_ = symbol;
        ASSERT_EQ(original_, L".") << "the prefix's user locale is expected to use a full stop";
    }
    void TearDown() override { SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, original_.c_str()); }

    static void Set(const wchar_t *symbol) { ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol)); }
    // As the system announces it: to every top-level window.
    static void Announce() {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                            SMTO_ABORTIFHUNG, 5000, &result);
    }

private:
    std::wstring original_;
};

TEST_F(DecimalSymbolChange, ReadAgainOnTheChangeNoticeAndUsedFromTheNextShowingOn) {
    int argc = 1;
    char name[] = "Win32BackendTest";
    char *argv[] = {name, nullptr};
    platform::TApplication application(argc, argv, ProgramPictures());
    EXPECT_EQ(platform::DecimalSeparator(), ".");

    auto shown = std::make_unique<TMainForm>();
    shown->ShowAsRequested(platform::TShowRequest::Normal);
    ASSERT_EQ(shown->edDateTime->Text(), "29221.52");

    // Changed without a notice: nothing is read.
    Set(L",");
    EXPECT_EQ(platform::DecimalSeparator(), ".");
    // With the notice the separator is read again; the text shown stays.
    Announce();
    EXPECT_EQ(platform::DecimalSeparator(), ",");
    EXPECT_EQ(shown->edDateTime->Text(), "29221.52");
    // The next showing takes it.
    auto next = std::make_unique<TMainForm>();
    next->ShowAsRequested(platform::TShowRequest::Normal);
    EXPECT_EQ(next->edDateTime->Text(), "29221,52");

    // A symbol of more than one character gives a full stop.
    Set(L",,");
    Announce();
    EXPECT_EQ(platform::DecimalSeparator(), ".");
}

// The system's report box for a field text that is not a number, as it
// stands on the screen: read from a second thread while the box is open,
// then closed by its OK button.
struct ReportBoxRow {
    const char *name;
    std::size_t length;  // of the field text
    bool blanks;         // a blank every seven characters, else one long run
};
void PrintTo(const ReportBoxRow &row, std::ostream *out) { *out << row.name; }

struct BoxSeen {
    bool found = false;
    RECT box{}, ok{}, work{};
    std::wstring text;
};

BOOL CALLBACK ReadBoxChild(HWND child, LPARAM seen) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    auto &box = *reinterpret_cast<BoxSeen *>(seen);
    if (std::wstring(name) == L"Button") GetWindowRect(child, &box.ok);
    const int length = GetWindowTextLengthW(child);
    if (std::wstring(name) == L"Static" && length > 0) {
        box.text.assign(static_cast<std::size_t>(length) + 1, L'\0');
        box.text.resize(static_cast<std::size_t>(GetWindowTextW(child, box.text.data(), length + 1)));
    }
    return TRUE;
}

BoxSeen ReadBoxOnTheScreen(const wchar_t *caption) {
    BoxSeen seen;
    HWND box = nullptr;
    for (int i = 0; i < 400 && (box == nullptr || !IsWindowVisible(box)); ++i) {
        Sleep(25);
        box = FindWindowW(L"#32770", caption);
    }
    if (box == nullptr) return seen;
    seen.found = true;
    GetWindowRect(box, &seen.box);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor);
    seen.work = monitor.rcWork;
    EnumChildWindows(box, ReadBoxChild, reinterpret_cast<LPARAM>(&seen));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return seen;
}

bool Contains(const RECT &outer, const RECT &inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

class ReportBoxOnTheScreen : public testing::TestWithParam<ReportBoxRow> {};

TEST_P(ReportBoxOnTheScreen, KeepsItsOkButtonAndBothEndsOfTheFieldText) {
    int argc = 1;
    char name[] = "Win32BackendTest";
    char *argv[] = {name, nullptr};
    platform::TApplication application(argc, argv, ProgramPictures());
    std::string field = "head" + std::string(GetParam().length - 8, '7') + "tail";
    if (GetParam().blanks)
        for (std::size_t i = 10; i + 10 < field.size(); i += 7) field[i] = ' ';
    const std::string report = "'" + field + "' is not a valid integer value.";

    BoxSeen seen;
    std::thread reader([&seen] { seen = ReadBoxOnTheScreen(L"Long report"); });
    const int pressed = platform::ShowMessageBox(report, "Long report", platform::TMessageBoxKind::Error,
                                                 platform::TextSpan{1, field.size()});
    reader.join();
    EXPECT_EQ(pressed, platform::kOkPressed);
    ASSERT_TRUE(seen.found) << "no box came up";
    EXPECT_TRUE(Contains(seen.work, seen.box))
        << "box " << seen.box.left << ',' << seen.box.top << " to " << seen.box.right << ',' << seen.box.bottom
        << " on a work area to " << seen.work.right << ',' << seen.work.bottom;
    EXPECT_TRUE(Contains(seen.box, seen.ok)) << "the OK button lies outside the box";
    // What it shows, without the places to break: both ends of the field text
    // isolated, its middle cut, the words after it whole.
    std::wstring shown;
    for (wchar_t unit : seen.text)
        if (unit != L'\u200B') shown += unit;
    EXPECT_EQ(shown.rfind(L"'\u2068head", 0), 0u);
    const std::wstring end = L"tail\u2069' is not a valid integer value.";
    ASSERT_GE(shown.size(), end.size());
    EXPECT_EQ(shown.substr(shown.size() - end.size()), end);
    EXPECT_NE(shown.find(L'\u2026'), std::wstring::npos);
}
INSTANTIATE_TEST_SUITE_P(Lengths, ReportBoxOnTheScreen,
                         testing::Values(ReportBoxRow{"ThreeThousandCharactersWithBlanks", 3000, true},
                                         ReportBoxRow{"TwentyThousandDigits", 20000, false},
                                         ReportBoxRow{"AMillionDigits", 1000000, false}),
                         [](const testing::TestParamInfo<ReportBoxRow> &row) { return row.param.name; });

}  // namespace
