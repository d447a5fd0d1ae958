// The neutral layer's pictures as the system's bitmaps and icons.
#pragma once

#include "Picture.h"
#include "Win32.h"

namespace platform::win32 {

// A 32-bit top-down DIB section with premultiplied alpha, for AlphaBlend.
HBITMAP NewAlphaBitmap(const TPicture &picture);
// An icon with the picture's transparent pixels masked out.
HICON NewIcon(const TPicture &picture);

}  // namespace platform::win32
