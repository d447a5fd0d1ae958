// The program's calls of the time library's three functions, bound by
// bind.js: each copies its record (nine 32-bit fields) and its time value into
// the page of the module's memory kept for them, calls the module, and on an
// answer copies both back. A null pointer reaches the module as null, which
// answers 0; on 0 nothing of the program's is written.
mergeInto(LibraryManager.library, {
  $quilvexCall: function (name, rec, timeVal) {
    var library = Module['quilvex'];
    var at = library.argumentsAt;
    var fields = new Int32Array(library.memory.buffer, at, 10);
    if (rec) fields.set(HEAP32.subarray(rec >> 2, (rec >> 2) + 9));
    if (timeVal) fields[9] = HEAP32[timeVal >> 2];
    var answer = library.exports[name](rec ? at : 0, timeVal ? at + 36 : 0);
    if (answer === 1) {
      if (rec) HEAP32.set(fields.subarray(0, 9), rec >> 2);
      if (timeVal) HEAP32[timeVal >> 2] = fields[9];
    }
    return answer;
  },
  cmktime__deps: ['$quilvexCall'],
  cmktime: function (rec, timeVal) { return quilvexCall('cmktime', rec, timeVal); },
  clocaltime__deps: ['$quilvexCall'],
  clocaltime: function (rec, timeVal) { return quilvexCall('clocaltime', rec, timeVal); },
  cgmtime__deps: ['$quilvexCall'],
  cgmtime: function (rec, timeVal) { return quilvexCall('cgmtime', rec, timeVal); },
});
