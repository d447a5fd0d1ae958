// Start-up cost of the page beside its anchor, side by side in one headless
// Chromium: from navigation to the first frame painted with the start-up
// MkTime done (the serial field filled), for ConvertTest.html and for the
// same form written straight in HTML and script (Straight.html). Then the
// bytes the page needs, raw and compressed.
//   node bench/web/run.js [PAGE_FOLDER] [RUNS]     (build/web/page, 30)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { chromiumOrSkip, launch, serve } = require('../../tests/web/browser');
const { paintedProbe, median } = require('./painted');

const folder = path.resolve(process.argv[2] || 'build/web/page');
const runs = Number(process.argv[3] || 30);

(async () => {
  const chromium = chromiumOrSkip();
  const anchorFolder = fs.mkdtempSync('/tmp/convert-test-bench-');
  fs.copyFileSync(path.join(__dirname, 'Straight.html'), path.join(anchorFolder, 'Straight.html'));
  const page = await serve(folder), anchor = await serve(anchorFolder);
  const browser = await launch(chromium);
  const pages = { ConvertTest: `${page.address}/ConvertTest.html`, Straight: `${anchor.address}/Straight.html` };
  const times = { ConvertTest: [], Straight: [] };
  for (let run = 0; run < runs + 2; ++run) {
    for (const [name, address] of Object.entries(pages)) {
      const context = await browser.newContext({ timezoneId: 'UTC', viewport: { width: 1024, height: 768 } });
      const tab = await context.newPage();
      await tab.addInitScript(paintedProbe());
      await tab.goto(address);
      await tab.waitForFunction(() => window.__painted !== undefined);
      // The first two rounds warm the browser's caches and are not counted.
      if (run >= 2) times[name].push(await tab.evaluate(() => window.__painted));
      await context.close();
    }
  }
  await browser.close();
  page.server.close();
  anchor.server.close();

  const ours = median(times.ConvertTest), straight = median(times.Straight);
  console.log(`runs ${runs}, median from navigation to the painted start-up form:`);
  console.log(`  ConvertTest.html ${ours.toFixed(1)} ms   Straight.html ${straight.toFixed(1)} ms   ratio ${(ours / straight).toFixed(2)} (goal 1.30)`);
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
