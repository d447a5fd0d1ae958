// Start-up cost of the page beside its anchors, side by side in each headless
// browser engine, Chromium and Firefox (one browser of each, the pages taking
// turns in it), with each engine's ratios: from navigation to the first frame painted with the start-up
// MkTime done (the serial field filled), for ConvertTest.html, for the same
// form written straight in HTML and script (Straight.html), and for that same
// page with its start-up script run by a module of no other work through
// emscripten's loader (StraightInModule.html, built with the benchmarks in
// the build's bench/web/straight-in-module: what a module and its loader
// cost alone).
// Then the bytes the page needs, raw and compressed.
//   bench/web/run.sh [RUNS]     builds all three, then runs:
//   node bench/web/run.js [PAGE_FOLDER] [RUNS] [ENGINES]
//     (build/web/page, 30, chromium,firefox; an engine not on this machine is
//     left out, and the line says so)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { findEngine, kEngineNames, launch, newTab, serve } = require('../../tests/web/browser');
const { paintedProbe, median } = require('./painted');

const folder = path.resolve(process.argv[2] || 'build/web/page');
const runs = Number(process.argv[3] || 30);
const engineNames = (process.argv[4] || kEngineNames.join(',')).split(',');
const inModuleFolder = path.join(folder, '..', 'bench', 'web', 'straight-in-module');

// The medians of each page's times in one engine, in ms, and its version.
async function timeIn(engine, pages) {
  const browser = await launch(engine);
  const version = await browser.version();
  const times = Object.fromEntries(Object.keys(pages).map((name) => [name, []]));
  try {
    for (let run = 0; run < runs + 2; ++run) {
      for (const [name, address] of Object.entries(pages)) {
        const { page: tab, context } = await newTab(browser);
        await tab.evaluateOnNewDocument(paintedProbe());
        await tab.goto(address);
        await tab.waitForFunction(() => window.__painted !== undefined);
        // The first two rounds warm the browser's caches and are not counted.
        if (run >= 2) times[name].push(await tab.evaluate(() => window.__painted));
        await context.close();
      }
    }
  } finally {
    await browser.close();
  }
  return { version, medians: Object.fromEntries(Object.entries(times).map(([name, values]) => [name, median(values)])) };
}

(async () => {
  const anchorFolder = fs.mkdtempSync('/tmp/convert-test-bench-');
  fs.copyFileSync(path.join(__dirname, 'Straight.html'), path.join(anchorFolder, 'Straight.html'));
  const page = await serve(folder), anchor = await serve(anchorFolder);
  const servers = [page, anchor];
  const pages = { ConvertTest: `${page.address}/ConvertTest.html`, Straight: `${anchor.address}/Straight.html` };
  if (fs.existsSync(path.join(inModuleFolder, 'StraightInModule.html'))) {
    const inModule = await serve(inModuleFolder);
    servers.push(inModule);
    pages.StraightInModule = `${inModule.address}/StraightInModule.html`;
  } else {
    console.log(`StraightInModule.html is not built (${inModuleFolder}): bench/web/run.sh builds it`);
  }
  console.log(`runs ${runs}, median from navigation to the painted start-up form, and its ratio to Straight.html:`);
  for (const name of engineNames) {
    const found = findEngine(name);
    if (!found.engine) {
      console.log(`${name}: not measured: ${found.reason}`);
      continue;
    }
    const engine = found.engine;
    const { version, medians } = await timeIn(engine, pages);
    console.log(`${engine.title} (${version}):`);
    const show = (name, note) => {
      const time = medians[name];
      console.log(`  ${(name + '.html').padEnd(22)} ${time.toFixed(1).padStart(6)} ms   ratio ${(time / medians.Straight).toFixed(2)}${note}`);
    };
    show('ConvertTest', ' (goal 1.30)');
    show('Straight', '');
    if (medians.StraightInModule !== undefined) show('StraightInModule', ' (a module and its loader, nothing else)');
  }
  for (const { server } of servers) server.close();

  const size = (names) => {
    let raw = 0, gzip = 0;
    for (const name of names) {
      const bytes = fs.readFileSync(path.join(folder, name));
      raw += bytes.length;
      gzip += zlib.gzipSync(bytes, { level: 9 }).length;
    }
    return `${(raw / 1024).toFixed(1)} KB raw, ${(gzip / 1024).toFixed(1)} KB gzip -9`;
  };
  // Served, the page fetches the modules; from the disk it runs them as scripts.
  const served = ['ConvertTest.html', 'ConvertTest.js', 'ConvertTest.wasm', 'Quilvex.wasm'];
  console.log(`over http (${served.join(', ')}): ${size(served)} (goal under 300 KB compressed)`);
  const fromDisk = ['ConvertTest.html', 'ConvertTest.js', 'ConvertTest.wasm.js', 'Quilvex.js'];
  console.log(`from the disk (${fromDisk.join(', ')}): ${size(fromDisk)}`);
})();
