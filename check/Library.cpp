/*
 * Fills a Library with three function pointers, taken from the linked program or looked up by name
 * in a module loaded at run time. Each platform branch leaves a module and a find lambda, which
 * the common code then uses.
 */
#include "Library.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace check {

Library Quilvex() { return {&cmktime, &clocaltime, &cgmtime, "Quilvex"}; }

std::optional<Library> BindLibrary(const std::string &path, std::string &why) {
    Library library;
    // On Windows, Sweep passes this name to its workers as the path to bind again, so it must stay
    // loadable.
    library.name = path;
#if defined(_WIN32)
    // Counts UTF-16 units without a terminator: a two-byte "é" gives 1. Empty or failed conversion
    // leaves wide empty.
    const int units = MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units > 0 ? units : 0), L'\0');
    if (units > 0) MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(), units);
    HMODULE module = ::LoadLibraryW(wide.c_str());
    if (module == nullptr) {
        why = path + ": cannot be loaded (error " + std::to_string(GetLastError()) + ")";
        return std::nullopt;
    }
    const auto find = [&](const char *name) {
        return reinterpret_cast<Library::Operation>(reinterpret_cast<void *>(GetProcAddress(module, name)));
    };
#else
    // RTLD_NOW makes unresolved functions fail here, not during a later call.
    void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        // Reading dlerror clears it, so it is called once and kept.
        const char *error = dlerror();
        why = error != nullptr ? error : path + ": cannot be loaded";
        return std::nullopt;
    }
    const auto find = [&](const char *name) { return reinterpret_cast<Library::Operation>(dlsym(module, name)); };
#endif
    library.mktime = find("cmktime");
    library.localtime = find("clocaltime");
    library.gmtime = find("cgmtime");
    for (const auto &[operation, name] : {std::pair{library.mktime, "cmktime"}, std::pair{library.localtime, "clocaltime"},
                                         std::pair{library.gmtime, "cgmtime"}}) {
        if (operation == nullptr) {
            why = path + " has no export " + name;
            return std::nullopt;
        }
    }
    return library;
}

}  // namespace check
