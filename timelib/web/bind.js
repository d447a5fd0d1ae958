// Binds the time library as the program loads, before its first line runs:
// the module Quilvex.wasm must be there and export cmktime, clocaltime and
// cgmtime, or the program is not instantiated and one line says why.
//
// The library comes from the page when the page has it: Module.quilvexModule,
// a promise of the module compiled (a served page starts that while it is
// read), or its bytes (Module.quilvexWasm, or the global quilvexWasm that the
// script Quilvex.js sets, for a page opened from the disk, where a browser
// fetches no other file); else from the file beside the program
// (Module.locateFile applies). The program's own module likewise comes from
// Module.programModule, a promise of it compiled, else by the run-time's fetch.
//
// The library is an instance of its own, with its own memory: it imports
// only the zone's offset at an instant, the engine's, and takes its arguments
// in a page of its memory that is added for them (Module.quilvex, which
// library.js calls through).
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

  function said(reason) { return reason && reason.message ? ': ' + reason.message : ''; }
  function cannotLoad(reason) { return 'The time library ' + libraryName + ' cannot be loaded' + said(reason); }
  function notModule(reason) { return 'The time library ' + libraryName + ' is no WebAssembly module' + said(reason); }

  function givenBytes() {
    var bytes = Module['quilvexWasm'];
    if (bytes === undefined && typeof globalThis === 'object') bytes = globalThis['quilvexWasm'];
    if (bytes === undefined) return undefined;
    return bytes instanceof ArrayBuffer ? new Uint8Array(bytes)
                                        : new Uint8Array(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  }

  function compileLibrary() {
    var bytes = givenBytes();
    if (bytes === undefined && Module['quilvexModule']) {
      return Promise.resolve(Module['quilvexModule']).catch(function (reason) {
        throw reason instanceof WebAssembly.CompileError ? notModule(reason) : cannotLoad(reason);
      });
    }
    var read = bytes !== undefined ? Promise.resolve(bytes) : new Promise(function (resolve, reject) {
      readAsync(locateFile(libraryName), function (data) { resolve(new Uint8Array(data)); }, reject);
    }).catch(function (reason) { throw cannotLoad(reason); });
    return read.then(function (bytes) {
      return WebAssembly.compile(bytes).catch(function (reason) { throw notModule(reason); });
    });
  }

  function bindLibrary(library) {
    var present = WebAssembly.Module.exports(library)
      .filter(function (e) { return e.kind === 'function'; })
      .map(function (e) { return e.name; });
    var missing = exportsNeeded.filter(function (name) { return present.indexOf(name) < 0; });
    if (missing.length) throw 'The time library ' + libraryName + ' does not export ' + missing.join(', ');
    // The offset east of UTC, in seconds, that the engine's zone rules give
    // at the 32-bit time value t (whole seconds, as the C run-time's tm_gmtoff).
    var zone = { 'offset': function (t) { return -(new Date(t * 1000).getTimezoneOffset() * 60) | 0; } };
    return WebAssembly.instantiate(library, { 'zone': zone }).catch(function (reason) {
      throw 'The time library ' + libraryName + ' cannot be bound' + said(reason);
    }).then(function (instance) {
      var memory = instance.exports['memory'];
      if (!(memory instanceof WebAssembly.Memory)) throw 'The time library ' + libraryName + ' exports no memory';
      Module['quilvex'] = { exports: instance.exports, memory: memory, argumentsAt: memory.grow(1) * 65536 };
    });
  }

  var program = Module['programModule'] ? Promise.resolve(Module['programModule'])
    : getBinaryPromise().then(function (binary) { return WebAssembly.compile(binary); });
  program.catch(function () {}); // reported below, after the library's own failures
  compileLibrary().then(bindLibrary).then(function () { return program; }).then(function (module) {
    return WebAssembly.instantiate(module, imports).then(function (instance) { receiveInstance(instance, module); });
  }).catch(function (reason) {
    refuse(typeof reason === 'string' ? reason : 'The program cannot start' + said(reason));
  });
  return {};
};
