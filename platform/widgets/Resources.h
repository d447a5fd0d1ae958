// The program's pictures, compiled into it as XPM text and found by name, as
// the loader finds a resource in an executable. Reading them this way needs
// no image plugin and no resource file system.
#pragma once

#include <span>
#include <string_view>

namespace platform {

struct TPictureResource {
    std::string_view Name;
    const char *const *Xpm;  // the lines of an XPM picture
};

// Defined by the program: its pictures. An application takes "MAINICON" as
// its icon; a design names its glyphs here.
std::span<const TPictureResource> ProgramPictures();

// The picture of that name, or null.
const char *const *FindPicture(std::string_view name);

}  // namespace platform
