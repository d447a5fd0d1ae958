// shell_reader: reads shortcuts and known folders as Windows' shell does, for
// the script that tests the installer under Wine.
//   shell_reader shortcut LNK     the shortcut's target, arguments, working
//                                 folder and icon, one line each: name TAB value
//   shell_reader folder NAME      the path of a known folder: Programs,
//                                 CommonPrograms, UserProgramFiles,
//                                 ProgramFiles, LocalAppData
// Texts are written as UTF-8. Exit code 1 when there is no such shortcut or folder.
#include "WineTools.h"

#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <string>

namespace {

using wine_tools::Utf8;
using wine_tools::Wide;

void Line(const char *name, const std::string &value) { std::printf("%s\t%s\n", name, value.c_str()); }

int Shortcut(const std::wstring &file) {
    const wine_tools::ComApartment com;
    if (!com.Ready()) return 1;
    int status = 1;
    IShellLinkW *link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void **>(&link)))) {
        IPersistFile *persisted = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&persisted)))) {
            if (SUCCEEDED(persisted->Load(file.c_str(), STGM_READ))) {
                wchar_t text[MAX_PATH + 1] = {};
                int icon = 0;
                // SLGP_RAWPATH: the target as written, without resolving it.
                if (SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH))) Line("target", Utf8(text));
                text[0] = L'\0';
                if (SUCCEEDED(link->GetArguments(text, MAX_PATH))) Line("arguments", Utf8(text));
                text[0] = L'\0';
                if (SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH))) Line("folder", Utf8(text));
                text[0] = L'\0';
                if (SUCCEEDED(link->GetIconLocation(text, MAX_PATH, &icon)))
                    Line("icon", Utf8(text) + "," + std::to_string(icon));
                status = 0;
            } else {
                std::fprintf(stderr, "shell_reader: %s is no shortcut\n", Utf8(file).c_str());
            }
            persisted->Release();
        }
        link->Release();
    }
    return status;
}

int KnownFolder(const std::string &name) {
    struct Known {
        const char *name;
        const KNOWNFOLDERID *id;
    };
    const Known known[] = {{"Programs", &FOLDERID_Programs},
                           {"CommonPrograms", &FOLDERID_CommonPrograms},
                           {"UserProgramFiles", &FOLDERID_UserProgramFiles},
                           {"ProgramFiles", &FOLDERID_ProgramFiles},
                           {"LocalAppData", &FOLDERID_LocalAppData}};
    for (const Known &folder : known) {
        if (name != folder.name) continue;
        wchar_t *path = nullptr;
        const HRESULT result = SHGetKnownFolderPath(*folder.id, 0, nullptr, &path);
        if (SUCCEEDED(result)) std::printf("%s\n", Utf8(path).c_str());
        CoTaskMemFree(path);
        return SUCCEEDED(result) ? 0 : 1;
    }
    std::fprintf(stderr, "shell_reader: unknown folder %s\n", name.c_str());
    return 2;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: shell_reader shortcut LNK | folder NAME\n");
        return 2;
    }
    const std::string command = argv[1];
    if (command == "shortcut") return Shortcut(Wide(argv[2]));
    if (command == "folder") return KnownFolder(argv[2]);
    std::fprintf(stderr, "shell_reader: unknown command %s\n", argv[1]);
    return 2;
}
