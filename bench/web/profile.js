// Where the page's start-up time goes, step by step, in a headless browser:
// each file fetched, each module compiled and instantiated, the program's
// main entered, its form built, and the frame painted with the start-up
// MkTime done. Milliseconds from navigation, medians over the runs; read
// from outside the page (its own script is not changed for this: the probe
// comes first in its head, as the server sends it).
//   node bench/web/profile.js [PAGE_FOLDER] [RUNS] [PAGE] [ENGINE]
//     (build/web/page, 10, ConvertTest.html, chromium; or firefox or webkit)
'use strict';
const path = require('path');
const { engineOrSkip, launch, newTab, serve } = require('../../tests/web/browser');
const { paintedProbe, median } = require('./painted');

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
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (value) => {
      module = value;
      const preRun = [].concat(value.preRun || []);
      value.preRun = preRun.concat([() => mark('runtime ready')]);
      const initialized = value.onRuntimeInitialized;
      value.onRuntimeInitialized = function () { mark('main entered'); if (initialized) initialized.apply(this, arguments); };
    },
  });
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
      return found.concat(window.__steps);
    });
    if (run >= 2) for (const [name, time] of seen) add(name, time);
    await context.close();
  }
  await browser.close();
  served.server.close();
  const rows = [...times].map(([name, values]) => [name, median(values)]).sort((a, b) => a[1] - b[1]);
  console.log(`${pageName} in ${engine.title}, runs ${runs}, median ms from navigation:`);
  for (const [name, time] of rows) console.log(`  ${time.toFixed(1).padStart(8)}  ${name}`);
})();
