// Binds the time library as the program loads, before its first line runs:
// the module Quilvex.wasm must be there and export cmktime, clocaltime and
// cgmtime, or the program is not instantiated and one line says why.
//
// Its bytes come from the page when it has them (Module.quilvexWasm, or the
// global quilvexWasm that the script Quilvex.js sets: for a page opened from
// the disk, where a browser fetches no other file), else from the file beside
// the program (Module.locateFile applies). The run-time's loader of the
// module, which runs once the program is instantiated, takes those same bytes.
Module['instantiateWasm'] = function (imports, receiveInstance) {
  var libraryName = 'Quilvex.wasm';
  var exportsNeeded = ['cmktime', 'clocaltime', 'cgmtime'];

  function refuse(line) {
    Module['quilvexBindFailure'] = line;
    err(line);
    if (typeof Module['onBindFailure'] === 'function') Module['onBindFailure'](line);
    if (ENVIRONMENT_IS_NODE) process['exitCode'] = 1;
    // The program is never instantiated: nothing else runs.
  }

  function given() {
    var bytes = Module['quilvexWasm'];
    if (bytes === undefined && typeof globalThis === 'object') bytes = globalThis['quilvexWasm'];
    if (bytes === undefined) return undefined;
    return bytes instanceof ArrayBuffer ? new Uint8Array(bytes)
                                        : new Uint8Array(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  }

  function read() {
    var bytes = given();
    if (bytes !== undefined) return Promise.resolve(bytes);
    return new Promise(function (resolve, reject) {
      readAsync(locateFile(libraryName), function (data) { resolve(new Uint8Array(data)); }, reject);
    }).catch(function (reason) {
      throw 'The time library ' + libraryName + ' cannot be loaded' +
            (reason && reason.message ? ': ' + reason.message : '');
    });
  }

  read().then(function (bytes) {
    return WebAssembly.compile(bytes).catch(function (reason) {
      throw 'The time library ' + libraryName + ' is no WebAssembly module: ' + reason.message;
    }).then(function (library) {
      var present = WebAssembly.Module.exports(library)
        .filter(function (e) { return e.kind === 'function'; })
        .map(function (e) { return e.name; });
      var missing = exportsNeeded.filter(function (name) { return present.indexOf(name) < 0; });
      if (missing.length) throw 'The time library ' + libraryName + ' does not export ' + missing.join(', ');

      var readFile = readAsync;
      readAsync = function (file, onload, onerror) {
        if (file === libraryName) onload(bytes.slice().buffer);
        else readFile(file, onload, onerror);
      };
      return getBinaryPromise().then(function (binary) { return WebAssembly.instantiate(binary, imports); });
    });
  }).then(function (result) {
    receiveInstance(result['instance'], result['module']);
  }, function (reason) {
    refuse(typeof reason === 'string' ? reason : 'The program cannot start: ' + reason);
  });
  return {};
};
