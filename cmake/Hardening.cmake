# The hardening every program and library of a release build carries, for
# every target below the top directory (so a new program gets it by being
# there). On Linux: what Debian's own packages are built with
# (dpkg-buildflags under hardening=+all: the strong stack protector, format
# checks, fortified C library calls, RELRO, immediate binding, PIE) and
# control-flow protection on x86, so that hardening-check passes on each
# binary. On Windows (MinGW-w64): the stack protector, with libssp linked in
# statically like the rest of the run-time, so that no DLL comes with it.
# The sanitizer builds turn it off: their run-times replace the same checks.
include_guard(GLOBAL)

option(CONVERT_TEST_HARDENING "Build with the stack protector, fortified C library calls, RELRO, immediate binding and PIE" ON)
if(NOT CONVERT_TEST_HARDENING)
    return()
endif()

set(c_family "$<COMPILE_LANGUAGE:C,CXX>")
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    add_compile_options(
        "$<${c_family}:-fstack-protector-strong;-Wformat;-Werror=format-security;-Wdate-time>")
    # The C library's checks work on what the optimiser knows: without
    # optimisation they have nothing to check, and the headers warn of it.
    add_compile_definitions("$<$<AND:${c_family},$<NOT:$<CONFIG:Debug>>>:_FORTIFY_SOURCE=2>")
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i[3-6]86)$")
        add_compile_options("$<${c_family}:-fcf-protection>")
    endif()
    add_link_options(LINKER:-z,relro LINKER:-z,now)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES C CXX)
elseif(MINGW)
    # The driver adds -lssp_nonshared -lssp to a link that names the flag.
    add_compile_options("$<${c_family}:-fstack-protector-strong>")
    add_link_options(-fstack-protector-strong)
endif()
