# Run by cpack after it has made the Debian packages (CPACK_POST_BUILD_SCRIPTS,
# see CPackReproducible.cmake). cpack writes each package's three members
# (debian-binary, control.tar.gz, data.tar.xz) to files first and copies
# their modes, which follow the umask, into the package's ar headers; here
# every member's mode becomes 100644, as dpkg-deb writes it. Nothing else in
# the package changes.
find_program(modes_dd dd)
if(NOT modes_dd)
    message(FATAL_ERROR "No dd: the packages' member modes cannot be set")
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    file(SIZE "${package}" size)
    file(READ "${package}" magic LIMIT 8)
    if(NOT magic STREQUAL "!<arch>\n")
        message(FATAL_ERROR "${package} is no ar archive")
    endif()
    # Each member: a 60-byte header (name 16, time 12, owner 6, group 6, mode 8,
    # size 10, "`\n"), its bytes, and one byte of padding after an odd size.
    set(offset 8)
    while(offset LESS size)
        file(READ "${package}" header OFFSET ${offset} LIMIT 60)
        string(SUBSTRING "${header}" 40 8 mode)
        string(SUBSTRING "${header}" 48 10 member_size)
        string(STRIP "${member_size}" member_size)
        if(NOT member_size MATCHES "^[0-9]+$")
            message(FATAL_ERROR "${package}: no ar member header at byte ${offset}")
        endif()
        if(NOT mode STREQUAL "100644  ")
            math(EXPR mode_offset "${offset} + 40")
            execute_process(
                COMMAND sh -c "printf '100644  ' | \"$1\" of=\"$2\" bs=1 seek=$3 conv=notrunc status=none"
                        sh "${modes_dd}" "${package}" ${mode_offset}
                COMMAND_ERROR_IS_FATAL ANY)
        endif()
        math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
    endwhile()
endforeach()
