// The words the checker uses for what it found: the calls, the kinds of local
// time, the kinds of difference and the choices a library may make where the
// rule allows more than one answer. The text, the JSON and explain all take
// their names from here.
#pragma once

#include <cstdint>

namespace check {

enum class Call : std::uint8_t { MkTime, LocalTime, GmTime };

// What a local calendar time is in a zone.
enum class LocalKind : std::uint8_t {
    Unique,      // one instant has it
    Skipped,     // no instant has it: a change of offset jumped over it
    Repeated,    // two instants have it: a change of offset went back over it
    OutOfRange,  // no 32-bit time value answers for it
};

// How a library's answer differs from the allowed ones.
enum class DifferenceKind : std::uint8_t {
    WrongFields,        // the nine fields are not the reference's
    WrongTimeValue,     // the time value is none of the allowed ones
    Refused,            // it answered 0 where an answer exists
    AnsweredOutOfRange, // it answered where no 32-bit time value does
    WroteOnFailure,     // it answered 0 but changed the record or time value
    Crashed,            // the call ended the worker process
    DidNotReturn,       // the call did not return within the time limit
};

// Which of the allowed answers a library gave, where there is more than one.
enum class Choice : std::uint8_t {
    Only,           // there was one answer
    Earlier,        // a repeated local time, IsDst -1: the earlier instant
    Later,          // ... the later instant
    OffsetBefore,   // a skipped local time, IsDst -1: read with the offset before the change
    OffsetAfter,    // ... read with the offset after it
    Rule,           // IsDst 0 or 1 where glibc answers otherwise: the library's rule (cmktime(3))
    Platform,       // ... glibc's answer
};
inline constexpr int kChoices = 7;

const char *Name(Call call);
const char *Name(LocalKind kind);
const char *Name(DifferenceKind kind);
const char *Name(Choice choice);

}  // namespace check
