// What the commands work on: the window's ten named field texts and the
// values the window holds for the whole run.
#pragma once

#include <cstdint>
#include <string>

#include "quilvex.h"

namespace conversion {

enum class Field { Mon, Day, Year, Wday, Hour, Min, Sec, Isdst, Timet, DateTime };

// The window's ten text fields, each read and written whole.
class FieldTexts {
public:
    virtual std::string Text(Field field) const = 0;
    virtual void SetText(Field field, const std::string &text) = 0;
    // Whether a text written into the field is kept. The window keeps every
    // one; a front end that shows the record in its own way keeps fewer, and
    // the commands then make no text for the others (each stays unwritten).
    virtual bool Keeps(Field) const { return true; }

protected:
    ~FieldTexts() = default;
};

// The values the window holds for the whole run; the commands store into
// them as they go, so a command that stops part-way keeps what it stored.
struct SharedValues {
    TTimeRec &TimeRec;
    std::int32_t &TimeVal;
    std::int32_t &CallResult;
};

}  // namespace conversion
