// Start-up cost of the page beside its anchors, side by side in each headless
// browser engine, Chromium, Firefox and WebKit (one browser of each, the
// pages taking turns in it), with each engine's ratios: from navigation to
// the first frame painted with the start-up MkTime done (the serial field
// filled), for ConvertTest.html, for the same form written straight in HTML
// and script (Straight.html), and for that same page with its start-up script
// run by a module of no other work through emscripten's loader
// (StraightInModule.html, built with the benchmarks in the build's
// bench/web/straight-in-module: what a module and its loader cost alone), and
// for that page with its form put in the page by the start-up script once the
// module runs (StraightFormInModule.html: what a module that makes its window
// costs, the form's first layout, fonts and focus coming after the module has
// started, as they do for the page).
// The probes that note the painted frame and the time the module's main is
// entered come first in each page's head, as the server sends it, the same
// way in every engine; the anchors are all built in one folder
// (bench/web/CMakeLists.txt), and each reads its decimal separator as the
// page does. Then the bytes the page needs, raw and compressed.
//   bench/web/run.sh [RUNS]     builds all three, then runs:
//   node bench/web/run.js [PAGE_FOLDER] [RUNS] [ENGINES]
//     (build/web/page, 30, chromium,firefox,webkit; an engine not on this
//     machine is left out, and the line says so)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { findEngine, kEngineNames, launch, newTab, serve } = require('../../tests/web/browser');
const { moduleProbe, paintedProbe, median } = require('./painted');

const folder = path.resolve(process.argv[2] || 'build/web/page');
const runs = Number(process.argv[3] || 30);
const engineNames = (process.argv[4] || kEngineNames.join(',')).split(',');
const inModuleFolder = path.join(folder, '..', 'bench', 'web', 'straight-in-module');

// The medians of each page's times in one engine, in ms, and its version.
async function timeIn(engine, pages) {
  const browser = await launch(engine);
  const version = await browser.version();
  const times = Object.fromEntries(Object.keys(pages).map((name) => [name, []]));
  const mains = Object.fromEntries(Object.keys(pages).map((name) => [name, []]));
  try {
    for (let run = 0; run < runs + 2; ++run) {
      for (const [name, address] of Object.entries(pages)) {
        const { page: tab, context } = await newTab(browser);
        await tab.goto(address);
        await tab.waitForFunction(() => window.__painted !== undefined);
        // The first two rounds warm the browser's caches and are not counted.
        if (run >= 2) {
          const [painted, mainEntered] = await tab.evaluate(() => [window.__painted, window.__mainEntered]);
          times[name].push(painted);
          if (typeof mainEntered === 'number') mains[name].push(mainEntered);
        }
        await context.close();
      }
    }
  } finally {
    await browser.close();
  }
  const medianOf = (lists) => Object.fromEntries(Object.entries(lists).map(([name, values]) => [name, median(values)]));
  return { version, medians: medianOf(times), mainMedians: medianOf(mains) };
}

// In each page before its own scripts: the time its module's main is
// entered, in window.__mainEntered.
const kMainProbe = `(() => { ${moduleProbe('', 'window.__mainEntered = performance.now();')} })();`;

(async () => {
  if (!fs.existsSync(path.join(inModuleFolder, 'StraightInModule.html'))) {
    console.log(`the anchors are not built (${inModuleFolder}): bench/web/run.sh builds them`);
    process.exit(1);
  }
  const probe = kMainProbe + paintedProbe();
  const page = await serve(folder, {}, probe), anchor = await serve(inModuleFolder, {}, probe);
  const servers = [page, anchor];
  const pages = {
    ConvertTest: `${page.address}/ConvertTest.html`,
    Straight: `${anchor.address}/Straight.html`,
    StraightInModule: `${anchor.address}/StraightInModule.html`,
    StraightFormInModule: `${anchor.address}/StraightFormInModule.html`,
  };
  console.log(`runs ${runs}, median from navigation to the painted start-up form, its ratio to Straight.html`
    + ', to StraightInModule.html and to StraightFormInModule.html:');
  const summary = [];
  for (const name of engineNames) {
    const found = findEngine(name);
    if (!found.engine) {
      console.log(`${name}: not measured: ${found.reason}`);
      continue;
    }
    const engine = found.engine;
    const { version, medians, mainMedians } = await timeIn(engine, pages);
    console.log(`${engine.title} (${version}):`);
    const inModule = medians.StraightInModule, formInModule = medians.StraightFormInModule;
    const show = (name, note) => {
      const time = medians[name];
      const main = typeof mainMedians[name] !== 'number' ? '' : `, main entered at ${mainMedians[name].toFixed(1)} ms`;
      console.log(`  ${(name + '.html').padEnd(26)} ${time.toFixed(1).padStart(6)} ms   ratio ${(time / medians.Straight).toFixed(2)}`
        + `   to the empty module ${(time / inModule).toFixed(2)}, to the form made in a module ${(time / formInModule).toFixed(2)}`
        + `${main}${note}`);
    };
    show('ConvertTest', ' (goal: 1.10 to the empty module)');
    show('Straight', '');
    show('StraightInModule', ' (a module and its loader, nothing else)');
    show('StraightFormInModule', ' (a module and its loader, and the form made once it runs)');
    // Where the page's main is entered against the goal: what is left for
    // main's own work before the form is painted.
    const goal = 1.1 * inModule, entered = mainMedians.ConvertTest;
    console.log(`  the goal ${goal.toFixed(1)} ms; the page's main entered at ${(entered / inModule).toFixed(2)} times the empty module's`
      + ` time, which leaves its start-up ${(goal - entered).toFixed(1)} ms; it took ${(medians.ConvertTest - entered).toFixed(1)} ms`);
    const cell = (time) => `${time.toFixed(1)} ms (${(time / medians.Straight).toFixed(2)})`;
    summary.push(`| ${engine.title} | ${medians.ConvertTest.toFixed(1)} ms | ${medians.Straight.toFixed(1)} ms | `
      + `${(medians.ConvertTest / medians.Straight).toFixed(2)} | ${cell(inModule)} | **${(medians.ConvertTest / inModule).toFixed(2)}** | `
      + `${cell(formInModule)} | ${(medians.ConvertTest / formInModule).toFixed(2)} | `
      + `${entered.toFixed(1)} / ${mainMedians.StraightInModule.toFixed(1)} ms |`);
  }
  for (const { server } of servers) server.close();
  // The same figures as a table, for a note.
  console.log('| engine | the page | Straight.html | ratio | the empty module | the page against the empty module |'
    + ' the form made in a module | the page against it | main entered, the page / the empty module |');
  console.log('|---|---:|---:|---:|---:|---:|---:|---:|---:|');
  for (const line of summary) console.log(line);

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
