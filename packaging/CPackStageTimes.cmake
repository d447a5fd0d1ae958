# Run by cpack once it has installed the files to pack and before it packs
# them (CPACK_PRE_BUILD_SCRIPTS, see CPackReproducible.cmake): every staged
# file, folder and link gets the time SOURCE_DATE_EPOCH, and every folder the
# mode 755, which the folders cpack makes itself take from the umask.
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is '$ENV{SOURCE_DATE_EPOCH}', not a whole number of seconds since 1970: "
                        "the staged files cannot be given its time")
endif()
foreach(tool find touch chmod)
    find_program(stage_${tool} ${tool})
    if(NOT stage_${tool})
        message(FATAL_ERROR "No ${tool}: the staged files cannot be given one time and mode")
    endif()
endforeach()
execute_process(
    COMMAND "${stage_find}" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" -type d -exec "${stage_chmod}" 755 {} +
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(
    COMMAND "${stage_find}" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}"
            -exec "${stage_touch}" -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
    COMMAND_ERROR_IS_FATAL ANY)
