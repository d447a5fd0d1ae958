// Where the page's start-up time goes, step by step, in a headless browser:
// each file fetched, each module compiled and instantiated, the program's
// main entered, its first wait for a message (the start-up's own work done,
// its form built), and the frame painted with the start-up MkTime done.
// Milliseconds from navigation, medians over the runs. Then the program's
// start-up by the page's script functions it called until that first wait:
// milliseconds in each (the layouts and drawing they make the engine do
// included) and calls, means over the runs; what main took beyond them is
// the module's own code. Read from outside the page (its own script is not
// changed for this: the probe comes first in its head, as the server sends
// it, and wraps the module's imports as they are handed over).
//   node bench/web/profile.js [PAGE_FOLDER] [RUNS] [PAGE] [ENGINE]
//     (build/web/page, 10, ConvertTest.html, chromium; or firefox or webkit)
'use strict';
const path = require('path');
const { engineOrSkip, launch, newTab, serve } = require('../../tests/web/browser');
const { moduleProbe, paintedProbe, median } = require('./painted');

const folder = path.resolve(process.argv[2] || 'build/web/page');
const runs = Number(process.argv[3] || 10);
const pageName = process.argv[4] || 'ConvertTest.html';
const engineName = process.argv[5] || 'chromium';

// In the page before its scripts: marks for each step, in window.__steps.
const kProbe = `(() => {
  const steps = window.__steps = [];
  const mark = (name) => steps.push([name, performance.now()]);
  const size = (bytes) => (bytes && bytes.byteLength !== undefined ? ' ' + bytes.byteLength + ' B' : '');
  const wrap = (name) => {
    const original = WebAssembly[name];
    WebAssembly[name] = function (source) {
      const what = name + size(source);
      mark(what + ' begins');
      return original.apply(this, arguments).then((result) => { mark(what + ' done'); return result; });
    };
  };
  ['compile', 'instantiate', 'compileStreaming', 'instantiateStreaming'].forEach(wrap);
  // Milliseconds and calls in each imported script function, by its name,
  // until the loop first waits; a function called from another is counted
  // in the outer one alone, and the exception trampolines (invoke_*) not at
  // all, only what they call.
  const spent = window.__spent = {};
  let depth = 0, waited = false;
  const timed = (name, call) => function () {
    if (!waited && /ct_wait_for_message$/.test(name)) { waited = true; mark('main waits for a message'); }
    if (waited || depth > 0) return call.apply(this, arguments);
    depth++;
    const begun = performance.now();
    try {
      return call.apply(this, arguments);
    } finally {
      depth--;
      const entry = spent[name] || (spent[name] = [0, 0]);
      entry[0] += performance.now() - begun;
      entry[1] += 1;
    }
  };
  const instrument = (instantiate) => function (imports, receiveInstance) {
    for (const space of Object.values(imports)) {
      for (const key of Object.keys(space)) {
        const call = space[key];
        const name = (typeof call === 'function' && call.name) || key;
        if (typeof call === 'function' && !/^invoke_/.test(name)) space[key] = timed(name, call);
      }
    }
    return instantiate.call(this, imports, receiveInstance);
  };
  ${moduleProbe(`
      // Not enumerable: the loader's copy of Module's members leaves it out,
      // and it is wrapped once.
      let instantiate;
      Object.defineProperty(value, 'instantiateWasm', {
        configurable: true,
        get: () => instantiate,
        set: (given) => { instantiate = given && instrument(given); },
      });
      const preRun = [].concat(value.preRun || []);
      value.preRun = preRun.concat([() => mark('runtime ready')]);`, "mark('main entered');")}
  new MutationObserver((records, observer) => {
    if (document.querySelector('.ct-form, .f')) { mark('form built'); observer.disconnect(); }
  }).observe(document, { childList: true, subtree: true });
  window.__mark = mark;
})();` + paintedProbe("window.__mark('painted');");

(async () => {
  const engine = engineOrSkip(engineName);
  const served = await serve(folder, {}, kProbe);
  const browser = await launch(engine);
  const times = new Map();
  const add = (name, time) => {
    if (!times.has(name)) times.set(name, []);
    times.get(name).push(time);
  };
  const spent = new Map();
  for (let run = 0; run < runs + 2; ++run) {
    const { page: tab, context } = await newTab(browser);
    await tab.goto(`${served.address}/${pageName}`);
    await tab.waitForFunction(() => window.__painted !== undefined);
    const seen = await tab.evaluate(() => {
      const navigation = performance.getEntriesByType('navigation')[0];
      const found = [['html fetched', navigation.responseEnd], ['html parsed', navigation.domInteractive]];
      for (const entry of performance.getEntriesByType('resource')) {
        const name = entry.name.split('/').pop();
        found.push([`${name} requested`, entry.startTime], [`${name} fetched`, entry.responseEnd]);
      }
      return { steps: found.concat(window.__steps), spent: window.__spent };
    });
    if (run >= 2) {
      for (const [name, time] of seen.steps) add(name, time);
      for (const [name, [time, calls]] of Object.entries(seen.spent)) {
        const sum = spent.get(name) || [0, 0];
        spent.set(name, [sum[0] + time, sum[1] + calls]);
      }
    }
    await context.close();
  }
  await browser.close();
  served.server.close();
  const rows = [...times].map(([name, values]) => [name, median(values)]).sort((a, b) => a[1] - b[1]);
  console.log(`${pageName} in ${engine.title}, runs ${runs}, median ms from navigation:`);
  for (const [name, time] of rows) console.log(`  ${time.toFixed(1).padStart(8)}  ${name}`);
  if (spent.size === 0) return;
  const inMain = median(times.get('main waits for a message') || [NaN]) - median(times.get('main entered') || [NaN]);
  const byTime = [...spent].map(([name, [time, calls]]) => [name, time / runs, calls / runs]).sort((a, b) => b[1] - a[1]);
  const inScript = byTime.reduce((sum, [, time]) => sum + time, 0);
  console.log(`main until its first wait: ${inMain.toFixed(1)} ms; in the page's script functions ${inScript.toFixed(1)} ms,`
    + ` the module's own code the rest (${(inMain - inScript).toFixed(1)} ms). By function, ms and calls, means:`);
  for (const [name, time, calls] of byTime)
    if (time >= 0.1) console.log(`  ${time.toFixed(1).padStart(8)}  ${calls.toFixed(0).padStart(4)}  ${name}`);
})();
