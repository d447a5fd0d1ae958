/*
 * Supplies one constant table, built at compile time, to all callers.
 */
#include "TimeLibrary.h"

namespace conversion {

const TimeLibrary &QuilvexLibrary() {
    static constexpr TimeLibrary library{&cmktime, &clocaltime, &cgmtime};
    return library;
}

}  // namespace conversion
