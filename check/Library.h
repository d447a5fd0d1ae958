// The library under test: three functions with Quilvex's signatures and
// record, Quilvex's own or any shared library's bound at run time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "quilvex.h"

namespace check {

struct Library {
    using Operation = std::int32_t(QUILVEX_CALL *)(TTimeRec *rec, std::int32_t *timeVal);
    Operation mktime = nullptr;
    Operation localtime = nullptr;
    Operation gmtime = nullptr;
    std::string name;  // "Quilvex" or the path it was loaded from
};

// Quilvex, as the program was linked with it.
Library Quilvex();

// The library at PATH with the three exports; nullopt and one line that
// names the file or the missing export when it cannot be bound. The library
// stays loaded for the rest of the process.
std::optional<Library> BindLibrary(const std::string &path, std::string &why);

}  // namespace check
