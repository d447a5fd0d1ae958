# The same bytes from the same sources wherever and whenever they are built:
# no build folder in any output (the compiler writes paths relative to the
# source and build trees into debug information and assertions, so that a
# Linux build ID, which covers them, does not follow the folder either), and
# no link time in a Windows program's or DLL's header. The packages' own part
# (file times, order and modes in the archives) is packaging/Reproducible.cmake.
include_guard(GLOBAL)

# Both trees; the compiler tries the map given last first, and the build tree
# is often inside the source tree.
add_compile_options(
    "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.;-ffile-prefix-map=${CMAKE_BINARY_DIR}=build>")
if(MINGW)
    add_link_options(LINKER:--no-insert-timestamp)
endif()

# Folders made by an install (and so in the packages) have these modes
# whatever the umask; files have their own in every install() rule.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
