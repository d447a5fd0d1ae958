// The page from outside, as a user drives it, in one browser engine: its
// start-up in several zones and languages, each button, the error report,
// the hint line, the tab order, what assistive tools read, the page without
// its time library and the ended page. The same cases for every engine:
//   node page.test.js ENGINE PAGE_FOLDER [LIBRARY_WITHOUT_GMTIME]
// ENGINE is chromium or firefox (tests/web/browser.js). The controls' names,
// hints and tab order come from the design, as the build writes it in
// CONVERT_TEST_DESIGN (main_form_design.json, tests/web/CMakeLists.txt).
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const { accessible, engineOrSkip, launch, newTab, press, serve } = require('./browser');

const engine = engineOrSkip(process.argv[2]);
const folder = path.resolve(process.argv[3] || process.env.CONVERT_TEST_PAGE_DIR || 'build/web/page');
// A build of the time library without cgmtime, for the page that must refuse it.
const libraryWithoutGmtime = process.argv[4];
// The fields and buttons as the design makes them: the role assistive tools
// give each kind, the name they read, the hint, the place in the tab order.
const design = JSON.parse(fs.readFileSync(process.env.CONVERT_TEST_DESIGN ||
  path.join(folder, '..', 'tests', 'web', 'main_form_design.json'), 'utf8'));
const roles = { TEdit: 'textbox', TBitBtn: 'button' };
const controls = design.named.map((row) => ({ ...row, role: roles[row.kind] }));
const hintOf = (name) => {
  const found = controls.filter((control) => control.name === name);
  assert.equal(found.length, 1, `one control of the design named ${name}`);
  return found[0].description;
};
// The names in tab order; a control with no place in it is no stop.
const tabOrder = controls.filter((control) => control.tabOrder >= 0)
  .sort((a, b) => a.tabOrder - b.tabOrder).map((control) => control.name);
const kTimeout = 10000;
const kViewport = { width: 1024, height: 768 };
// A browser has one language for all its pages: one browser a language.
const browsers = new Map();
let served, servedUntyped;

async function browserFor(locale) {
  if (!browsers.has(locale)) browsers.set(locale, launch(engine, { locale }));
  return browsers.get(locale);
}

before(async () => {
  served = await serve(folder);
  // A server that does not know what a .wasm file is.
  servedUntyped = await serve(folder, { '.wasm': 'application/octet-stream' });
});
after(async () => {
  for (const browser of browsers.values()) await (await browser).close();
  served.server.close();
  servedUntyped.server.close();
});

// The page's controls as assistive tools find them: by the role and name the
// engine's accessibility gives them.
const aria = (role, name) => `::-p-aria([name="${name}"][role="${role}"])`;
async function only(page, selector) {
  const found = await page.$$(selector);
  assert.equal(found.length, 1, `one element for ${selector}`);
  return found[0];
}
const field = (page, name) => only(page, aria('textbox', name));
const button = (page, name) => only(page, aria('button', name));
const valueOf = async (page, name) => (await field(page, name)).evaluate((input) => input.value);
const hintLine = (page) => page.$eval('[role=status] .ct-status-text', (node) => node.textContent);
const dialogOpen = (page) => page.evaluate(() => document.querySelector('dialog') !== null);

// A page in its own context; resolves once the start-up MkTime has filled the serial.
async function open({ timezone = 'UTC', locale = 'en-US', clipboard = false, viewport = kViewport } = {},
  address = `${served.address}/ConvertTest.html`) {
  const browser = await browserFor(locale);
  const { page, context } = await newTab(browser,
    { timezone, viewport, clipboard: clipboard ? served.address : undefined });
  page.setDefaultTimeout(kTimeout);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(address);
  await page.waitForFunction(() => [...document.querySelectorAll('.ct-edit')].some((edit) => {
    const label = document.getElementById(edit.getAttribute('aria-labelledby'));
    return label && label.textContent === 'Delphi TDateTime' && edit.value !== '';
  }), { timeout: kTimeout });
  return { page, context, errors };
}

// Types text into a field as the user does: focus by a click, all selected, typed over.
async function typeInto(page, name, text) {
  await (await field(page, name)).click();
  await press(page, 'Control+A');
  await page.keyboard.type(text);
}

// The focused control's accessible name as the page gives it (its label's
// text, or a button's own), and the text selected in it.
const focusNow = (page) => page.evaluate(() => {
  const active = document.activeElement;
  const label = active.getAttribute('aria-labelledby');
  const name = label ? document.getElementById(label).textContent : active.textContent;
  const selected = active.tagName === 'INPUT' ? active.value.slice(active.selectionStart, active.selectionEnd) : null;
  return [name, selected];
});

test(`${engine.title}: start-up values in each zone and language, over http and from the disk`, async () => {
  const settings = [
    { why: 'UTC', options: { timezone: 'UTC' }, timet: '315577500', serial: '29221.52' },
    { why: 'New York', options: { timezone: 'America/New_York' }, timet: '315595500', serial: '29221.52' },
    { why: 'a comma language', options: { locale: 'de-DE' }, timet: '315577500', serial: '29221,52' },
  ];
  // Each served and from a file: address, where the page loads its modules as scripts.
  const rows = settings.flatMap((setting) => [
    { ...setting, why: `${setting.why}, served` },
    { ...setting, why: `${setting.why}, from the disk`, address: `file://${folder}/ConvertTest.html` },
  ]).concat([
    { why: 'served with no type for its modules', options: {}, timet: '315577500', serial: '29221.52',
      address: `${servedUntyped.address}/ConvertTest.html` },
    { why: 'a window of 700 by 450', options: { viewport: { width: 700, height: 450 } }, timet: '315577500',
      serial: '29221.52' },
  ]);
  for (const row of rows) {
    const { page, context, errors } = await open(row.options, row.address);
    assert.equal(await valueOf(page, 'C Library Time_t'), row.timet, row.why);
    assert.equal(await valueOf(page, 'Delphi TDateTime'), row.serial, row.why);
    // The tab's title is the application title; the form shows its caption.
    assert.equal(await page.title(), 'Converttest', row.why);
    assert.equal(await page.$eval('.ct-form .ct-caption', (node) => node.textContent), 'Convert Test', row.why);
    // The focus in Month, its text selected.
    assert.deepEqual(await focusNow(page), ['Month', '1'], row.why);
    // The form within the viewport, whole.
    const box = await (await page.$('.ct-form')).boundingBox();
    const viewport = row.options.viewport || kViewport;
    assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width && box.y + box.height <= viewport.height,
      `${row.why}: form at ${JSON.stringify(box)}`);
    assert.deepEqual(errors, [], row.why);
    await context.close();
  }
});

test(`${engine.title}: each button runs its command`, async () => {
  const rows = [
    { button: 'LclTime', fields: { 'C Library Time_t': '86400' },
      expect: { Year: '1970', Month: '1', Day: '2', Hour: '0', 'Wday/ Yday': '6/ 2' } },
    { button: 'GmTime', fields: { 'C Library Time_t': '$7FFFFFFF' },
      expect: { Year: '2038', Month: '1', Day: '19', Hour: '3', Min: '14', Sec: '7' } },
    { button: 'MkTime', fields: { Year: '2000', Month: '2', Day: '29', Hour: '0', Min: '0', Sec: '0' },
      expect: { 'C Library Time_t': '951782400', 'Delphi TDateTime': '36585.00' } },
  ];
  const { page, context } = await open();
  for (const row of rows) {
    for (const [name, text] of Object.entries(row.fields)) await typeInto(page, name, text);
    await (await button(page, row.button)).click();
    for (const [name, text] of Object.entries(row.expect))
      assert.equal(await valueOf(page, name), text, `${row.button}: ${name}`);
  }
  assert.equal(await dialogOpen(page), false);
  await context.close();
});

test(`${engine.title}: a bad month is reported in the dialog and kept in its field`, async () => {
  const { page, context } = await open({ clipboard: true });
  await typeInto(page, 'Month', 'abc');
  // Day's field, held for while the dialog makes the form inert (out of
  // the accessibility tree).
  const dayField = await field(page, 'Day');
  const day = await dayField.boundingBox();
  await (await button(page, 'MkTime')).click();
  const dialog = await page.waitForSelector(aria('alertdialog', 'Converttest'));
  const message = "'abc' is not a valid integer value.";
  assert.equal(await dialog.$eval('.ct-caption', (node) => node.textContent), 'Converttest');
  assert.equal(await dialog.$eval('.ct-report-text', (node) => node.textContent),
    message.replace('abc', '\u2068abc\u2069'));
  assert.equal((await dialog.$$('.ct-stop-icon')).length, 1);
  assert.equal((await dialog.$$('button')).length, 1);
  // The OK button has the focus.
  assert.deepEqual(await focusNow(page), ['OK', null]);
  // Modal: a click on the form reaches none of it meanwhile, and typing goes nowhere.
  await page.mouse.click(day.x + day.width / 2, day.y + day.height / 2);
  assert.ok(await page.evaluate(() => document.querySelector('dialog').contains(document.activeElement)));
  await page.keyboard.type('7');
  assert.equal(await dayField.evaluate((input) => input.value), '1');
  // Ctrl+C copies the whole message, as it was given.
  await press(page, 'Control+C');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), message);
  await (await only(page, aria('button', 'OK'))).click();
  await page.waitForFunction(() => document.querySelector('dialog') === null);
  assert.equal(await valueOf(page, 'Month'), 'abc');
  // The focus back where it was, and the page goes on.
  assert.deepEqual(await focusNow(page), ['MkTime', null]);
  await typeInto(page, 'Month', '3');
  await (await button(page, 'MkTime')).click();
  assert.equal(await valueOf(page, 'C Library Time_t'), '320761500');
  await context.close();
});

test(`${engine.title}: the hint line follows the pointer`, async () => {
  const { page, context } = await open();
  const form = await (await page.$('.ct-form')).boundingBox();
  const centre = async (handle) => {
    const box = await handle.boundingBox();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  };
  const rows = [
    { over: 'Month', at: () => field(page, 'Month'), hint: hintOf('Month') },
    { over: 'MkTime', at: () => button(page, 'MkTime'), hint: hintOf('MkTime') },
    { over: 'the read-only field', at: () => field(page, 'Wday/ Yday'), hint: hintOf('Wday/ Yday') },
    { over: 'a label', at: () => page.$('.ct-label'), hint: '' },
    { over: 'C Library Time_t', at: () => field(page, 'C Library Time_t'), hint: hintOf('C Library Time_t') },
    { over: 'the status bar', at: () => page.$('[role=status]'), hint: '' },
    { over: 'GmTime', at: () => button(page, 'GmTime'), hint: hintOf('GmTime') },
    { over: 'the free area', point: { x: form.x + form.width - 20, y: form.y + 150 }, hint: '' },
    { over: 'Day', at: () => field(page, 'Day'), hint: hintOf('Day') },
    { over: 'outside the form', point: { x: 20, y: 20 }, hint: '' },
  ];
  for (const row of rows) {
    const point = row.point || await centre(await row.at());
    await page.mouse.move(point.x, point.y);
    await page.waitForFunction((hint) => document.querySelector('[role=status] .ct-status-text').textContent === hint,
      { timeout: 2000 }, row.hint).catch(() => {});
    assert.equal(await hintLine(page), row.hint, row.over);
  }
  // No pop-up tip anywhere.
  assert.equal((await page.$$('[title]')).length, 0);
  await context.close();
});

test(`${engine.title}: Tab and Shift+Tab go through the tab stops in the designed order and wrap`, async () => {
  const rows = [
    { key: 'Tab', expect: [...tabOrder.slice(1), tabOrder[0]] },
    { key: 'Shift+Tab', expect: [...tabOrder.slice(1).reverse(), tabOrder[0]] },
  ];
  const { page, context } = await open();
  for (const row of rows) {
    // From the start-up focus, the first stop.
    assert.deepEqual((await focusNow(page))[0], tabOrder[0], row.key);
    const visited = [];
    for (let i = 0; i < row.expect.length; ++i) {
      await press(page, row.key);
      const [name, selected] = await focusNow(page);
      visited.push(name);
      // A field reached by the keyboard has its whole text selected.
      if (selected !== null) {
        assert.equal(selected, await page.evaluate(() => document.activeElement.value), `${row.key} to ${name}`);
      }
    }
    assert.deepEqual(visited, row.expect, row.key);
  }
  await context.close();
});

test(`${engine.title}: the decimal symbol at start-up from the page's table, from the browser where the table has none,`
  + ' and the browser\'s own where the two differ', async () => {
  // A browser whose number format writes a comma whatever the language.
  const commaBrowser = `(() => {
    const Original = Intl.NumberFormat;
    Intl.NumberFormat = function (locales, options) {
      const format = new Original(locales, options);
      const parts = format.formatToParts.bind(format);
      format.formatToParts = (number) => parts(number).map((part) => (part.type === 'decimal' ? { ...part, value: ',' } : part));
      return format;
    };
  })();`;
  // Basque: a language the table leaves to the browser.
  const basque = "Object.defineProperty(navigator, 'language', { get: () => 'eu', configurable: true });";
  const rows = [
    { why: 'a language of the table: its symbol at start-up, the browser\'s once the form is shown', head: commaBrowser,
      atStart: '29221.52', afterMkTime: '29221,52' },
    { why: 'a language the table leaves to the browser', head: commaBrowser + basque, atStart: '29221,52',
      afterMkTime: '29221,52' },
  ];
  for (const row of rows) {
    const server = await serve(folder, {}, row.head);
    try {
      const { page, context, errors } = await open({}, `${server.address}/ConvertTest.html`);
      assert.equal(await valueOf(page, 'Delphi TDateTime'), row.atStart, row.why);
      // The browser is asked once the form has had its first frame.
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
      await (await button(page, 'MkTime')).click();
      await page.waitForFunction((serial) => [...document.querySelectorAll('.ct-edit')].some((edit) => edit.value === serial),
        {}, row.afterMkTime);
      assert.equal(await valueOf(page, 'Delphi TDateTime'), row.afterMkTime, row.why);
      assert.deepEqual(errors, [], row.why);
      await context.close();
    } finally {
      server.server.close();
    }
  }
});

test(`${engine.title}: a change of language takes effect at the next showing`, async () => {
  const { page, context } = await open();
  await page.evaluate(() => {
    Object.defineProperty(navigator, 'language', { get: () => 'de-DE', configurable: true });
    window.dispatchEvent(new Event('languagechange'));
  });
  assert.equal(await valueOf(page, 'Delphi TDateTime'), '29221.52');
  await (await button(page, 'MkTime')).click();
  assert.equal(await valueOf(page, 'Delphi TDateTime'), '29221,52');
  await context.close();
});

test(`${engine.title}: names and descriptions for assistive tools`, async () => {
  const { page, context } = await open();
  assert.ok(controls.length > 0, 'the design names its controls');
  for (const { role, name, description: hint, readOnly } of controls) {
    // Found by that role and name in the engine's own accessibility, once.
    const element = await only(page, aria(role, name));
    const read = await accessible(page, element);
    assert.equal(read.name, name, `${role} ${name}`);
    // Chromium's accessible texts collapse runs of white space, as HTML's
    // text alternative computation does: the hints' double blanks read as
    // one. Firefox's description comes from the DOM, as the page wrote it.
    const description = engine.name === 'chromium' ? hint.replace(/\s+/g, ' ') : hint;
    assert.equal(read.description, description, `${role} ${name}`);
    assert.equal(read.readOnly, readOnly, `${role} ${name}: read-only`);
  }
  await context.close();
});

// A copy of the page's folder with the time library replaced (by the module
// at library, made into Quilvex.js as the build does) or taken away (null).
function pageWithLibrary(library) {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'convert-test-page-'));
  for (const name of fs.readdirSync(folder)) {
    if (!name.startsWith('Quilvex.')) fs.copyFileSync(path.join(folder, name), path.join(copy, name));
  }
  if (library) {
    fs.copyFileSync(library, path.join(copy, 'Quilvex.wasm'));
    // Its script, made as the build makes it.
    execFileSync(process.env.CONVERT_TEST_CMAKE || 'cmake', [`-DMODULE=${library}`, '-DVARIABLE=globalThis.quilvexWasm',
      `-DOUTPUT=${path.join(copy, 'Quilvex.js')}`, '-P', path.join(__dirname, '../../cmake/EmbedModule.cmake')]);
  }
  return copy;
}

test(`${engine.title}: without the time library or one of its exports the page says why in one line and does not start`,
  async (t) => {
    const missing = pageWithLibrary(null);
    const stub = libraryWithoutGmtime ? pageWithLibrary(libraryWithoutGmtime) : null;
    const servedMissing = await serve(missing);
    const servedStub = stub ? await serve(stub) : null;
    t.after(() => {
      servedMissing.server.close();
      if (servedStub) servedStub.server.close();
      for (const copy of [missing, stub]) if (copy) fs.rmSync(copy, { recursive: true, force: true });
    });
    const cannotLoad = /^The time library Quilvex\.wasm cannot be loaded/;
    const rows = [
      { why: 'no library, served', address: `${servedMissing.address}/ConvertTest.html`, line: cannotLoad },
      { why: 'no library, from the disk', address: `file://${missing}/ConvertTest.html`, line: cannotLoad },
    ];
    if (stub) {
      const lacking = /^The time library Quilvex\.wasm does not export cgmtime$/;
      rows.push({ why: 'no cgmtime, served', address: `${servedStub.address}/ConvertTest.html`, line: lacking },
        { why: 'no cgmtime, from the disk', address: `file://${stub}/ConvertTest.html`, line: lacking });
    } else {
      t.diagnostic('no library without cgmtime given: that case is not run');
    }
    const browser = await browserFor('en-US');
    for (const row of rows) {
      const { page, context } = await newTab(browser);
      await page.goto(row.address);
      const failure = await page.waitForSelector('#ct-failure', { visible: true, timeout: kTimeout });
      const line = await failure.evaluate((node) => node.textContent);
      assert.match(line, row.line, row.why);
      assert.ok(!line.includes('\n'), `${row.why}: one line`);
      // The program never ran: no form, and the line stays the only one.
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.equal((await page.$$('.ct-form')).length, 0, row.why);
      assert.equal((await page.$$('.ct-line')).length, 1, row.why);
      await context.close();
    }
  });

test(`${engine.title}: the caption bar's boxes minimise, maximise and restore the form`, async () => {
  // Minimised, either box restores (to maximised if it was); maximised, Maximise restores.
  const rows = [
    { clicks: ['Maximise'], look: 'maximised' },
    { clicks: ['Maximise', 'Maximise'], look: 'normal' },
    { clicks: ['Minimise'], look: 'minimised' },
    { clicks: ['Minimise', 'Minimise'], look: 'normal' },
    { clicks: ['Minimise', 'Maximise'], look: 'normal' },
    { clicks: ['Maximise', 'Minimise'], look: 'minimised' },
    { clicks: ['Maximise', 'Minimise', 'Maximise'], look: 'maximised' },
    { clicks: ['Maximise', 'Minimise', 'Minimise'], look: 'maximised' },
  ];
  const formBox = async (page) => (await page.$('.ct-form')).boundingBox();
  // Whether the form's fields are shown (a minimised form shows its caption bar only).
  const fieldsShown = (page) => page.evaluate(() =>
    [...document.querySelectorAll('.ct-edit')].every((edit) => edit.checkVisibility()));
  for (const row of rows) {
    const { page, context, errors } = await open();
    const why = row.clicks.join(', ');
    const normal = await formBox(page);
    // The page's own area, without the scroll bars an engine may keep.
    const [width, height] = await page.evaluate(() =>
      [document.documentElement.clientWidth, document.documentElement.clientHeight]);
    for (const name of row.clicks) await (await button(page, name)).click();
    await new Promise((resolve) => setTimeout(resolve, 100));
    const box = await formBox(page);
    const shown = await fieldsShown(page);
    if (row.look === 'maximised') {
      assert.deepEqual(box, { x: 0, y: 0, width, height }, why);
      assert.ok(shown, why);
    } else if (row.look === 'minimised') {
      assert.ok(!shown, why);
      assert.equal(box.y + box.height, height, `${why}: at the bottom of the page`);
      assert.ok(box.height < normal.height / 2, why);
    } else {
      assert.deepEqual(box, normal, why);
      assert.ok(shown, why);
    }
    assert.deepEqual(errors, [], why);
    await context.close();
  }
});

test(`${engine.title}: the close box ends the program, and the page says so and how to start it again`, async () => {
  const { page, context, errors } = await open();
  await (await button(page, 'Close')).click();
  const ended = await page.waitForSelector('#ct-ended', { visible: true });
  assert.equal(await ended.evaluate((node) => node.textContent),
    'Convert Test has ended. Reload the page to start it again.');
  // Plain text, and nothing of the program's window left showing.
  assert.equal(await ended.evaluate((node) => node.children.length), 0);
  assert.equal(await page.evaluate(() => [...document.querySelectorAll('.ct-form')]
    .filter((form) => form.checkVisibility()).length), 0);
  // As the line says: a reload starts it again.
  await page.reload();
  await page.waitForFunction(() => [...document.querySelectorAll('.ct-edit')].some((edit) => edit.value === '29221.52'));
  assert.equal((await page.$$('#ct-ended')).length, 0);
  assert.deepEqual(errors, []);
  await context.close();
});
