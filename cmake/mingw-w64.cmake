# Cross-building for Windows with Debian's MinGW-w64 compilers (the posix
# thread model, g++-mingw-w64-x86-64-posix and g++-mingw-w64-i686-posix).
# MINGW_ARCH picks the target: x86_64 (64-bit) or i686 (32-bit x86).
#
#   cmake -B build/win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DMINGW_ARCH=i686
set(MINGW_ARCH x86_64 CACHE STRING "Target architecture: x86_64 or i686")
set_property(CACHE MINGW_ARCH PROPERTY STRINGS x86_64 i686)
if(NOT MINGW_ARCH MATCHES "^(x86_64|i686)$")
    message(FATAL_ERROR "MINGW_ARCH is '${MINGW_ARCH}'; it must be x86_64 or i686")
endif()
# try_compile projects see the same toolchain file; hand them the choice.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MINGW_ARCH)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${MINGW_ARCH})
set(MINGW_TRIPLE ${MINGW_ARCH}-w64-mingw32)

set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)

# Programs and DLLs carry the compiler's run-time (libgcc, libstdc++,
# winpthread) inside them: they need only Windows' own DLLs.
#
# Sections start on page boundaries in the file too, so that the loader maps
# them from the file and reads only the pages it touches: with the default
# 512-byte alignment Wine reads the whole image into memory, debug information
# included.
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-static -Wl,--file-alignment=4096")
endforeach()

# Headers and libraries of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Floating-point arithmetic in SSE2 registers on both targets: the x87 unit
# that 32-bit code uses otherwise keeps intermediate results in 64-bit
# precision (the MinGW-w64 start-up code sets it so), and its double rounding
# gives other doubles, and other texts, than a plain double sum or quotient.
# SSE2 is in every processor that 64-bit Windows or Windows 8 runs on; with it
# the 32-bit compiler also realigns the stack where the system calls in.
if(MINGW_ARCH STREQUAL "i686")
    set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
    set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
endif()

# Programs built here run under Wine's loader for their kind (Debian keeps
# them in /usr/lib/wine: wine64 for 64-bit programs, from the package wine64,
# and wine for 32-bit ones, from wine32), so that ctest runs them. Whether this
# machine can run them at all (a kernel without 32-bit emulation cannot run the
# 32-bit loader) the test run asks once, and skips what it cannot run.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
    if(MINGW_ARCH STREQUAL "x86_64")
        find_program(MINGW_WINE64 wine64 PATHS /usr/lib/wine)
        if(MINGW_WINE64)
            set(CMAKE_CROSSCOMPILING_EMULATOR ${MINGW_WINE64})
        endif()
    else()
        # /usr/bin/wine is a wrapper that picks a loader: the 32-bit one itself.
        find_program(MINGW_WINE32 wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
        if(MINGW_WINE32)
            set(CMAKE_CROSSCOMPILING_EMULATOR ${MINGW_WINE32})
        endif()
    endif()
endif()
