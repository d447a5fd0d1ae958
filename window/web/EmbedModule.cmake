# cmake -DMODULE=ConvertTest.wasm -DOUTPUT=ConvertTest.wasm.js -P EmbedModule.cmake
# The module as a script, for a page opened from the disk: a browser fetches
# no file from a file: address, but it runs the scripts the page names.
find_program(BASE64 base64 REQUIRED)
execute_process(COMMAND ${BASE64} -w0 ${MODULE} OUTPUT_VARIABLE encoded RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "base64 failed on ${MODULE}")
endif()
# Decoded by a plain loop over the characters: a mapping callback per byte
# (Uint8Array.from) takes ten times as long.
file(WRITE ${OUTPUT} "// ${MODULE_NAME} for a page opened from the disk (ConvertTest.html loads it then).\n"
     "Module.wasmBinary = (function (text) {\n"
     "  var bytes = new Uint8Array(text.length);\n"
     "  for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);\n"
     "  return bytes;\n"
     "})(atob('${encoded}'));\n")
