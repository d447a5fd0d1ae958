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

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

module.exports = { paintedProbe, median };
