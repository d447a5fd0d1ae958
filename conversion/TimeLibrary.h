// The three time library operations as the commands call them. The default
// table is the library's real exports; a test hands in one of its own.
#pragma once

#include <cstdint>

#include "quilvex.h"

namespace conversion {

struct TimeLibrary {
    using Operation = std::int32_t (*)(TTimeRec *rec, std::int32_t *timeVal);
    Operation mktime;
    Operation localtime;
    Operation gmtime;
};

// cmktime, clocaltime and cgmtime of the library bound at load.
const TimeLibrary &QuilvexLibrary();

}  // namespace conversion
