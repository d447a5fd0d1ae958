// The program's pictures, compiled in: "MAINICON", the program's icon, and
// the buttons' glyphs "ArrowUp" and "ArrowDown". main hands them to the
// application, which finds them by name.
#pragma once

#include <span>

#include "Picture.h"

std::span<const platform::TPictureResource> ProgramPictures();
