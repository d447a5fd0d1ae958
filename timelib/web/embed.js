// Writes the script that hands the time library's module to a page opened
// from the disk, where a browser fetches no file beside the page: the
// module's bytes, in base64, decoded into the global quilvexWasm that the
// program's binding (bind.js) takes before it would read Quilvex.wasm.
// Usage: node embed.js Quilvex.wasm Quilvex.js
'use strict';
const fs = require('fs');
const [input, output] = process.argv.slice(2);
const base64 = fs.readFileSync(input).toString('base64');
fs.writeFileSync(output,
  '// The time library Quilvex.wasm, for a page that loads it with a script tag before the program.\n' +
  'globalThis.quilvexWasm = (function (text) {\n' +
  '  var bytes = new Uint8Array(text.length);\n' +
  '  for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);\n' +
  '  return bytes;\n' +
  '})(atob("' + base64 + '"));\n');
