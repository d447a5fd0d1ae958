/*
 * Runs one record through the library and judges the outcome by the rule's allowed answers. Check
 * does the judging and adds to the caller's Counts; when something disagrees it calls Expect,
 * which works the allowed answers out again in full for the report. Both branch alike on the kind
 * of call and on InRange, so a change to the rule's use in one must be made in the other.
 */
#include "Compare.h"

namespace check {

void Counts::Add(const Counts &other) {
    records += other.records;
    differences += other.differences;
    for (int i = 0; i < kChoices; ++i) choices[i] += other.choices[i];
}

namespace {

struct Allowed {
    LocalKind local = LocalKind::Unique;
    bool mayRefuse = false;
    int count = 0;
    Answer answers[kMaxAllowed]{};
};

}  // namespace

Difference Checker::Expect(const Record &record) const {
    Difference difference;
    difference.zone = zoneIndex_;
    difference.call = record.call;
    difference.input = record;
    const auto allow = [&](std::int64_t t, const TTimeRec &fields) {
        difference.allowedTime[difference.allowedCount] = static_cast<std::int32_t>(t);
        difference.allowedFields[difference.allowedCount] = fields;
        ++difference.allowedCount;
    };
    if (record.call == Call::MkTime) {
        const Expected expected = ExpectMkTime(*zone_, record.rec, options_);
        difference.local = expected.kind;
        difference.mayRefuse = expected.mayRefuse;
        for (const Answer &answer : expected.answers) allow(answer.t, zone_->Local(answer.t));
        return difference;
    }
    const std::int64_t t = record.timeVal;
    if (!InRange(t, options_)) {
        difference.local = LocalKind::OutOfRange;
        difference.mayRefuse = true;
    } else if (record.call == Call::GmTime) {
        allow(t, FieldsOf(t, false));
    } else {
        const TTimeRec local = zone_->Local(t);
        // The local fields are carried back to seconds and looked up, which tells whether this
        // local time is unique in the zone.
        difference.local = zone_->Find(Carry(local)).kind;
        allow(t, local);
    }
    return difference;
}

std::optional<Difference> Checker::Check(const Record &record, Counts &counts) const {
    ++counts.records;
    // The rule's answers without the work of a Difference: most records agree.
    Allowed allowed;
    // Stays null for MkTime, where the right fields depend on which allowed time value the library
    // picks.
    const TTimeRec *expectedFields = nullptr;
    TTimeRec fields{};
    if (record.call == Call::MkTime) {
        const Expected expected = ExpectMkTime(*zone_, record.rec, options_);
        allowed.local = expected.kind;
        allowed.mayRefuse = expected.mayRefuse;
        for (const Answer &answer : expected.answers) allowed.answers[allowed.count++] = answer;
    } else if (InRange(record.timeVal, options_)) {
        allowed.answers[allowed.count++] = {record.timeVal, Choice::Only};
        fields = record.call == Call::GmTime ? FieldsOf(record.timeVal, false) : zone_->Local(record.timeVal);
        expectedFields = &fields;
    }

    // The library writes through its pointers, so it gets copies; the untouched record is needed
    // afterwards to detect writes and to build the report.
    TTimeRec rec = record.rec;
    std::int32_t timeVal = record.timeVal;
    const Library::Operation operation = record.call == Call::MkTime      ? library_.mktime
                                         : record.call == Call::LocalTime ? library_.localtime
                                                                          : library_.gmtime;
    const std::int32_t result = operation(&rec, &timeVal);

    std::optional<DifferenceKind> kind;
    // Whether a call that answered no time value wrote anything.
    const auto wrote = [&] { return !SameFields(rec, record.rec) || timeVal != record.timeVal; };
    // With no allowed answer the call must fail and leave both the record and the time value as
    // they were.
    if (allowed.count == 0) {
        if (result > 0) kind = DifferenceKind::AnsweredOutOfRange;
        else if (wrote()) kind = DifferenceKind::WroteOnFailure;
    } else if (result <= 0) {
        if (!allowed.mayRefuse) kind = DifferenceKind::Refused;
        else if (wrote()) kind = DifferenceKind::WroteOnFailure;
    } else {
        const Answer *chosen = nullptr;
        for (int i = 0; i < allowed.count; ++i)
            if (allowed.answers[i].t == timeVal) chosen = &allowed.answers[i];
        if (chosen == nullptr) {
            kind = DifferenceKind::WrongTimeValue;
        } else {
            if (expectedFields == nullptr) {
                fields = zone_->Local(chosen->t);
                expectedFields = &fields;
            }
            // A choice is tallied only when time value and fields both match, so records that
            // differ add nothing to choices.
            if (!SameFields(rec, *expectedFields)) kind = DifferenceKind::WrongFields;
            else ++counts.choices[static_cast<int>(chosen->choice)];
        }
    }
    if (!kind) return std::nullopt;
    ++counts.differences;
    // Expect fills in the input and the allowed answers without calling the library again; only
    // the outcome of the call above is added here.
    Difference difference = Expect(record);
    difference.kind = *kind;
    difference.result = result;
    difference.output = rec;
    difference.outputTime = timeVal;
    return difference;
}

}  // namespace check
