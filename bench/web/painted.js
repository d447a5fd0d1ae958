// What both start-up benchmarks measure up to: the time of the first animation
// frame at which the serial field holds the start-up value, the frame that
// paints it (window.__painted), and the median of the runs.
'use strict';

// The probe's script, run in a page before its own scripts. alsoThen is
// script text run at that frame too.
function paintedProbe(alsoThen = '') {
  return `(() => {
  const look = () => {
    const done = [...document.querySelectorAll('input')].some((input) => input.value === '29221.52');
    if (done) { ${alsoThen} window.__painted = performance.now(); } else requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
})();`;
}

// Script text, run in a page before its own scripts, that runs then (script
// text, the page's Module in value) when the page sets its Module, before
// the loader reads it, and calls main entered (script text) just before the
// run-time calls main.
function moduleProbe(then, mainEntered) {
  return `let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (value) => {
      module = value;
      ${then}
      const initialized = value.onRuntimeInitialized;
      value.onRuntimeInitialized = function () { ${mainEntered} if (initialized) initialized.apply(this, arguments); };
    },
  });`;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

module.exports = { moduleProbe, paintedProbe, median };
