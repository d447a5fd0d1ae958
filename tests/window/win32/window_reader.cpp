// window_reader: reads another program's windows as assistive tools do, for the
// scripts that test the real program under Wine.
//   window_reader controls CAPTION [CLASS]    one line a child window of the
//                                       top-level window captioned CAPTION
//                                       (of that window class), in creation
//                                       order: class, left, top, width,
//                                       height on the screen, style (hex), text
//   window_reader window CAPTION [CLASS]      the window itself the same way, then
//                                       its client rectangle, whether it
//                                       takes input, is minimised or
//                                       maximised, and its owner's caption
//   window_reader press CAPTION TEXT [CLASS]  clicks the button captioned TEXT in it
//   window_reader reader CAPTION [CLASS]      one line a child window in the
//                                       window order, as a screen reader
//                                       reads it (MSAA): class, text,
//                                       accessible name, accessible description
// Texts are written as UTF-8. Exit code 1 when there is no such window.
#include "WineTools.h"

#include <cstdio>
#include <string>

namespace {

using wine_tools::AccessibleText;
using wine_tools::Utf8;
using wine_tools::Wide;

std::wstring Text(HWND window) {
    // WM_GETTEXT crosses into the other process; GetWindowText would not.
    const auto length = static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    const auto copied = SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

std::wstring ClassName(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

void Print(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    std::printf("%s\t%ld\t%ld\t%ld\t%ld\t%08lx\t%s\n", Utf8(ClassName(window)).c_str(), rect.left, rect.top,
                rect.right - rect.left, rect.bottom - rect.top,
                static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)), Utf8(Text(window)).c_str());
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: window_reader controls|window|press|reader CAPTION [TEXT]\n");
        return 2;
    }
    const std::string command = argv[1];
    const int classArgument = command == "press" ? 4 : 3;
    const std::wstring windowClass = argc > classArgument ? Wide(argv[classArgument]) : std::wstring();
    HWND window = FindWindowW(windowClass.empty() ? nullptr : windowClass.c_str(), Wide(argv[2]).c_str());
    if (window == nullptr) {
        std::fprintf(stderr, "window_reader: no window captioned %s\n", argv[2]);
        return 1;
    }
    if (command == "window") {
        Print(window);
        RECT client;
        GetClientRect(window, &client);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        std::printf("client\t%ld\t%ld\t%ld\t%ld\n", origin.x, origin.y, client.right, client.bottom);
        std::printf("enabled\t%d\n", IsWindowEnabled(window) ? 1 : 0);
        std::printf("iconic\t%d\n", IsIconic(window) ? 1 : 0);
        std::printf("zoomed\t%d\n", IsZoomed(window) ? 1 : 0);
        HWND owner = GetWindow(window, GW_OWNER);
        std::printf("owner\t%s\n", owner != nullptr ? Utf8(Text(owner)).c_str() : "");
        return 0;
    }
    if (command == "controls") {
        for (HWND child = GetTopWindow(window); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
            Print(child);
        return 0;
    }
    if (command == "reader") {
        const wine_tools::ComApartment com;
        for (HWND child = GetTopWindow(window); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
            std::printf("%s\t%s\t%s\t%s\n", Utf8(ClassName(child)).c_str(), Utf8(Text(child)).c_str(),
                        Utf8(AccessibleText(child, false)).c_str(), Utf8(AccessibleText(child, true)).c_str());
        return 0;
    }
    if (command == "press" && argc >= 4) {
        const std::wstring caption = Wide(argv[3]);
        for (HWND child = GetTopWindow(window); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
            if (ClassName(child) == L"Button" && Text(child) == caption) {
                SendMessageW(child, BM_CLICK, 0, 0);
                return 0;
            }
        std::fprintf(stderr, "window_reader: no button %s\n", argv[3]);
        return 1;
    }
    std::fprintf(stderr, "window_reader: unknown command %s\n", argv[1]);
    return 2;
}
