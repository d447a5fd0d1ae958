# cmake -DMODULE=ConvertTest.wasm -DOUTPUT=ConvertTest.wasm.js -P EmbedModule.cmake
# The module as a script, for a page opened from the disk: a browser fetches
# no file from a file: address, but it runs the scripts the page names.
find_program(BASE64 base64 REQUIRED)
execute_process(COMMAND ${BASE64} -w0 ${MODULE} OUTPUT_VARIABLE encoded RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "base64 failed on ${MODULE}")
endif()
file(WRITE ${OUTPUT} "// ${MODULE_NAME} for a page opened from the disk (ConvertTest.html loads it then).\n"
     "Module.wasmBinary = Uint8Array.from(atob('${encoded}'), function (c) { return c.charCodeAt(0); });\n")
