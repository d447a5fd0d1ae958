# Shared libraries under emscripten (cmake/emscripten.cmake includes this
# after each project()): side modules, Quilvex.wasm, which a program linked
# with -sMAIN_MODULE binds as it loads; CMake's platform file knows none.
set_property(GLOBAL PROPERTY TARGET_SUPPORTS_SHARED_LIBS TRUE)
set(CMAKE_SHARED_LIBRARY_PREFIX "")
set(CMAKE_SHARED_LIBRARY_SUFFIX ".wasm")
foreach(lang C CXX)
    set(CMAKE_SHARED_LIBRARY_CREATE_${lang}_FLAGS "-sSIDE_MODULE=1")
endforeach()
# A module has no soname: a program names it by its file name.
foreach(lang C CXX)
    unset(CMAKE_SHARED_LIBRARY_SONAME_${lang}_FLAG)
endforeach()
