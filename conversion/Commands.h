// MkTime, LclTime and GmTime over the window's named field texts.
#pragma once

#include <string>

#include "FieldsAndValues.h"
#include "TimeLibrary.h"
#include "quilvex.h"

namespace conversion {

// Each command returns normally or lets EConvertError pass out at the first
// failing step; nothing after that step happens.

// Reads Mon, Day, Year, Hour, Min, Sec, Isdst into the record, calls mktime,
// writes Timet on a result above zero, then shows the date serial.
void MkTime(FieldTexts &fields, SharedValues values, const TimeLibrary &library = QuilvexLibrary());

// Reads Timet, calls localtime, writes the eight calendar fields on a result
// above zero, then shows the date serial.
void LclTime(FieldTexts &fields, SharedValues values, const TimeLibrary &library = QuilvexLibrary());

// LclTime with gmtime.
void GmTime(FieldTexts &fields, SharedValues values, const TimeLibrary &library = QuilvexLibrary());

// The date serial of rec into DateTime; on EConvertError the field keeps its text.
void ShowDateSerial(FieldTexts &fields, const TTimeRec &rec);

// "WDay/ YDay", the text of the Wday field.
std::string WdayText(const TTimeRec &rec);

}  // namespace conversion
