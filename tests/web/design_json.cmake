# cmake -DEMULATOR=node;--no-experimental-fetch -DPROGRAM=main_form_design.js -DOUTPUT=main_form_design.json -P design_json.cmake
# The design's controls as JSON (main_form_design json), written to OUTPUT
# for the page's tests.
execute_process(COMMAND ${EMULATOR} ${PROGRAM} json OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(REMOVE ${OUTPUT})
    message(FATAL_ERROR "${PROGRAM} json: ${status}")
endif()
