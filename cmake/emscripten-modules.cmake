# Shared libraries under emscripten (cmake/emscripten.cmake includes this
# after each project()): WebAssembly modules of their own, such as
# Quilvex.wasm, which a program instantiates beside itself as it loads. The
# module is linked straight by wasm-ld, with nothing of the C run-time: it
# exports its memory and its functions of default visibility, and imports
# only what its code declares it imports. CMake's platform file knows none.
set_property(GLOBAL PROPERTY TARGET_SUPPORTS_SHARED_LIBS TRUE)
set(CMAKE_SHARED_LIBRARY_PREFIX "")
set(CMAKE_SHARED_LIBRARY_SUFFIX ".wasm")
find_program(CONVERT_TEST_WASM_LD NAMES wasm-ld-14 wasm-ld HINTS /usr/bin REQUIRED)
# One page of memory for its data and a 16 KiB stack, and room for one more:
# the page the binding passes the module's arguments in.
set(CONVERT_TEST_MODULE_LINK
    "--no-entry --export-dynamic -z stack-size=16384 --initial-memory=65536 --max-memory=131072 --strip-debug")
foreach(lang C CXX)
    set(CMAKE_SHARED_LIBRARY_CREATE_${lang}_FLAGS "")
    set(CMAKE_${lang}_CREATE_SHARED_LIBRARY
        "${CONVERT_TEST_WASM_LD} ${CONVERT_TEST_MODULE_LINK} <LINK_FLAGS> -o <TARGET> <OBJECTS>")
    # A module has no soname: a program names it by its file name.
    unset(CMAKE_SHARED_LIBRARY_SONAME_${lang}_FLAG)
endforeach()
