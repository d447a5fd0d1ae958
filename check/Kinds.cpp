/*
 * Turns enumerators into the fixed text that reports print. The argument's enum type picks the
 * overload, and its switch picks a string literal, so callers get a pointer that stays valid for
 * the whole program and must not be freed.
 */
#include "Kinds.h"

namespace check {

const char *Name(Call call) {
    switch (call) {
    case Call::MkTime: return "mktime";
    case Call::LocalTime: return "localtime";
    case Call::GmTime: return "gmtime";
    }
    // Reached only by a value that is no enumerator, such as a byte cast to Call; the caller still
    // gets printable text, not null.
    return "?";
}

const char *Name(LocalKind kind) {
    switch (kind) {
    case LocalKind::Unique: return "unique";
    case LocalKind::Skipped: return "skipped";
    case LocalKind::Repeated: return "repeated";
    case LocalKind::OutOfRange: return "out of range";
    }
    return "?";
}

const char *Name(DifferenceKind kind) {
    switch (kind) {
    case DifferenceKind::WrongFields: return "wrong fields";
    case DifferenceKind::WrongTimeValue: return "wrong time value";
    case DifferenceKind::Refused: return "refused";
    case DifferenceKind::AnsweredOutOfRange: return "answered out of range";
    case DifferenceKind::WroteOnFailure: return "wrote on failure";
    case DifferenceKind::Crashed: return "crashed";
    case DifferenceKind::DidNotReturn: return "did not return";
    }
    return "?";
}

const char *Name(Choice choice) {
    switch (choice) {
    case Choice::Only: return "only";
    case Choice::Earlier: return "earlier";
    case Choice::Later: return "later";
    case Choice::OffsetBefore: return "offset before";
    case Choice::OffsetAfter: return "offset after";
    case Choice::Rule: return "rule";
    // The text differs from the enumerator's name: a search for "platform" in the output finds
    // nothing.
    case Choice::Platform: return "C library";
    }
    return "?";
}

}  // namespace check
