// The page's form photographed in a headless browser for the README, the
// pointer resting on MkTime so that the hint line shows its hint. Writes
// docs/screenshot-web.png for Chromium, docs/screenshot-web-firefox.png for
// Firefox and docs/screenshot-web-webkit.png for WebKit, or the file given.
// Usage: node scripts/screenshot-web.js [chromium|firefox|webkit] [OUTPUT.png] [PAGE_FOLDER]
//   (chromium, build/web/page; build it first: cmake --preset web && cmake --build build/web)
'use strict';
const path = require('path');
const { engineOrSkip, launch, newTab, serve } = require('../tests/web/browser');

const engine = engineOrSkip(process.argv[2] || 'chromium');
const root = path.join(__dirname, '..');
const output = path.resolve(process.argv[3] ||
  path.join(root, 'docs', engine.name === 'chromium' ? 'screenshot-web.png' : `screenshot-web-${engine.name}.png`));
const folder = path.resolve(process.argv[4] || path.join(root, 'build', 'web', 'page'));

(async () => {
  const served = await serve(folder);
  const browser = await launch(engine);
  try {
    const { page } = await newTab(browser);
    await page.goto(`${served.address}/ConvertTest.html`);
    await page.waitForFunction(() => [...document.querySelectorAll('.ct-edit')].some((e) => e.value === '29221.52'));
    const mkTime = await page.waitForSelector('::-p-aria([name="MkTime"][role="button"])');
    const box = await mkTime.boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForFunction(() => document.querySelector('[role=status] .ct-status-text').textContent !== '');
    // A headless browser paints no pointer: the hint line alone shows where it rests.
    await (await page.$('.ct-form')).screenshot({ path: output });
    console.log(`${engine.title}: ${output}`);
  } finally {
    await browser.close();
    served.server.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
