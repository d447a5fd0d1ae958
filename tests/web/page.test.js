// The page from outside, as a user drives it in Chromium: its start-up in
// several zones and languages, each button, the error report, the hint line,
// what assistive tools read and the caption bar's boxes. node page.test.js PAGE_FOLDER
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const { chromiumOrSkip, launch, serve } = require('./browser');

const chromium = chromiumOrSkip();
const folder = path.resolve(process.argv[2] || process.env.CONVERT_TEST_PAGE_DIR || 'build/web/page');
// A build of the time library without cgmtime, for the page that must refuse it.
const libraryWithoutGmtime = process.argv[3];
let browser, served, servedUntyped;

before(async () => {
  browser = await launch(chromium);
  served = await serve(folder);
  // A server that does not know what a .wasm file is.
  servedUntyped = await serve(folder, { '.wasm': 'application/octet-stream' });
});
after(async () => {
  await browser.close();
  served.server.close();
  servedUntyped.server.close();
});

const field = (page, name) => page.getByRole('textbox', { name, exact: true });
const button = (page, name) => page.getByRole('button', { name, exact: true });
const hintLine = (page) => page.locator('[role=status] .ct-status-text');

// A page in its own context; resolves once the start-up MkTime has filled the serial.
async function open(options = {}, address = `${served.address}/ConvertTest.html`) {
  const context = await browser.newContext({
    timezoneId: 'UTC', locale: 'en-US', viewport: { width: 1024, height: 768 }, ...options,
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(address);
  page.setDefaultTimeout(10000);
  await page.waitForFunction(() => [...document.querySelectorAll('.ct-edit')].some((edit) => {
    const label = document.getElementById(edit.getAttribute('aria-labelledby'));
    return label && label.textContent === 'Delphi TDateTime' && edit.value !== '';
  }));
  return { page, context, errors };
}

// Types text into a field as the user does: focus by a click, all selected, typed over.
async function typeInto(page, name, text) {
  await field(page, name).click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type(text);
}

test('start-up values in each zone and language, over http and from the disk', async () => {
  const rows = [
    { why: 'UTC', options: { timezoneId: 'UTC' }, timet: '315577500', serial: '29221.52' },
    { why: 'New York', options: { timezoneId: 'America/New_York' }, timet: '315595500', serial: '29221.52' },
    { why: 'a comma language', options: { locale: 'de-DE' }, timet: '315577500', serial: '29221,52' },
    { why: 'from a file: address', options: {}, timet: '315577500', serial: '29221.52',
      address: `file://${folder}/ConvertTest.html` },
    { why: 'served with no type for its modules', options: {}, timet: '315577500', serial: '29221.52',
      address: `${servedUntyped.address}/ConvertTest.html` },
  ];
  for (const row of rows) {
    const { page, context, errors } = await open(row.options, row.address);
    assert.equal(await field(page, 'C Library Time_t').inputValue(), row.timet, row.why);
    assert.equal(await field(page, 'Delphi TDateTime').inputValue(), row.serial, row.why);
    // The tab's title is the application title; the form shows its caption.
    assert.equal(await page.title(), 'Converttest', row.why);
    assert.equal(await page.locator('.ct-form .ct-caption').textContent(), 'Convert Test', row.why);
    // The focus in Month, its text selected.
    assert.deepEqual(await page.evaluate(() => {
      const active = document.activeElement;
      return [active.getAttribute('aria-labelledby') && document.getElementById(
        active.getAttribute('aria-labelledby')).textContent, active.value.slice(active.selectionStart, active.selectionEnd)];
    }), ['Month', '1'], row.why);
    assert.deepEqual(errors, [], row.why);
    await context.close();
  }
});

test('each button runs its command', async () => {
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
    await button(page, row.button).click();
    for (const [name, text] of Object.entries(row.expect))
      assert.equal(await field(page, name).inputValue(), text, `${row.button}: ${name}`);
  }
  assert.equal(await page.locator('dialog').count(), 0);
  await context.close();
});

test('a bad month is reported in the dialog and kept in its field', async () => {
  const { page, context } = await open({ permissions: ['clipboard-read', 'clipboard-write'] });
  await typeInto(page, 'Month', 'abc');
  await button(page, 'MkTime').click();
  const dialog = page.getByRole('alertdialog');
  await dialog.waitFor();
  const message = "'abc' is not a valid integer value.";
  assert.equal(await dialog.locator('.ct-caption').textContent(), 'Converttest');
  assert.equal(await dialog.locator('.ct-report-text').textContent(), message.replace('abc', '\u2068abc\u2069'));
  assert.equal(await dialog.locator('.ct-stop-icon').count(), 1);
  assert.equal(await dialog.getByRole('button').count(), 1);
  // Modal: the form takes no input meanwhile.
  await field(page, 'Day').click({ force: true, timeout: 2000 }).catch(() => {});
  assert.ok(await page.evaluate(() => document.querySelector('dialog').contains(document.activeElement)));
  // Ctrl+C copies the whole message, as it was given.
  await page.keyboard.press('Control+C');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), message);
  await dialog.getByRole('button', { name: 'OK' }).click();
  await dialog.waitFor({ state: 'detached' });
  assert.equal(await field(page, 'Month').inputValue(), 'abc');
  // The focus back where it was, and the page goes on.
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'MkTime');
  await typeInto(page, 'Month', '3');
  await button(page, 'MkTime').click();
  assert.equal(await field(page, 'C Library Time_t').inputValue(), '320761500');
  await context.close();
});

test('the hint line follows the pointer', async () => {
  const { page, context } = await open();
  const form = await page.locator('.ct-form').boundingBox();
  const rows = [
    { over: 'Month', at: () => field(page, 'Month'), hint: 'Month: January (1)  to  December (12)' },
    { over: 'MkTime', at: () => button(page, 'MkTime'), hint: 'Use info above to make time_t' },
    { over: 'the read-only field', at: () => field(page, 'Wday/ Yday'),
      hint: 'Day of Week (1-7)/ Day of Year (1-366)  (read only)' },
    { over: 'a label', at: () => page.locator('.ct-label', { hasText: 'Month' }), hint: '' },
    { over: 'C Library Time_t', at: () => field(page, 'C Library Time_t'),
      hint: '"C" Library time_t: msec since Jan 1, 1970  00:00:00' },
    { over: 'the status bar', at: () => page.locator('[role=status]'), hint: '' },
    { over: 'GmTime', at: () => button(page, 'GmTime'), hint: 'Use time_t and TZ vars to calculate GM time' },
    { over: 'the free area', point: { x: form.x + form.width - 20, y: form.y + 150 }, hint: '' },
    { over: 'Day', at: () => field(page, 'Day'), hint: 'Day: 1  to  31' },
    { over: 'outside the form', point: { x: 20, y: 20 }, hint: '' },
  ];
  for (const row of rows) {
    if (row.point) await page.mouse.move(row.point.x, row.point.y);
    else await row.at().hover();
    await page.waitForFunction((hint) => document.querySelector('[role=status] .ct-status-text').textContent === hint,
      row.hint, { timeout: 2000 }).catch(() => {});
    assert.equal(await hintLine(page).textContent(), row.hint, row.over);
  }
  // No pop-up tip anywhere.
  assert.equal(await page.locator('[title]').count(), 0);
  await context.close();
});

test('a change of language takes effect at the next showing', async () => {
  const { page, context } = await open();
  await page.evaluate(() => {
    Object.defineProperty(navigator, 'language', { get: () => 'de-DE', configurable: true });
    window.dispatchEvent(new Event('languagechange'));
  });
  assert.equal(await field(page, 'Delphi TDateTime').inputValue(), '29221.52');
  await button(page, 'MkTime').click();
  assert.equal(await field(page, 'Delphi TDateTime').inputValue(), '29221,52');
  await context.close();
});

test('names and descriptions in the accessibility tree', async () => {
  const { page, context } = await open();
  const session = await context.newCDPSession(page);
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  const read = (node, key) => (node[key] && node[key].value) || '';
  const rows = [
    ['textbox', 'Month', 'Month: January (1)  to  December (12)'],
    ['textbox', 'Day', 'Day: 1  to  31'],
    ['textbox', 'Year', 'Year: 1970  to  2038'],
    ['textbox', 'Wday/ Yday', 'Day of Week (1-7)/ Day of Year (1-366)  (read only)'],
    ['textbox', 'Hour', 'Hour: 0 (midnight)  to  23'],
    ['textbox', 'Min', 'Minute: 0  to  59'],
    ['textbox', 'Sec', 'Second: 0  to  59'],
    ['textbox', 'IsDST', 'Is Daylight Savings Time: 1 Yes, 0 No, -1 Compute'],
    ['textbox', 'C Library Time_t', '"C" Library time_t: msec since Jan 1, 1970  00:00:00'],
    ['textbox', 'Delphi TDateTime', 'TDateTime equivalent to time_t'],
    ['button', 'LclTime', 'Use time_t to calculate local time'],
    ['button', 'GmTime', 'Use time_t and TZ vars to calculate GM time'],
    ['button', 'MkTime', 'Use info above to make time_t'],
  ];
  // Chromium's accessible texts collapse runs of white space, as HTML's text
  // alternative computation does: the hints' double blanks read as one.
  for (const [role, name, hint] of rows) {
    const description = hint.replace(/\s+/g, ' ');
    const found = nodes.filter((node) => !node.ignored && read(node, 'role') === role && read(node, 'name') === name);
    assert.equal(found.length, 1, `${role} ${name}`);
    assert.equal(read(found[0], 'description'), description, `${role} ${name}`);
  }
  const readOnly = nodes.find((node) => read(node, 'name') === 'Wday/ Yday' && read(node, 'role') === 'textbox');
  assert.ok(readOnly.properties.some((p) => p.name === 'readonly' && p.value.value === true));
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

test('without the time library or one of its exports the page says why in one line and does not start', async (t) => {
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
  for (const row of rows) {
    const context = await browser.newContext({ timezoneId: 'UTC' });
    const page = await context.newPage();
    await page.goto(row.address);
    const failure = page.locator('#ct-failure');
    await failure.waitFor({ state: 'visible', timeout: 10000 });
    const line = await failure.textContent();
    assert.match(line, row.line, row.why);
    assert.ok(!line.includes('\n'), `${row.why}: one line`);
    // The program never ran: no form, and the line stays the only one.
    await page.waitForTimeout(300);
    assert.equal(await page.locator('.ct-form').count(), 0, row.why);
    assert.equal(await page.locator('.ct-line').count(), 1, row.why);
    await context.close();
  }
});

test('the caption bar\'s boxes minimise, maximise and restore the form', async () => {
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
  for (const row of rows) {
    const { page, context, errors } = await open();
    const why = row.clicks.join(', ');
    const form = page.getByRole('dialog');
    const normal = await form.boundingBox();
    for (const name of row.clicks) await button(page, name).click();
    await page.waitForTimeout(100);
    const box = await form.boundingBox();
    const fieldsShown = await field(page, 'Day').isVisible();
    if (row.look === 'maximised') {
      assert.deepEqual(box, { x: 0, y: 0, width: 1024, height: 768 }, why);
      assert.ok(fieldsShown, why);
    } else if (row.look === 'minimised') {
      assert.ok(!fieldsShown, why);
      assert.equal(box.y + box.height, 768, `${why}: at the bottom of the page`);
      assert.ok(box.height < normal.height / 2, why);
    } else {
      assert.deepEqual(box, normal, why);
      assert.ok(fieldsShown, why);
    }
    assert.deepEqual(errors, [], why);
    await context.close();
  }
});

test('the close box ends the program, and the page says so and how to start it again', async () => {
  const { page, context, errors } = await open();
  await page.getByRole('button', { name: 'Close', exact: true }).click();
  const ended = page.locator('#ct-ended');
  await ended.waitFor({ state: 'visible' });
  assert.equal(await ended.textContent(), 'Convert Test has ended. Reload the page to start it again.');
  // Plain text, and nothing of the program's window left showing.
  assert.equal(await ended.locator('*').count(), 0);
  assert.equal(await page.locator('.ct-form:visible').count(), 0);
  // As the line says: a reload starts it again.
  await page.reload();
  await page.waitForFunction(() => [...document.querySelectorAll('.ct-edit')].some((edit) => edit.value === '29221.52'));
  assert.equal(await page.locator('#ct-ended').count(), 0);
  assert.deepEqual(errors, []);
  await context.close();
});
