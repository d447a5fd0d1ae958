// What the page's tests, the window tests' runner and the benchmark share:
// the system's browsers, Chromium and Firefox driven by puppeteer-core
// (Chromium over its DevTools protocol, Firefox over WebDriver BiDi) and
// WebKit (WebKitGTK's MiniBrowser) by its WebDriver behind the same calls
// (webdriver.js), one launcher for the three, and a server for a folder on
// 127.0.0.1 (a page's module is fetched, which a file: address forbids).
//
// The engine is named by the caller, else by CONVERT_TEST_BROWSER (chromium,
// the default, firefox or webkit); CONVERT_TEST_CHROMIUM, CONVERT_TEST_FIREFOX,
// CONVERT_TEST_WEBKIT_DRIVER and CONVERT_TEST_MINIBROWSER name other
// executables.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const webdriver = require('./webdriver');

// MiniBrowser lies in WebKitGTK's folder of the machine's multiarch library folder.
function miniBrowser() {
  if (process.env.CONVERT_TEST_MINIBROWSER) return process.env.CONVERT_TEST_MINIBROWSER;
  for (const lib of fs.existsSync('/usr/lib') ? fs.readdirSync('/usr/lib') : []) {
    const found = path.join('/usr/lib', lib, 'webkit2gtk-4.1', 'MiniBrowser');
    if (fs.existsSync(found)) return found;
  }
  return '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
}

const kSkipped = 77;

const kEngines = {
  chromium: {
    name: 'chromium',
    title: 'Chromium',
    executable: process.env.CONVERT_TEST_CHROMIUM || '/usr/bin/chromium',
    browser: 'chrome',
    protocol: 'cdp',
  },
  firefox: {
    name: 'firefox',
    title: 'Firefox',
    executable: process.env.CONVERT_TEST_FIREFOX || '/usr/bin/firefox-esr',
    browser: 'firefox',
    protocol: 'webDriverBiDi',
  },
  webkit: {
    name: 'webkit',
    title: 'WebKit',
    executable: process.env.CONVERT_TEST_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver',
    browserExecutable: miniBrowser(),
    xvfb: '/usr/bin/Xvfb',
  },
};
const kEngineNames = Object.keys(kEngines);

// The engine of that name with puppeteer, or { reason } when it cannot be had.
function findEngine(name = process.env.CONVERT_TEST_BROWSER || 'chromium') {
  const engine = kEngines[name];
  if (!engine) return { reason: `no such browser engine: ${name} (${kEngineNames.join(', ')})` };
  if (engine.name === 'webkit') {
    if (!fs.existsSync(engine.executable))
      return { reason: `no WebKitWebDriver (Debian's webkit2gtk-driver) at ${engine.executable}` };
    if (!fs.existsSync(engine.browserExecutable)) return { reason: `no MiniBrowser at ${engine.browserExecutable}` };
    if (!fs.existsSync(engine.xvfb)) return { reason: `no Xvfb at ${engine.xvfb} for WebKit's display` };
    return { engine };
  }
  if (!fs.existsSync(engine.executable)) return { reason: `no ${engine.title} at ${engine.executable}` };
  let puppeteer;
  try {
    puppeteer = require('puppeteer-core');
  } catch (error) {
    return { reason: 'puppeteer-core is not installed (npm ci)' };
  }
  return { engine: { ...engine, puppeteer } };
}

// Ends the process as skipped, saying why in one line, when the engine
// cannot be driven here.
function engineOrSkip(name) {
  const found = findEngine(name);
  if (!found.engine) {
    console.log(`Skipped: ${found.reason}`);
    process.exit(kSkipped);
  }
  return found.engine;
}

// The engine's browser, headless, its language locale (what navigator.language
// says, and with it the page's decimal separator: a browser has one for all
// its pages). scrollBars: the pages' scroll bars take their room, as a
// user's do, rather than being hidden (Chromium) or laid over the content
// (Firefox's GTK default).
async function launch(engine, { locale = 'en-US', scrollBars = false } = {}) {
  if (engine.name === 'webkit') return webdriver.launch(engine, { locale, scrollBars });
  const options = {
    browser: engine.browser,
    protocol: engine.protocol,
    executablePath: engine.executable,
    headless: true,
    defaultViewport: null,
  };
  if (engine.name === 'chromium') {
    options.args = ['--no-sandbox', `--lang=${locale}`, `--accept-lang=${locale}`, '--window-size=1024,768'];
    if (scrollBars) options.ignoreDefaultArgs = ['--hide-scrollbars'];
  } else {
    options.args = ['--width=1024', '--height=768'];
    options.extraPrefsFirefox = {
      'intl.accept_languages': locale,
      'intl.locale.requested': locale,
      // navigator.clipboard's readText and writeText without the paste
      // prompt and the user activation a page is otherwise asked for, as
      // Chromium's clipboard permissions grant them.
      'dom.events.testing.asyncClipboard': true,
      'widget.gtk.overlay-scrollbars.enabled': !scrollBars,
    };
  }
  const browser = await engine.puppeteer.launch(options);
  browser.engine = engine;
  return browser;
}

// A new tab in a context of its own: its viewport, its time zone and, where
// clipboard is set, the page at origin may read and write the clipboard
// (WebKit's pages always may).
async function newTab(browser, { timezone = 'UTC', viewport = { width: 1024, height: 768 }, clipboard } = {}) {
  if (browser.engine.name === 'webkit') {
    const context = await browser.createBrowserContext({ timezone });
    const page = await context.newPage();
    await page.setViewport(viewport);
    return { page, context };
  }
  const context = await browser.createBrowserContext();
  if (clipboard && browser.engine.name === 'chromium')
    await context.overridePermissions(clipboard, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await context.newPage();
  await page.setViewport(viewport);
  await page.emulateTimezone(timezone);
  return { page, context };
}

// Presses a key or a chord as Playwright names them ("Control+A", "Shift+Tab").
async function press(page, chord) {
  const keys = chord.split('+');
  const key = keys.pop();
  for (const modifier of keys) await page.keyboard.down(modifier);
  try {
    await page.keyboard.press(key);
  } finally {
    for (const modifier of keys.reverse()) await page.keyboard.up(modifier);
  }
}

// What a screen reader gets of element: { role, name, description,
// readOnly, ignored }. Chromium: its accessibility tree, through its DevTools
// protocol. Firefox: WebDriver BiDi has no accessibility tree to read, only
// a search by accessible name and role that Firefox's accessibility engine
// answers; so the name is the DOM's (aria-labelledby, aria-label, a button's
// text, its blanks flattened) and holds only when that search under it finds
// this element (else it is '' and ignored is true), the
// description and the read-only state are the DOM's (aria-description,
// readonly), and role is null. WebKit: the role and name its accessibility
// gives WebDriver's Get Computed Role and Label (ignored where it gives no
// role), the description and read-only state the DOM's, as for Firefox.
async function accessible(page, element) {
  if (page.browser().engine.name === 'webkit') {
    const [role, name] = [await element.computed('computedrole'), await element.computed('computedlabel')];
    const dom = await element.evaluate((node) => ({ description: node.getAttribute('aria-description') || '', readOnly: !!node.readOnly }));
    return { role, name, ...dom, ignored: role === '' };
  }
  if (page.browser().engine.name === 'chromium') {
    const cdp = await page.createCDPSession();
    try {
      const backendNodeId = await element.backendNodeId();
      const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { backendNodeId, fetchRelatives: false });
      const node = nodes.find((each) => each.backendDOMNodeId === backendNodeId) || nodes[0] || {};
      const text = (property) => (property && typeof property.value === 'string' ? property.value : '');
      const readOnly = (node.properties || []).some((p) => p.name === 'readonly' && p.value.value === true);
      return { role: text(node.role), name: text(node.name), description: text(node.description), readOnly,
        ignored: !!node.ignored };
    } finally {
      await cdp.detach();
    }
  }
  const dom = await element.evaluate((node) => {
    const ids = (node.getAttribute('aria-labelledby') || '').split(/\s+/).filter(Boolean);
    const named = ids.map((id) => document.getElementById(id)).filter(Boolean);
    const name = named.length ? named.map((label) => label.textContent).join(' ')
      : node.getAttribute('aria-label') || (node.tagName === 'BUTTON' ? node.textContent : '');
    // Runs of white space as one, as the text alternative computation gives them.
    return { name: name.replace(/\s+/g, ' ').trim(), description: node.getAttribute('aria-description') || '', readOnly: !!node.readOnly };
  });
  let confirmed = false;
  if (dom.name !== '') {
    const quote = dom.name.includes('"') ? "'" : '"';
    for (const found of await page.$$(`::-p-aria([name=${quote}${dom.name}${quote}])`)) {
      if (await found.evaluate((node, wanted) => node === wanted, element)) confirmed = true;
      await found.dispose();
    }
  }
  return { role: null, name: confirmed ? dom.name : '', description: dom.description, readOnly: dom.readOnly,
    ignored: dom.name !== '' && !confirmed };
}

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png' };

// Serves folder; resolves to the server and its address. types: content
// types by extension that stand in for the usual ones. head: script text
// put first in each HTML page's head, run before the page's own.
function serve(folder, types = {}, head = '') {
  const server = http.createServer((request, response) => {
    const name = path.join(folder, path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)));
    if (!name.startsWith(folder) || !fs.existsSync(name) || fs.statSync(name).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    const type = types[path.extname(name)] || kTypes[path.extname(name)] || 'application/octet-stream';
    response.writeHead(200, { 'Content-Type': type });
    if (head && path.extname(name) === '.html') {
      response.end(fs.readFileSync(name, 'utf8').replace(/<head>/i, (tag) => `${tag}<script>${head}</script>`));
      return;
    }
    fs.createReadStream(name).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, address: `http://127.0.0.1:${server.address().port}` }));
  });
}

module.exports = { accessible, findEngine, engineOrSkip, kEngineNames, launch, newTab, press, serve, kSkipped };
