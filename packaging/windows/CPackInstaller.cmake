# Read by cpack for each generator of the Windows build: what only the
# installer takes, worked out from the version cpack was given (cpack -R).
include(${CMAKE_CURRENT_LIST_DIR}/../CPackReproducible.cmake)
if(NOT CPACK_GENERATOR STREQUAL "NSIS")
    return()
endif()

# The installer's own part of the build, as one tree.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_CONVERT_TEST_BINARY_DIR};ConvertTest;Installer;/")
set(CPACK_MONOLITHIC_INSTALL ON)

set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME}")
# Windows' file versions have four numbers.
string(REGEX MATCHALL "[0-9]+" numbers "${CPACK_PACKAGE_VERSION}")
list(APPEND numbers 0 0 0 0)
list(SUBLIST numbers 0 4 numbers)
list(JOIN numbers . CPACK_CONVERT_TEST_FILE_VERSION)
list(APPEND CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/CPackInstallerOrder.cmake")
