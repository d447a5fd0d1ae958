// The program's pictures, drawn by resources/make_pictures.py.
#include "Pictures.h"

namespace {
#include "resources/ArrowDown.xpm"
#include "resources/ArrowUp.xpm"
#include "resources/MAINICON.xpm"

// The arrow names must match the Glyph names in MainDesign.h, kUpArrow and kDownArrow.
constexpr platform::TPictureResource kPictures[] = {
    {"MAINICON", MAINICON},
    {"ArrowUp", ArrowUp},
    {"ArrowDown", ArrowDown},
};
}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const platform::TPictureResource> ProgramPictures() { return kPictures; }
