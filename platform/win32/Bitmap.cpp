/*
 * Turns pictures of 32-bit pixels into GDI objects. The icon takes its colours from the bitmap
 * function and adds a one-bit mask of its own. Both functions return null on failure, and
 * otherwise a handle that the caller must free.
 */
#include "Bitmap.h"

#include <cstring>
#include <vector>

namespace platform::win32 {

HBITMAP NewAlphaBitmap(const TPicture &picture) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.Width;
    info.bmiHeader.biHeight = -picture.Height;  // rows from the top, as the picture's
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) return nullptr;
    // Rows of 32-bit pixels need no padding, so one index runs through picture and section alike;
    // Pixels must not hold more than Width * Height entries.
    auto *pixels = static_cast<std::uint32_t *>(bits);
    for (std::size_t i = 0; i < picture.Pixels.size(); ++i) {
        // Alpha is 0 or 255, so premultiplying only clears the transparent pixels.
        const std::uint32_t argb = picture.Pixels[i];
        pixels[i] = (argb >> 24) == 0 ? 0 : argb;
    }
    GdiFlush();
    return bitmap;
}

HICON NewIcon(const TPicture &picture) {
    // The mask: one bit a pixel, rows padded to 16 bits, set where transparent.
    const int stride = (picture.Width + 15) / 16 * 2;
    // With a width of 17 a row takes (17 + 15) / 16 * 2 = 4 bytes, and pixel x = 10 is bit 0x80 >>
    // 2 = 0x20 of byte 1.
    std::vector<unsigned char> mask(static_cast<std::size_t>(stride * picture.Height), 0);
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x)
            if ((picture.At(x, y) >> 24) == 0)
                mask[static_cast<std::size_t>(y * stride + x / 8)] |=
                    static_cast<unsigned char>(0x80 >> (x % 8));
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = NewAlphaBitmap(picture);
    info.hbmMask = CreateBitmap(picture.Width, picture.Height, 1, 1, mask.data());
    HICON icon = info.hbmColor != nullptr && info.hbmMask != nullptr ? CreateIconIndirect(&info) : nullptr;
    // CreateIconIndirect copies both bitmaps, so they are deleted here whether or not the icon was
    // made.
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    return icon;
}

}  // namespace platform::win32
