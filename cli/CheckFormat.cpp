#include "CheckFormat.h"

#include <charconv>
#include <cstdio>

namespace cli {

namespace {

using namespace check;

void Int(std::string &out, long long value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits));
}

void Two(std::string &out, int value) {
    if (value < 10) out += '0';
    Int(out, value);
}

// "2021-03-14 03:30:00".
void DateTime(std::string &out, const TTimeRec &r) {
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

void JsonKey(std::string &out, const char *key) {
    out += '"';
    out += key;
    out += "\":";
}

void Offset(std::string &out, std::int32_t offset) {
    out += offset < 0 ? '-' : '+';
    const std::int32_t magnitude = offset < 0 ? -offset : offset;
    Two(out, magnitude / 3600);
    out += ':';
    Two(out, magnitude / 60 % 60);
    if (magnitude % 60 != 0) {
        out += ':';
        Two(out, magnitude % 60);
    }
}

void SideWords(std::string &out, const Side &side) {
    out += Shown(side.abbreviation);
    out += " (";
    Offset(out, side.offset);
    out += side.dst ? ", daylight saving)" : ", standard)";
}

void SideJson(std::string &out, const Side &side) {
    out += "{\"offset\":";
    Int(out, side.offset);
    out += ",\"abbreviation\":";
    AppendJsonString(out, Shown(side.abbreviation));
    out += ",\"isdst\":";
    Int(out, side.dst ? 1 : 0);
    out += '}';
}

void ChangeWords(std::string &out, const char *which, const std::optional<Change> &change) {
    out += which;
    if (!change) {
        out += " none\n";
        return;
    }
    out += " time_t ";
    Int(out, change->at);
    out += " (";
    DateTime(out, FieldsOf(change->at, false));
    out += " UTC): ";
    SideWords(out, change->before);
    out += " to ";
    SideWords(out, change->after);
    out += '\n';
}

void ChangeJson(std::string &out, const char *key, const std::optional<Change> &change) {
    out += ',';
    JsonKey(out, key);
    if (!change) {
        out += "null";
        return;
    }
    out += "{\"time_t\":";
    Int(out, change->at);
    out += ",\"before\":";
    SideJson(out, change->before);
    out += ",\"after\":";
    SideJson(out, change->after);
    out += '}';
}

// The changes either side, and the end of the explanation.
void ChangesJson(std::string &out, const std::optional<Change> &previous, const std::optional<Change> &next) {
    ChangeJson(out, "previous_change", previous);
    ChangeJson(out, "next_change", next);
    out += "}\n";
}

void ChangesWords(std::string &out, const std::optional<Change> &previous, const std::optional<Change> &next) {
    ChangeWords(out, "  previous change", previous);
    ChangeWords(out, "  next change", next);
}

}  // namespace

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
    if (d.kind == DifferenceKind::Crashed || d.kind == DifferenceKind::DidNotReturn) {
        out += "no answer";
    } else {
        out += "answered ";
        Int(out, d.result);
        if (d.result > 0 || d.kind == DifferenceKind::WroteOnFailure) {
            if (mktime) {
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
    if (d.mayRefuse) out += d.allowedCount > 0 ? " or 0" : "0 and nothing written";
    out += '\n';
}

void AppendSummary(std::string &out, Style style, const Summary &summary, const SweepFacts &facts) {
    char seconds[32];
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
    if (summary.failures > 0) {
        out += ", parts not checked ";
        Int(out, static_cast<long long>(summary.failures));
    }
    out += "; choices:";
    bool any = false;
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
    out += "\rzones ";
    Int(out, static_cast<long long>(progress.zonesDone));
    out += '/';
    Int(out, static_cast<long long>(progress.zones));
    out += ", ";
    Int(out, progress.seconds > 0 ? static_cast<long long>(static_cast<double>(progress.records) / progress.seconds)
                                  : 0);
    out += " records/s, differences ";
    Int(out, static_cast<long long>(progress.differences));
    out += "\x1b[K";
}

void AppendExplanation(std::string &out, Style style, const MkTimeExplanation &e) {
    const char *isDstWords[] = {"isdst -1", "isdst 0", "isdst 1"};
    if (style == Style::Json) {
        out += "{\"zone\":";
        AppendJsonString(out, Shown(e.zone));
        out += ",\"local\":";
        JsonRecord(out, e.normalised);
        out += ",\"kind\":\"";
        out += Name(e.kind);
        out += "\",\"before\":";
        if (e.before) SideJson(out, *e.before);
        else out += "null";
        out += ",\"after\":";
        if (e.after) SideJson(out, *e.after);
        else out += "null";
        out += ",\"candidates\":[";
        for (std::size_t i = 0; i < e.candidates.size(); ++i) {
            if (i > 0) out += ',';
            Int(out, e.candidates[i]);
        }
        out += "],\"answers\":[";
        for (int n = 0; n < 3; ++n) {
            const LibraryAnswer &a = e.answers[n];
            out += n == 0 ? "{\"isdst\":" : ",{\"isdst\":";
            Int(out, a.isDst);
            out += ",\"result\":";
            Int(out, a.result);
            out += ",\"time_t\":";
            if (a.result > 0) Int(out, a.timeVal);
            else out += "null";
            out += ",\"record\":";
            JsonRecord(out, a.fields);
            out += ",\"candidate\":";
            if (a.candidate >= 0) Int(out, a.candidate + 1);
            else out += "null";
            out += ",\"allowed\":";
            out += a.allowed ? "true" : "false";
            out += ",\"choice\":";
            AppendJsonString(out, a.allowed && a.result > 0 ? Name(a.choice) : "");
            out += '}';
        }
        out += ']';
        ChangesJson(out, e.previous, e.next);
        return;
    }
    out += Shown(e.zone);
    out += ": local time ";
    DateTime(out, e.normalised);
    out += " is ";
    out += Name(e.kind);
    out += '\n';
    if (e.before && e.after) {
        out += "  before the change ";
        SideWords(out, *e.before);
        out += ", after it ";
        SideWords(out, *e.after);
        out += '\n';
    }
    out += "  candidates:";
    if (e.candidates.empty()) out += " none";
    for (std::size_t i = 0; i < e.candidates.size(); ++i) {
        out += i == 0 ? " " : ", ";
        out += "time_t ";
        Int(out, e.candidates[i]);
    }
    out += '\n';
    for (int n = 0; n < 3; ++n) {
        const LibraryAnswer &a = e.answers[n];
        out += "  ";
        out += isDstWords[n];
        out += ": result ";
        Int(out, a.result);
        if (a.result > 0) {
            out += " time_t ";
            Int(out, a.timeVal);
            out += ' ';
            Reading(out, a.fields);
            if (a.candidate >= 0) {
                out += ", candidate ";
                Int(out, a.candidate + 1);
            }
        }
        out += a.allowed ? ", allowed" : ", not allowed";
        if (a.allowed && a.result > 0 && a.choice != Choice::Only) {
            out += " (";
            out += Name(a.choice);
            out += ')';
        }
        out += '\n';
    }
    ChangesWords(out, e.previous, e.next);
}

void AppendExplanation(std::string &out, Style style, const LocalTimeExplanation &e) {
    if (style == Style::Json) {
        out += "{\"zone\":";
        AppendJsonString(out, Shown(e.zone));
        out += ",\"time_t\":";
        Int(out, e.timeVal);
        out += ",\"in_range\":";
        out += e.inRange ? "true" : "false";
        out += ",\"local\":";
        JsonRecord(out, e.fields);
        out += ",\"offset\":";
        SideJson(out, e.side);
        out += ",\"kind\":\"";
        out += Name(e.kind);
        out += "\",\"result\":";
        Int(out, e.result);
        out += ",\"record\":";
        JsonRecord(out, e.libraryFields);
        ChangesJson(out, e.previous, e.next);
        return;
    }
    out += Shown(e.zone);
    out += ": time_t ";
    Int(out, e.timeVal);
    out += " is ";
    Reading(out, e.fields);
    out += ' ';
    SideWords(out, e.side);
    out += ", a ";
    out += Name(e.kind);
    out += " local time\n  the library: result ";
    Int(out, e.result);
    if (e.result > 0) {
        out += ' ';
        Reading(out, e.libraryFields);
        out += SameFields(e.libraryFields, e.fields) ? ", the same" : ", not the same";
    }
    out += '\n';
    ChangesWords(out, e.previous, e.next);
}

}  // namespace cli
