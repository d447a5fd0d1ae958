# Building for the browser with Debian's emscripten (its compilers em++ and
# emcc, its prebuilt and frozen library cache in /usr/share/emscripten/cache).
#
#   cmake -B build/web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake
#
# This file is the one place that says which Node the build and its tests use
# and where Node finds the modules of emscripten's tools.
set(CONVERT_TEST_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "Where emscripten is installed")
find_program(CONVERT_TEST_NODE node REQUIRED DOC "The Node that runs emscripten's tools and the tests")
# Test programs run under Node. Its own fetch cannot read a file path, and the
# loader prefers it where it exists: without it the loader reads the module
# from the disk. (Emscripten.cmake would choose a plain node.)
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CONVERT_TEST_NODE} --no-experimental-fetch CACHE STRING "Runs the test programs")
endif()
include(${CONVERT_TEST_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# The program reports a bad field by throwing EConvertError: C++ exceptions,
# which emscripten leaves out by default (a throw aborts), in every object and
# in the link of each program, which adds the run-time's support for them (a
# module of a library has no run-time: cmake/emscripten-modules.cmake).
#
# Block fills and copies (a record set to zero) are the bulk-memory
# instructions (every browser since 2021, Node since 12.5) rather than calls
# of memset and memcpy: a module linked with no C run-time
# (cmake/emscripten-modules.cmake) has none to call, at any optimisation level.
set(CMAKE_C_FLAGS_INIT "-fexceptions -mbulk-memory")
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -mbulk-memory")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")

# em++ runs its JavaScript tools (the optimiser over the loader script) on
# Node, which finds their modules (acorn, terser) only through Debian's
# NODE_PATH: set for every link, and for this configuration's own test
# builds, so that neither depends on the caller's environment.
set(CONVERT_TEST_NODE_PATH /usr/share/nodejs CACHE PATH "Node modules of emscripten's tools")
set(ENV{NODE_PATH} ${CONVERT_TEST_NODE_PATH})
foreach(lang C CXX)
    set(CMAKE_${lang}_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${CONVERT_TEST_NODE_PATH})
endforeach()

# The time library is a module of its own, which each program binds as it
# loads: after each project() has read the platform's settings, which allow no
# shared library, cmake/emscripten-modules.cmake makes shared libraries such
# modules.
set(CMAKE_PROJECT_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/emscripten-modules.cmake)
