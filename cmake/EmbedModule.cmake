# cmake -DMODULE=ConvertTest.wasm -DVARIABLE=Module.wasmBinary -DOUTPUT=ConvertTest.wasm.js -P EmbedModule.cmake
# A module as a script, for a page opened from the disk: a browser fetches
# no file from a file: address, but it runs the scripts the page names. The
# script sets VARIABLE to the module's bytes (Module.wasmBinary for the
# program, globalThis.quilvexWasm for the time library, as bind.js reads it).
find_program(BASE64 base64 REQUIRED)
execute_process(COMMAND ${BASE64} -w0 ${MODULE} OUTPUT_VARIABLE encoded RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "base64 failed on ${MODULE}")
endif()
get_filename_component(name ${MODULE} NAME)
# Decoded by a plain loop over the characters: a mapping callback per byte
# (Uint8Array.from) takes ten times as long.
file(WRITE ${OUTPUT} "// ${name} for a page opened from the disk, which names this script before the program's.\n"
     "${VARIABLE} = (function (text) {\n"
     "  var bytes = new Uint8Array(text.length);\n"
     "  for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);\n"
     "  return bytes;\n"
     "})(atob('${encoded}'));\n")
