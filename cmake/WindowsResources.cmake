# The resources of the Windows programs and DLLs: a .rc template configured
# with the project's version and its copyright line, the one in LICENSE, so
# that a file's properties and the installer say the same.
include_guard(GLOBAL)

# convert_test_copyright(VARIABLE): the copyright line of LICENSE.
function(convert_test_copyright variable)
    file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE line REGEX "^Copyright " LIMIT_COUNT 1)
    if(NOT line)
        message(FATAL_ERROR "LICENSE has no copyright line")
    endif()
    set(${variable} "${line}" PARENT_SCOPE)
endfunction()

# convert_test_add_resources(TARGET TEMPLATE): TEMPLATE (name.rc.in, beside the
# calling CMakeLists.txt) compiled into TARGET; it sees @CONVERT_TEST_COPYRIGHT@,
# a string literal's text, beside the project's version.
function(convert_test_add_resources target template)
    convert_test_copyright(copyright)
    # Inside a resource string a double quote is written twice.
    string(REPLACE "\"" "\"\"" CONVERT_TEST_COPYRIGHT "${copyright}")
    string(REGEX REPLACE "\\.in$" "" resources "${template}")
    configure_file(${template} ${CMAKE_CURRENT_BINARY_DIR}/${resources} @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${resources})
endfunction()
