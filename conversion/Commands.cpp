/*
 * Converts between the field texts and a time record, in either direction, through the library
 * functions the caller passes in. One direction reads the calendar fields and writes the time
 * value; the other reads the time value and spreads it over the calendar fields. Both finish with
 * the date serial, made from the record as it stands after the call.
 */
#include "Commands.h"

#include "DateSerial.h"
#include "IntegerText.h"

namespace conversion {
namespace {

std::int32_t Read(const FieldTexts &fields, Field field) { return FieldTextToInt(fields.Text(field)); }

// The text made apart from the question whether it is kept, so that a field
// that is not costs that question alone.
[[gnu::noinline]] void WriteText(FieldTexts &fields, Field field, std::int32_t value) {
    fields.SetText(field, IntToFieldText(value));
}

inline void Write(FieldTexts &fields, Field field, std::int32_t value) {
    if (fields.Keeps(field)) WriteText(fields, field, value);
}

void BreakDown(FieldTexts &fields, SharedValues values, TimeLibrary::Operation operation) {
    values.TimeVal = Read(fields, Field::Timet);
    values.CallResult = operation(&values.TimeRec, &values.TimeVal);
    // At zero or below the calendar fields are not written, yet the serial below is still worked
    // out from the record.
    if (values.CallResult > 0) {
        const TTimeRec &rec = values.TimeRec;
        Write(fields, Field::Mon, rec.Mon);
        Write(fields, Field::Day, rec.MDay);
        Write(fields, Field::Year, rec.Year);
        if (fields.Keeps(Field::Wday)) fields.SetText(Field::Wday, WdayText(rec));
        Write(fields, Field::Hour, rec.Hour);
        Write(fields, Field::Min, rec.Min);
        Write(fields, Field::Sec, rec.Sec);
        Write(fields, Field::Isdst, rec.IsDst);
    }
    ShowDateSerial(fields, values.TimeRec);
}

}  // namespace

void MkTime(FieldTexts &fields, SharedValues values, const TimeLibrary &library) {
    TTimeRec &rec = values.TimeRec;
    rec.Mon = Read(fields, Field::Mon);
    rec.MDay = Read(fields, Field::Day);
    rec.Year = Read(fields, Field::Year);
    rec.Hour = Read(fields, Field::Hour);
    rec.Min = Read(fields, Field::Min);
    rec.Sec = Read(fields, Field::Sec);
    rec.IsDst = Read(fields, Field::Isdst);
    values.CallResult = library.mktime(&rec, &values.TimeVal);
    // A result of zero or below leaves the text of Timet as it was.
    if (values.CallResult > 0) Write(fields, Field::Timet, values.TimeVal);
    ShowDateSerial(fields, rec);
}

void LclTime(FieldTexts &fields, SharedValues values, const TimeLibrary &library) {
    BreakDown(fields, values, library.localtime);
}

void GmTime(FieldTexts &fields, SharedValues values, const TimeLibrary &library) {
    BreakDown(fields, values, library.gmtime);
}

void ShowDateSerial(FieldTexts &fields, const TTimeRec &rec) {
    // Worked out before the field is asked whether it keeps a text, so a record that holds no real
    // date, such as 31 February, raises EConvertError either way.
    const TDateTime serial = TimeRecToDateTime(rec);
    if (fields.Keeps(Field::DateTime)) fields.SetText(Field::DateTime, FormatSerial(serial));
}

std::string WdayText(const TTimeRec &rec) {
    return IntToFieldText(rec.WDay) + "/ " + IntToFieldText(rec.YDay);
}

}  // namespace conversion
