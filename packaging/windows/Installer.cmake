# The Windows installer, made by cpack beside the zip (alone: cpack -G NSIS)
# with makensis (Debian's nsis) from NSIS.template.in beside this file. It puts
# ConvertTest.exe, Quilvex.dll, the licence and the run-time's notices into one
# folder, for the current user unless told otherwise, with a Start-menu
# shortcut and an entry in the installed apps. Included by the Windows part of
# packaging/CMakeLists.txt, before CPack.
include(${PROJECT_SOURCE_DIR}/cmake/WindowsResources.cmake)

# What the installer holds, flat in its folder: a component of its own that a
# plain install, and so the zip, leaves out.
if(TARGET ConvertTest)
    install(TARGETS ConvertTest RUNTIME DESTINATION . COMPONENT Installer EXCLUDE_FROM_ALL)
endif()
if(TARGET convert-test)
    install(TARGETS convert-test RUNTIME DESTINATION . COMPONENT Installer EXCLUDE_FROM_ALL)
endif()
install(TARGETS Quilvex RUNTIME DESTINATION . COMPONENT Installer EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt
        COMPONENT Installer EXCLUDE_FROM_ALL)
install(FILES ${CONVERT_TEST_MINGW_NOTICES} DESTINATION . RENAME MINGW-W64-NOTICES.txt
        COMPONENT Installer EXCLUDE_FROM_ALL)

find_program(CONVERT_TEST_MAKENSIS makensis)
if(NOT CONVERT_TEST_MAKENSIS)
    message(STATUS "No makensis: cpack makes the zip only (apt-get install nsis for the installer)")
    return()
endif()
list(APPEND CPACK_GENERATOR NSIS)
set(CPACK_NSIS_EXECUTABLE ${CONVERT_TEST_MAKENSIS})
# Our own script, found before CPack's own one.
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

# The names a user sees, none with the version in it, so that a newer version
# goes into the same folder and the same entry.
set(CPACK_NSIS_DISPLAY_NAME "Convert Test")
set(CPACK_NSIS_PACKAGE_NAME "Convert Test")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Convert Test")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "ConvertTest")
set(CPACK_NSIS_INSTALLED_ICON_NAME "ConvertTest.exe")
set(CPACK_NSIS_URL_INFO_ABOUT "${CONVERT_TEST_HOMEPAGE}")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/window/resources/MAINICON.ico)
set(CPACK_NSIS_MUI_UNIICON ${CPACK_NSIS_MUI_ICON})
convert_test_copyright(CPACK_CONVERT_TEST_COPYRIGHT)
# A 64-bit installer for the 64-bit build: makensis makes 32-bit ones unless told.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_NSIS_DEFINES "Target amd64-unicode")
else()
    set(CPACK_NSIS_DEFINES "Target x86-unicode")
endif()

set(CPACK_CONVERT_TEST_BINARY_DIR ${CMAKE_BINARY_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackInstaller.cmake)
