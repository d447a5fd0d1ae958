// The window test program's start in the page (linked in with --pre-js): its
// main runs once the module is ready, with the arguments of the page's address
// (arg=...), and may sleep in the browser's event loop (ASYNCIFY); when it
// returns, its status goes to the runner (run_in_browser.js, ctExit), which
// ends with it.
Module['noInitialRun'] = true;
Module['onRuntimeInitialized'] = function () {
  var args = [thisProgram].concat(new URLSearchParams(location.search).getAll('arg'));
  var argv = _malloc(4 * (args.length + 1));
  for (var i = 0; i < args.length; ++i) HEAP32[(argv >> 2) + i] = ctPage.newText(args[i]);
  HEAP32[(argv >> 2) + args.length] = 0;
  Promise.resolve(ccall('main', 'number', ['number', 'number'], [args.length, argv], { async: true })).then(
    function (status) { window.ctExit(status); },
    function (error) { window.ctExit(1, 'main ended by ' + error); });
};
