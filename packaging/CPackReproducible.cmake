# Read by cpack for every package, through the project's CPack settings: the
# same bytes from the same commit, wherever and whenever cpack runs.
#
# Every archive's times are the commit's time (SOURCE_DATE_EPOCH, unless the
# caller set one already, as a distribution's build does): cpack's DEB
# generator takes it for every member and header; for the zip and the
# installer, which take each file's own time, the staged files are given it
# (CPackStageTimes.cmake, after cpack has installed them and before it packs).
# Zip members keep DOS times, which are local times: the zone is UTC here.
# The Windows programs and DLL, linked with no time in their headers, get
# SOURCE_DATE_EPOCH there when cpack strips them (binutils' strip takes it).
# The installer's own header time is that of the NSIS stub makensis starts
# from, the same for every installer of one NSIS version.
# A SOURCE_DATE_EPOCH set but empty, as a build script leaves it that exports
# the variable with no time to give, counts as unset; any other value that is
# not a number of seconds stops cpack here, before a tool chokes on it.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    unset(ENV{SOURCE_DATE_EPOCH})
elseif(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is '$ENV{SOURCE_DATE_EPOCH}', not a whole number of seconds "
                        "since 1970: set it to one, or unset it to give the packages the commit's time")
endif()
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    find_program(CONVERT_TEST_GIT git)
    if(CONVERT_TEST_GIT)
        execute_process(COMMAND "${CONVERT_TEST_GIT}" -C "${CPACK_CONVERT_TEST_SOURCE_DIR}" log -1 --format=%ct
            OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
    endif()
    if(CONVERT_TEST_GIT AND status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
        set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
    else()
        message(STATUS "No commit's time in ${CPACK_CONVERT_TEST_SOURCE_DIR} and no SOURCE_DATE_EPOCH: "
                       "the packages take the files' own times")
    endif()
endif()
set(ENV{TZ} UTC0)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    list(APPEND CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/CPackStageTimes.cmake")
endif()
if(CPACK_GENERATOR STREQUAL "DEB")
    list(APPEND CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/CPackDebModes.cmake")
endif()
if(CPACK_GENERATOR STREQUAL "ZIP" AND DEFINED ENV{SOURCE_DATE_EPOCH})
    list(APPEND CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/CPackZipOrder.cmake")
endif()
