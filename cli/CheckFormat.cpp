/*
 * Turns the checker's results into text, appended to a string of the caller's; nothing is printed
 * here. Differences and summaries are written out by hand, once as JSON and once as words.
 * Explanations are instead built as a table of rows, which WriteFields walks for either style,
 * handing each value to WriteValue; values that hold rows of their own lead back to WriteFields.
 * The rows borrow the candidates and answers from the explanation, so they must be written while
 * it still exists.
 */
#include "CheckFormat.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace cli {

namespace {

using namespace check;

// The longest long long takes 20 characters with its sign, so the buffer always suffices and the
// error of to_chars need not be looked at.
void Int(std::string &out, long long value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits));
}

// Pads to two digits and cuts nothing: 7 becomes "07", while 123 stays "123".
void Two(std::string &out, int value) {
    if (value < 10) out += '0';
    Int(out, value);
}

// "2021-03-14 03:30:00".
void DateTime(std::string &out, const TTimeRec &r) {
    // The year is not padded, so the year 800 gives three digits.
    Int(out, r.Year);
    out += '-';
    Two(out, r.Mon);
    out += '-';
    Two(out, r.MDay);
    out += ' ';
    Two(out, r.Hour);
    out += ':';
    Two(out, r.Min);
    out += ':';
    Two(out, r.Sec);
}

// A normalised record: "2021-03-14 03:30:00 wday 1 yday 73 isdst 1".
void Reading(std::string &out, const TTimeRec &r) {
    DateTime(out, r);
    out += " wday ";
    Int(out, r.WDay);
    out += " yday ";
    Int(out, r.YDay);
    out += " isdst ";
    Int(out, r.IsDst);
}

// Every field as it stands, in the window's order.
void Fields(std::string &out, const TTimeRec &r, bool withIsDst) {
    // Each label after the first begins with its own space, so the loop needs no separator: "month
    // 3 day 14 year 2021".
    const std::pair<const char *, std::int32_t> fields[] = {{"month ", r.Mon}, {" day ", r.MDay},
                                                            {" year ", r.Year}, {" hour ", r.Hour},
                                                            {" min ", r.Min},   {" sec ", r.Sec}};
    for (const auto &[name, value] : fields) {
        out += name;
        Int(out, value);
    }
    if (withIsDst) {
        out += " isdst ";
        Int(out, r.IsDst);
    }
}

void JsonRecord(std::string &out, const TTimeRec &r) {
    // The punctuation is part of the labels: the first opens the object and the others begin with
    // a comma, so the order of the rows cannot change without moving the brace.
    const std::pair<const char *, std::int32_t> fields[] = {
        {"{\"month\":", r.Mon}, {",\"day\":", r.MDay}, {",\"year\":", r.Year}, {",\"wday\":", r.WDay},
        {",\"yday\":", r.YDay}, {",\"hour\":", r.Hour}, {",\"min\":", r.Min},   {",\"sec\":", r.Sec},
        {",\"isdst\":", r.IsDst}};
    for (const auto &[name, value] : fields) {
        out += name;
        Int(out, value);
    }
    out += '}';
}

void Offset(std::string &out, std::int32_t offset) {
    out += offset < 0 ? '-' : '+';
    // The sign is written first and the division done on the magnitude, so that minutes and
    // seconds do not come out negative. An offset of -12600 gives 3 hours and 210 % 60 = 30
    // minutes, "-03:30"; -17762 also has 2 seconds left and gives "-04:56:02".
    const std::int32_t magnitude = offset < 0 ? -offset : offset;
    Two(out, magnitude / 3600);
    out += ':';
    Two(out, magnitude / 60 % 60);
    if (magnitude % 60 != 0) {
        out += ':';
        Two(out, magnitude % 60);
    }
}

// Gives, for example, "EST (-05:00, standard)".
void SideWords(std::string &out, const Side &side) {
    out += Shown(side.abbreviation);
    out += " (";
    Offset(out, side.offset);
    out += side.dst ? ", daylight saving)" : ", standard)";
}

// Here the offset stays in plain seconds, and the flag is 0 or 1 as in the JSON records, not true
// or false.
void SideJson(std::string &out, const Side &side) {
    out += "{\"offset\":";
    Int(out, side.offset);
    out += ",\"abbreviation\":";
    AppendJsonString(out, Shown(side.abbreviation));
    out += ",\"isdst\":";
    Int(out, side.dst ? 1 : 0);
    out += '}';
}

// One field of an explanation, from which both the words and the JSON are
// written: its JSON key (none: in words only), the words before and after it
// (none before: in JSON only), whether the words show it this time, and its
// value. A new field is a new row; the two forms follow from it.
struct Field;
using FieldRows = std::vector<Field>;

struct Text {
    std::string text;  // as shown; a JSON string
};
// An empty value writes nothing in words, so a row that may lack its number usually clears inWords
// too, or its lead would stand alone.
struct Number {
    std::optional<long long> value;  // JSON null when there is none
};
// In words the flag itself is not shown, just one of the two texts; a row for JSON alone can leave
// both empty.
struct Flag {
    bool value = false;
    const char *yes = "";  // the words for true and for false
    const char *no = "";
};
struct Time {
    TTimeRec rec{};
    bool reading = false;  // the words: the date and time alone, or the whole reading
};
// A borrowed pointer, which must be set before the row is written: WriteValue reads through it
// without a test.
struct Candidates {
    const std::vector<std::int64_t> *times = nullptr;
};
// Points to the first of three consecutive answers; WriteValue reads exactly three.
struct Answers {
    const LibraryAnswer *answers = nullptr;  // three: IsDst -1, 0 and 1
};
using Value = std::variant<std::monostate, Text, Number, Flag, Time, std::optional<Side>, std::optional<Change>,
                           Candidates, Answers>;

// Rows are filled by position, so the order of these members matters. Members left out at the end
// keep their defaults: shown in words, with nothing after the value.
struct Field {
    const char *key = nullptr;
    const char *lead = nullptr;
    Value value;
    bool inWords = true;
    const char *tail = "";
};

// One of the library's three answers: a line of its own in words.
FieldRows AnswerFields(const LibraryAnswer &a) {
    // A result of 0 or less is no answer. The words then leave out the time and the record, while
    // the JSON keeps its keys: time_t becomes null and the record is still written as it stands.
    const bool answered = a.result > 0;
    return {
        {"isdst", "\n  isdst ", Number{a.isDst}},
        {"result", ": result ", Number{a.result}},
        {"time_t", " time_t ", Number{answered ? std::optional<long long>(a.timeVal) : std::nullopt}, answered},
        {"record", " ", Time{a.fields, true}, answered},
        {"candidate", ", candidate ",
         Number{a.candidate >= 0 ? std::optional<long long>(a.candidate + 1) : std::nullopt},
         answered && a.candidate >= 0},
        {"allowed", "", Flag{a.allowed, ", allowed", ", not allowed"}},
        {"choice", " (", Text{a.allowed && answered ? Name(a.choice) : ""},
         a.allowed && answered && a.choice != Choice::Only, ")"},
    };
}

// A change of offset; in words " time_t N (its UTC time): one side to the other".
FieldRows ChangeFields(const Change &change) {
    // The second row has no key because it repeats the instant as a readable UTC time, for the
    // words alone.
    return {
        {"time_t", " time_t ", Number{change.at}},
        {nullptr, " (", Time{FieldsOf(change.at, false), false}, true, " UTC): "},
        {"before", "", std::optional<Side>(change.before)},
        {"after", " to ", std::optional<Side>(change.after)},
    };
}

// Declared ahead because WriteValue and WriteFields call each other: a change and the three
// answers are rows within a row.
void WriteFields(std::string &out, Style style, const FieldRows &rows);

void WriteValue(std::string &out, Style style, const Value &value) {
    const bool json = style == Style::Json;
    // The type held picks its branch at compile time. A monostate matches none and writes nothing,
    // which leaves just the lead and tail of its row. A type newly added to Value needs a branch
    // here, or it too would silently write nothing.
    std::visit(
        [&](const auto &v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, Text>) {
                if (json) AppendJsonString(out, v.text);
                else out += v.text;
            } else if constexpr (std::is_same_v<V, Number>) {
                if (v.value) Int(out, *v.value);
                else if (json) out += "null";
            } else if constexpr (std::is_same_v<V, Flag>) {
                if (json) out += v.value ? "true" : "false";
                else out += v.value ? v.yes : v.no;
            } else if constexpr (std::is_same_v<V, Time>) {
                if (json) JsonRecord(out, v.rec);
                else if (v.reading) Reading(out, v.rec);
                else DateTime(out, v.rec);
            } else if constexpr (std::is_same_v<V, std::optional<Side>>) {
                // A missing side is null in JSON and nothing in words.
                if (v && json) SideJson(out, *v);
                else if (v) SideWords(out, *v);
                else if (json) out += "null";
            } else if constexpr (std::is_same_v<V, std::optional<Change>>) {
                // A missing change is said in words as well, since its row is shown even then:
                // "previous change none".
                if (v) WriteFields(out, style, ChangeFields(*v));
                else out += json ? "null" : " none";
            } else if constexpr (std::is_same_v<V, Candidates>) {
                if (json) out += '[';
                else if (v.times->empty()) out += " none";
                // The separator depends on the position: candidates 100 and 200 give "[100,200]"
                // in JSON and " time_t 100, time_t 200" in words. An empty list gives "[]" or "
                // none".
                for (std::size_t i = 0; i < v.times->size(); ++i) {
                    if (json) out += i == 0 ? "" : ",";
                    else out += i == 0 ? " time_t " : ", time_t ";
                    Int(out, (*v.times)[i]);
                }
                if (json) out += ']';
            } else if constexpr (std::is_same_v<V, Answers>) {
                if (json) out += '[';
                // Each answer becomes one object of the array in JSON; in words its first lead
                // begins a new line, so nothing is needed between them.
                for (int n = 0; n < 3; ++n) {
                    if (json && n > 0) out += ',';
                    WriteFields(out, style, AnswerFields(v.answers[n]));
                }
                if (json) out += ']';
            }
        },
        value);
}

// The rows as one JSON object, or in words one after the other.
void WriteFields(std::string &out, Style style, const FieldRows &rows) {
    if (style == Style::Json) {
        // A flag rather than the row's index decides on the brace, because rows without a key are
        // skipped and may come first. At least one row must have a key, since the opening brace is
        // written with the first one.
        bool first = true;
        for (const Field &field : rows) {
            if (field.key == nullptr) continue;
            out += first ? "{\"" : ",\"";
            first = false;
            out += field.key;
            out += "\":";
            WriteValue(out, style, field.value);
        }
        out += '}';
        return;
    }
    for (const Field &field : rows) {
        // inWords is looked at here and not in the JSON branch, so a JSON object has the same keys
        // whatever the words leave out.
        if (field.lead == nullptr || !field.inWords) continue;
        out += field.lead;
        WriteValue(out, style, field.value);
        out += field.tail;
    }
}

// An explanation: its rows, and the line's end.
void WriteExplanation(std::string &out, Style style, const FieldRows &rows) {
    // The line end is added here and not in WriteFields, which also writes nested rows; there it
    // would break the one-line JSON.
    WriteFields(out, style, rows);
    out += '\n';
}

}  // namespace

// Writes one line in either style. The call decides which input is read: the record for mktime,
// the time value for the others.
void AppendDifference(std::string &out, Style style, const Difference &d, const std::string &zone) {
    const bool mktime = d.call == Call::MkTime;
    if (style == Style::Json) {
        out += "{\"zone\":";
        AppendJsonString(out, Shown(zone));
        out += ",\"call\":\"";
        out += Name(d.call);
        out += "\",\"difference\":\"";
        out += Name(d.kind);
        out += "\",\"local\":\"";
        out += Name(d.local);
        out += "\",\"input\":";
        if (mktime) {
            JsonRecord(out, d.input.rec);
        } else {
            out += "{\"time_t\":";
            Int(out, d.input.timeVal);
            out += '}';
        }
        out += ",\"result\":";
        Int(out, d.result);
        out += ",\"answer\":{\"time_t\":";
        Int(out, d.outputTime);
        out += ",\"record\":";
        JsonRecord(out, d.output);
        out += "},\"allowed\":[";
        // The allowed times and records are parallel arrays: entry i of both describes the same
        // answer, and just the first allowedCount entries are read.
        for (int i = 0; i < d.allowedCount; ++i) {
            out += i == 0 ? "{\"time_t\":" : ",{\"time_t\":";
            Int(out, d.allowedTime[i]);
            out += ",\"record\":";
            JsonRecord(out, d.allowedFields[i]);
            out += '}';
        }
        out += "],\"zero_allowed\":";
        out += d.mayRefuse ? "true" : "false";
        out += "}\n";
        return;
    }
    out += Shown(zone);
    out += ": ";
    out += Name(d.call);
    out += ' ';
    if (mktime) Fields(out, d.input.rec, true);
    else Int(out, d.input.timeVal);
    out += ": ";
    out += Name(d.kind);
    out += " (";
    out += Name(d.local);
    out += "); ";
    // After a crash or a call that did not return there is no answer to show, so the words skip
    // the result and the output. The JSON form writes those fields for every kind.
    if (d.kind == DifferenceKind::Crashed || d.kind == DifferenceKind::DidNotReturn) {
        out += "no answer";
    } else {
        out += "answered ";
        Int(out, d.result);
        // Output is normally shown for a positive result alone. WroteOnFailure is the exception,
        // because what was written despite the failure is the difference itself.
        if (d.result > 0 || d.kind == DifferenceKind::WroteOnFailure) {
            if (mktime) {
                // For mktime the time value is the answer; for the other calls it was the input,
                // already shown at the start of the line.
                out += " time_t ";
                Int(out, d.outputTime);
            }
            out += ' ';
            Reading(out, d.output);
        }
    }
    out += "; allowed ";
    for (int i = 0; i < d.allowedCount; ++i) {
        if (i > 0) out += " or ";
        if (mktime) {
            out += "time_t ";
            Int(out, d.allowedTime[i]);
            out += ' ';
        }
        Reading(out, d.allowedFields[i]);
    }
    // A refusal is joined to the allowed answers as " or 0"; when there are none, it stands alone
    // as "0 and nothing written".
    if (d.mayRefuse) out += d.allowedCount > 0 ? " or 0" : "0 and nothing written";
    out += '\n';
}

void AppendSummary(std::string &out, Style style, const Summary &summary, const SweepFacts &facts) {
    char seconds[32];
    // Formatted once, so that both styles show the same figure with one decimal.
    std::snprintf(seconds, sizeof seconds, "%.1f", summary.seconds);
    if (style == Style::Json) {
        out += "{\"summary\":true,\"zones\":";
        Int(out, static_cast<long long>(summary.zones));
        out += ",\"records\":";
        Int(out, static_cast<long long>(summary.counts.records));
        out += ",\"differences\":";
        Int(out, static_cast<long long>(summary.counts.differences));
        out += ",\"failures\":";
        Int(out, static_cast<long long>(summary.failures));
        out += ",\"choices\":{";
        // The JSON lists each choice, also those with a count of 0, so its keys do not vary
        // between runs.
        for (int i = 0; i < kChoices; ++i) {
            if (i > 0) out += ',';
            AppendJsonString(out, Name(static_cast<Choice>(i)));
            out += ':';
            Int(out, static_cast<long long>(summary.counts.choices[i]));
        }
        out += "},\"seconds\":";
        out += seconds;
        out += ",\"library\":";
        AppendJsonString(out, Shown(facts.library));
        out += ",\"reference\":";
        AppendJsonString(out, facts.reference);
        out += ",\"zone_data\":";
        AppendJsonString(out, Shown(facts.zoneData));
        out += ",\"seed\":";
        Int(out, static_cast<long long>(facts.seed));
        out += "}\n";
        return;
    }
    out += "zones ";
    Int(out, static_cast<long long>(summary.zones));
    out += ", records ";
    Int(out, static_cast<long long>(summary.counts.records));
    out += ", differences ";
    Int(out, static_cast<long long>(summary.counts.differences));
    // The words mention failures just when there are some; the JSON has the count in either case.
    if (summary.failures > 0) {
        out += ", parts not checked ";
        Int(out, static_cast<long long>(summary.failures));
    }
    out += "; choices:";
    bool any = false;
    // Starts at 1, so choice 0 is left out of the words, as are choices that never occurred. Since
    // any entry may be skipped, a flag and not the index decides between the space and the comma.
    for (int i = 1; i < kChoices; ++i) {
        if (summary.counts.choices[i] == 0) continue;
        out += any ? ", " : " ";
        any = true;
        out += Name(static_cast<Choice>(i));
        out += ' ';
        Int(out, static_cast<long long>(summary.counts.choices[i]));
    }
    if (!any) out += " none";
    out += "; library ";
    out += Shown(facts.library);
    out += ", reference ";
    out += facts.reference;
    out += " with zone data ";
    out += Shown(facts.zoneData);
    out += ", seed ";
    Int(out, static_cast<long long>(facts.seed));
    out += "; ";
    out += seconds;
    out += " s\n";
}

void AppendProgress(std::string &out, const Progress &progress) {
    // The line is redrawn in place: it returns to the first column, writes over the old text and
    // at the end erases what a longer line left behind. It has no line end, so whoever prints
    // something else must clear it first.
    out += "\rzones ";
    Int(out, static_cast<long long>(progress.zonesDone));
    out += '/';
    Int(out, static_cast<long long>(progress.zones));
    out += ", ";
    // The average rate since the start, cut to a whole number: 5000 records in 2.5 seconds give
    // 2000. Before any time has passed it is 0, which avoids a division by zero.
    Int(out, progress.seconds > 0 ? static_cast<long long>(static_cast<double>(progress.records) / progress.seconds)
                                  : 0);
    out += " records/s, differences ";
    Int(out, static_cast<long long>(progress.differences));
    out += "\x1b[K";
}

void AppendExplanation(std::string &out, Style style, const MkTimeExplanation &e) {
    // The words name the sides of a change just when both are present, since "after it" continues
    // the sentence begun by "before the change". In JSON a missing side is null.
    const bool sides = e.before && e.after;
    WriteExplanation(out, style,
                     {
                         {"zone", "", Text{Shown(e.zone)}},
                         {"local", ": local time ", Time{e.normalised, false}},
                         {"kind", " is ", Text{Name(e.kind)}},
                         {"before", "\n  before the change ", e.before, sides},
                         {"after", ", after it ", e.after, sides},
                         {"candidates", "\n  candidates:", Candidates{&e.candidates}},
                         {"answers", "", Answers{e.answers}},
                         {"previous_change", "\n  previous change", e.previous},
                         {"next_change", "\n  next change", e.next},
                     });
}

void AppendExplanation(std::string &out, Style style, const LocalTimeExplanation &e) {
    // Without a positive result the words leave out the library's record and the comparison, as
    // there is nothing to compare. The JSON still writes the record, and in_range, which has no
    // lead, appears there alone.
    const bool answered = e.result > 0;
    WriteExplanation(out, style,
                     {
                         {"zone", "", Text{Shown(e.zone)}},
                         {"time_t", ": time_t ", Number{e.timeVal}},
                         {"in_range", nullptr, Flag{e.inRange}},
                         {"local", " is ", Time{e.fields, true}},
                         {"offset", " ", std::optional<Side>(e.side)},
                         {"kind", ", a ", Text{Name(e.kind)}, true, " local time"},
                         {"result", "\n  the library: result ", Number{e.result}},
                         {"record", " ", Time{e.libraryFields, true}, answered},
                         {nullptr, SameFields(e.libraryFields, e.fields) ? ", the same" : ", not the same",
                          std::monostate{}, answered},
                         {"previous_change", "\n  previous change", e.previous},
                         {"next_change", "\n  next change", e.next},
                     });
}

}  // namespace cli
