// The same window written straight on the Win32 API, with none of our layers:
// ten static texts, ten edits, three owner-drawn buttons with a 16 by 16
// picture and a status bar in simple mode with a size grip, at the design's
// places (scaled as the program scales them), texts and font, with the
// program's icon, manifest and themed common controls. It is shown as the
// program shows its window, the focus in the first field with its text
// selected, and ends once the window has been painted. The text of the time
// value comes from the C library, as the program's start-up MkTime gives it.
// First: it brings <windows.h>, which the common controls' header needs.
#include "PaintedQuitsWin32.h"

#include <commctrl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>

namespace {
#include "../../window/resources/ArrowDown.xpm"
#include "../../window/resources/ArrowUp.xpm"

struct Label {
    int left, top;
    const wchar_t *caption;
};

struct Edit {
    int left, top, width;
    const wchar_t *text;
};

struct Button {
    int left, top;
    const wchar_t *caption;
    const char *const *picture;
};

// In the design's order of making, which is also the windows' order.
constexpr Label kLabels[] = {
    {24, 176, L"C Library Time_t"}, {24, 64, L"Hour"},   {144, 64, L"Min"},
    {264, 64, L"Sec"},              {24, 8, L"Month"},   {144, 8, L"Day"},
    {264, 8, L"Year"},              {312, 176, L"Delphi TDateTime"},
    {384, 64, L"IsDST"},            {384, 8, L"Wday/ Yday"},
};

enum { Mon, Day, Year, Timet, Hour, Min, Sec, DateTime, Isdst, Wday };
constexpr Edit kEdits[] = {
    {24, 24, 97, L"1"},   {144, 24, 97, L"1"},         {264, 24, 97, L"1980"}, {24, 192, 165, L""},
    {24, 80, 97, L"12"},  {144, 80, 97, L"25"},        {264, 80, 97, L"0"},    {312, 192, 173, L"29221.52"},
    {384, 80, 97, L"-1"}, {384, 24, 97, L""},
};

constexpr Button kButtons[] = {
    {24, 125, L"LclTime", ArrowUp},
    {368, 125, L"GmTime", ArrowUp},
    {197, 125, L"MkTime", ArrowDown},
};

// The design was made at 120 pixels per inch with a text height of 16.
constexpr int kDesignPixelsPerInch = 120;
constexpr int kDesignTextHeight = 16;
constexpr int kGlyph = 16;
constexpr int kSpacing = 4;

HFONT font = nullptr;
int textHeight = kDesignTextHeight;
HWND readOnlyEdit = nullptr;
HBITMAP glyphs[std::size(kButtons)] = {};

int Scaled(int value) { return MulDiv(value, textHeight, kDesignTextHeight); }

// The left frame of a two-frame picture (one character a pixel, colours as
// "#RRGGBB"), premultiplied, the colour of its bottom-left pixel transparent.
HBITMAP FirstFrame(const char *const *xpm) {
    int width = 0, height = 0, colours = 0;
    std::sscanf(xpm[0], "%d %d %d", &width, &height, &colours);
    std::uint32_t table[256] = {};
    for (int i = 1; i <= colours; ++i) {
        const char *hash = std::strchr(xpm[i], '#');
        table[static_cast<unsigned char>(xpm[i][0])] =
            hash != nullptr ? 0xFF000000u | static_cast<std::uint32_t>(std::strtoul(hash + 1, nullptr, 16))
                            : 0;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kGlyph;
    info.bmiHeader.biHeight = -kGlyph;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) return nullptr;
    auto *pixels = static_cast<std::uint32_t *>(bits);
    const char *const *rows = xpm + 1 + colours;
    const char transparent = rows[kGlyph - 1][0];
    for (int y = 0; y < kGlyph; ++y)
        for (int x = 0; x < kGlyph; ++x)
            pixels[y * kGlyph + x] =
                rows[y][x] == transparent ? 0 : table[static_cast<unsigned char>(rows[y][x])];
    GdiFlush();
    return bitmap;
}

// Glyph left of the caption, 4 pixels between, both centred.
void DrawButton(const DRAWITEMSTRUCT &item) {
    HDC dc = item.hDC;
    RECT face = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    wchar_t caption[32];
    const int length = GetWindowTextW(item.hwndItem, caption, static_cast<int>(std::size(caption)));
    HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE text{};
    GetTextExtentPoint32W(dc, caption, length, &text);
    const int shift = pressed ? 1 : 0;
    const int width = item.rcItem.right - item.rcItem.left;
    const int left = item.rcItem.left + (width - (kGlyph + kSpacing + text.cx)) / 2 + shift;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ oldBitmap = SelectObject(memory, glyphs[item.CtlID]);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(dc, left, item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - kGlyph) / 2 + shift,
                  kGlyph, kGlyph, memory, 0, 0, kGlyph, kGlyph, blend);
    SelectObject(memory, oldBitmap);
    DeleteDC(memory);
    RECT area{left + kGlyph + kSpacing, item.rcItem.top + shift, item.rcItem.right,
              item.rcItem.bottom + shift};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(dc, caption, length, &area, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    if ((item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(dc, &focus);
    }
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DRAWITEM:
        DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return TRUE;
    case WM_CTLCOLORSTATIC:
        // The read-only edit keeps the look of the others.
        if (reinterpret_cast<HWND>(lParam) == readOnlyEdit) {
            SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        break;
    case WM_SIZE:
        SendMessageW(GetDlgItem(window, 100), WM_SIZE, 0, 0);
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND Child(HWND form, const wchar_t *windowClass, DWORD style, DWORD exStyle, const wchar_t *text, int id) {
    HWND child = CreateWindowExW(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, form,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                 nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

}  // namespace

int main() {
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    HICON icon = LoadIconW(instance, L"MAINICON");
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = FormProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"PlainForm";
    RegisterClassExW(&windowClass);
    HWND form = CreateWindowExW(0, L"PlainForm", L"Convert Test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 388, 176,
                                504, 292, nullptr, nullptr, instance, nullptr);

    // The design's font, scaled to the screen; the places follow the text height of "0".
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    font = CreateFontW(MulDiv(-13, pixelsPerInch, kDesignPixelsPerInch), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
    HDC dc = GetDC(form);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE zero{};
    GetTextExtentPoint32W(dc, L"0", 1, &zero);
    textHeight = zero.cy;

    for (const Label &item : kLabels) {
        HWND label = Child(form, L"STATIC", SS_LEFT | SS_NOPREFIX, 0, item.caption, 0);
        RECT size{};
        DrawTextW(dc, item.caption, -1, &size, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        SetWindowPos(label, nullptr, Scaled(item.left), Scaled(item.top), size.right, size.bottom,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SelectObject(dc, oldFont);
    ReleaseDC(form, dc);
    HWND edits[std::size(kEdits)];
    for (std::size_t i = 0; i < std::size(kEdits); ++i) {
        const Edit &item = kEdits[i];
        const DWORD readOnly = i == Wday ? ES_READONLY : 0;
        edits[i] = Child(form, L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL | readOnly, WS_EX_CLIENTEDGE,
                         item.text, 0);
        SetWindowPos(edits[i], nullptr, Scaled(item.left), Scaled(item.top), Scaled(item.width), Scaled(24),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    readOnlyEdit = edits[Wday];
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        const Button &item = kButtons[i];
        glyphs[i] = FirstFrame(item.picture);
        HWND button =
            Child(form, L"BUTTON", WS_TABSTOP | BS_OWNERDRAW, 0, item.caption, static_cast<int>(i));
        SetWindowPos(button, nullptr, Scaled(item.left), Scaled(item.top), Scaled(115), Scaled(34),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    HWND status = Child(form, STATUSCLASSNAMEW, SBARS_SIZEGRIP, 0, L"", 100);
    SendMessageW(status, SB_SIMPLE, TRUE, 0);

    QuitWhenPainted();
    // The start-up MkTime: 1 January 1980, 12:25:00, the zone's daylight rule.
    std::tm start{};
    start.tm_mday = 1;
    start.tm_year = 80;
    start.tm_hour = 12;
    start.tm_min = 25;
    start.tm_isdst = -1;
    SetWindowTextW(edits[Timet], std::to_wstring(static_cast<long long>(std::mktime(&start))).c_str());

    ShowWindow(form, SW_SHOWNORMAL);
    UpdateWindow(form);
    SetForegroundWindow(form);
    SetFocus(edits[Mon]);
    SendMessageW(edits[Mon], EM_SETSEL, 0, -1);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(form, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return 0;
}
