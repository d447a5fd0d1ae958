/*
 * Sets the library's answers beside the rule's for a single input, with the zone changes around
 * it. ExplainMkTime tries the same fields under each of the three IsDst values, while
 * ExplainLocalTime makes one call for one time value. Both take the neighbouring changes from
 * ChangesAround and give the library copies, so the caller's input stays as it was.
 */
#include "Explain.h"

#include "Compare.h"
#include "Rule.h"

namespace check {
namespace {

Side SideOf(const Period &period) { return {period.offset, period.dst, period.abbreviation}; }

// The changes either side of the instant t: the last at or before it, the
// first after it.
void ChangesAround(const Zone &zone, std::int64_t t, std::optional<Change> &previous, std::optional<Change> &next) {
    const auto &periods = zone.Periods();
    const std::size_t i = zone.IndexAt(t);
    // Period i begins at the previous change and ends at the next, so the first period leaves
    // previous empty and the last leaves next empty.
    if (i > 0) previous = Change{periods[i].start, SideOf(periods[i - 1]), SideOf(periods[i])};
    if (i + 1 < periods.size()) next = Change{periods[i + 1].start, SideOf(periods[i]), SideOf(periods[i + 1])};
}

}  // namespace

MkTimeExplanation ExplainMkTime(const Zone &zone, const Library &library, const TTimeRec &fields) {
    MkTimeExplanation explanation;
    explanation.zone = zone.Name();
    const LocalSeconds local = Carry(fields);
    // Out-of-range fields are carried first: month 14 of 2020 becomes month 2 of 2021. FieldsOf
    // sets IsDst to 0, which the next line replaces with -1.
    explanation.normalised = FieldsOf(local, false);
    explanation.normalised.IsDst = -1;
    const Lookup lookup = zone.Find(local);
    const RuleOptions rule{false, FirstTimeValue()};
    for (const std::int64_t t : lookup.candidates)
        if (InRange(t, rule)) explanation.candidates.push_back(t);
    explanation.kind = lookup.kind;
    // Candidates outside the range were dropped above; if none is left the kind becomes
    // OutOfRange, except that a skipped time keeps its own kind.
    if (explanation.candidates.empty() && lookup.kind != LocalKind::Skipped) explanation.kind = LocalKind::OutOfRange;
    if (lookup.kind != LocalKind::Unique) {
        explanation.before = SideOf(zone.Periods()[lookup.before]);
        explanation.after = SideOf(zone.Periods()[lookup.after]);
    }
    // A skipped local time has no instant, so one is made with the later offset. If the offset
    // goes from 0 to 3600 at instant 3600, local 5400 gives 1800, and the change is reported as
    // next.
    const std::int64_t around =
        lookup.candidates.empty() ? local - zone.Periods()[lookup.after].offset : lookup.candidates.front();
    ChangesAround(zone, around, explanation.previous, explanation.next);

    const std::int32_t isDsts[3] = {-1, 0, 1};
    for (int n = 0; n < 3; ++n) {
        LibraryAnswer &answer = explanation.answers[n];
        answer.isDst = isDsts[n];
        TTimeRec input = fields;
        input.IsDst = isDsts[n];
        TTimeRec rec = input;
        answer.result = library.mktime(&rec, &answer.timeVal);
        answer.fields = rec;
        const Expected expected = ExpectMkTime(zone, input, rule);
        if (answer.result <= 0) {
            answer.allowed = expected.mayRefuse;
            continue;
        }
        // Matched apart from the allowed answers, so a real candidate that the rule rejects for
        // this IsDst still gets its index.
        for (std::size_t c = 0; c < explanation.candidates.size(); ++c)
            if (explanation.candidates[c] == answer.timeVal) answer.candidate = static_cast<int>(c);
        for (const Answer &allowed : expected.answers) {
            if (allowed.t == answer.timeVal) {
                answer.allowed = SameFields(rec, zone.Local(allowed.t));
                answer.choice = allowed.choice;
            }
        }
    }
    return explanation;
}

LocalTimeExplanation ExplainLocalTime(const Zone &zone, const Library &library, std::int32_t timeVal) {
    LocalTimeExplanation explanation;
    explanation.zone = zone.Name();
    explanation.timeVal = timeVal;
    explanation.inRange = InRange(timeVal, RuleOptions{false, FirstTimeValue()});
    const Period &period = zone.At(timeVal);
    explanation.fields = zone.Local(timeVal);
    explanation.side = SideOf(period);
    explanation.kind = zone.Find(Carry(explanation.fields)).kind;
    TTimeRec rec{};
    std::int32_t value = timeVal;
    explanation.result = library.localtime(&rec, &value);
    explanation.libraryFields = rec;
    ChangesAround(zone, timeVal, explanation.previous, explanation.next);
    return explanation;
}

}  // namespace check
