# Run by cpack after it has made the zip (CPACK_POST_BUILD_SCRIPTS, see
# CPackReproducible.cmake). cpack adds the files in the order the file system
# lists the folders, which differs between file systems and machines; the zip
# is made again here from the same staged files, by CMake's own archive
# writer as cpack's, with its members in the order of their names (bytes, as
# in the C locale) and their staged times (SOURCE_DATE_EPOCH, given them by
# CPackStageTimes.cmake). Folders are not members of their own: unzipping
# makes each file's folders.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.zip$")
        continue()
    endif()
    get_filename_component(stage "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
    get_filename_component(top "${CPACK_TEMPORARY_DIRECTORY}" NAME)
    file(GLOB_RECURSE members LIST_DIRECTORIES false RELATIVE "${stage}" "${stage}/${top}/*")
    list(SORT members COMPARE STRING)
    if(NOT members)
        message(FATAL_ERROR "No staged files for ${package} in ${stage}/${top}")
    endif()
    list(JOIN members "\n" member_list)
    file(WRITE "${stage}/zip-members.txt" "${member_list}\n")
    file(REMOVE "${package}")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E tar cf "${package}" --format=zip "--files-from=${stage}/zip-members.txt"
        WORKING_DIRECTORY "${stage}"
        COMMAND_ERROR_IS_FATAL ANY)
    # cmake -E tar reports some failures only in its words: the zip must list
    # every member, in order.
    execute_process(COMMAND "${CMAKE_COMMAND}" -E tar tf "${package}"
        OUTPUT_VARIABLE listed ERROR_VARIABLE errors COMMAND_ERROR_IS_FATAL ANY)
    if(NOT listed STREQUAL "${member_list}\n" OR errors)
        message(FATAL_ERROR "${package} made again lists:\n${listed}${errors}\nnot:\n${member_list}")
    endif()
endforeach()
