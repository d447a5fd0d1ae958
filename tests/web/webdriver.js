// WebKit for the page's tests, the window tests' runner and the benchmark:
// WebKitGTK's WebDriver (WebKitWebDriver, classic W3C WebDriver over HTTP)
// driving its MiniBrowser on a display of its own (Xvfb), behind the few
// calls of puppeteer-core's browser, page and element that the shared code
// makes, so that one set of tests drives all three engines.
//
// What classic WebDriver gives no way to do is done by the nearest means:
// - A browser's time zone and language are its process's (TZ, LANG): one
//   WebKitWebDriver a language and zone, started when first asked for.
// - There is no script run before a page's own, and no console or error
//   events: the page's uncaught errors are gathered by a listener put in as
//   soon as it has loaded, handed over with each call into the page.
// - Key chords are WebDriver's key actions, the modifier held from one
//   action to the next; the clipboard is the display's, which the browser
//   lets the page read.
// - What assistive tools read comes from WebKit's accessibility through
//   WebDriver's Get Computed Role and Get Computed Label; the description
//   and the read-only state are the DOM's.
// - A screenshot is the whole viewport's, taken once the page's latest
//   change has been painted; a clip of it is cut here.
// - Scroll bars take their room where asked, as GTK's settings say
//   (gtk-overlay-scrolling, in a settings folder of the browser's own).
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const kElement = 'element-6066-11e4-a52e-4f735466cecf';
// puppeteer-core's names of the keys the tests press, as WebDriver codes them.
const kKeys = {
  Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A', Escape: '\uE00C',
  Backspace: '\uE003', Delete: '\uE017', Insert: '\uE016', Home: '\uE011', End: '\uE010', Space: ' ',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015', Meta: '\uE03D',
  PageUp: '\uE00E', PageDown: '\uE00F',
};
const keyCode = (key) => kKeys[key] || (key.length === 1 ? key : null);

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The displays and drivers started, ended with this process however it ends.
const children = new Set();
function started(child) {
  children.add(child);
  child.on('exit', () => children.delete(child));
  return child;
}
process.on('exit', () => {
  for (const child of children) child.kill('SIGTERM');
});

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// A display for the browsers: Xvfb, which says its number once it is ready.
// It never resets (see start_xvfb in scripts/test-lib.sh): a reset, when the
// last client leaves, drops a browser that is just connecting.
function startDisplay(xvfb) {
  return new Promise((resolve, reject) => {
    const child = started(spawn(xvfb, ['-displayfd', '1', '-screen', '0', '1600x1200x24', '-nolisten', 'tcp', '-noreset'],
      { stdio: ['ignore', 'pipe', 'ignore'] }));
    let said = '';
    child.on('error', reject);
    child.on('exit', (code) => reject(new Error(`Xvfb ended (${code}) before its display was ready`)));
    child.stdout.on('data', (data) => {
      said += data;
      if (said.includes('\n')) resolve({ child, display: `:${said.trim()}` });
    });
  });
}

// A folder of GTK's settings for the browsers: scroll bars laid over the
// content or beside it, taking their room.
function gtkSettings(scrollBars) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'convert-test-webkit-'));
  fs.mkdirSync(path.join(folder, 'gtk-3.0'));
  fs.writeFileSync(path.join(folder, 'gtk-3.0', 'settings.ini'), `[Settings]\ngtk-overlay-scrolling = ${!scrollBars}\n`);
  return folder;
}

// The language's name in a process's locale: de-DE as de_DE.UTF-8.
const posixLocale = (locale) => `${locale.replace('-', '_')}.UTF-8`;

class Driver {
  static async start(executable, environment) {
    const port = await freePort();
    const child = started(spawn(executable, [`--port=${port}`],
      { env: environment, stdio: ['ignore', 'ignore', 'pipe'] }));
    // GTK's warning that the machine has no such locale, which does not keep
    // the pages from having that language, is left out of what it says.
    let held = '';
    child.stderr.on('data', (data) => {
      const lines = (held + data).split('\n');
      held = lines.pop();
      for (const line of lines)
        if (!/Locale not supported by C library|Using the fallback 'C' locale|^\s*$/.test(line)) process.stderr.write(`${line}\n`);
    });
    const driver = new Driver(child, `http://127.0.0.1:${port}`);
    for (let waited = 0; ; waited += 50) {
      try {
        if ((await driver.call('GET', '/status')).ready) return driver;
      } catch (error) {
        if (waited > 10000 || child.exitCode !== null) throw new Error(`WebKitWebDriver did not start: ${error.message}`);
      }
      await sleep(50);
    }
  }

  constructor(child, address) {
    this.child = child;
    this.address = address;
    this.session = null;
  }

  async call(method, where, body) {
    const response = await fetch(this.address + where, {
      method,
      headers: { 'Content-Type': 'application/json; charset=utf-8' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    const value = answer.value;
    if (value && typeof value === 'object' && typeof value.error === 'string')
      throw new Error(`WebDriver ${method} ${where}: ${value.error}${value.message ? `: ${value.message}` : ''}`);
    return value;
  }

  async stop() {
    if (this.session) {
      const { sessionId } = await this.session.catch(() => ({}));
      if (sessionId) await this.call('DELETE', `/session/${sessionId}`).catch(() => {});
    }
    if (this.child.exitCode === null) this.child.kill('SIGTERM');
  }
}

// A value for the page: element handles as WebDriver's references.
const toWire = (value) => (value instanceof Element ? { [kElement]: value.id } : value);
function fromWire(session, value) {
  if (Array.isArray(value)) return value.map((each) => fromWire(session, each));
  if (value && typeof value === 'object') {
    if (typeof value[kElement] === 'string') return new Element(session, value[kElement]);
    return Object.fromEntries(Object.entries(value).map(([key, each]) => [key, fromWire(session, each)]));
  }
  return value;
}

// The page's side of each call: the function run with its arguments (each
// one of the call's own, where WebKit makes references into elements), its
// result or failure handed back with the uncaught errors gathered since.
const kCallScript = `
  const source = arguments[0], args = [...arguments].slice(1, -1), done = arguments[arguments.length - 1];
  if (!window.__ctErrors) {
    window.__ctErrors = [];
    window.addEventListener('error', (event) => window.__ctErrors.push(event.message.replace(/^Uncaught /, '')));
    window.addEventListener('unhandledrejection', (event) => window.__ctErrors.push(String(event.reason)));
  }
  const drain = () => window.__ctErrors.splice(0);
  let run;
  try {
    run = Promise.resolve((0, eval)('(' + source + ')').apply(null, args));
  } catch (error) {
    run = Promise.reject(error);
  }
  run.then((value) => done({ value, errors: drain() }),
    (error) => done({ failure: String(error && error.message !== undefined ? error.message : error), errors: drain() }));`;

class Element {
  constructor(session, id) {
    this.session = session;
    this.id = id;
  }

  evaluate(fn, ...args) { return this.session.evaluate(fn, this, ...args); }

  async $$(selector) { return this.session.query(selector, this); }
  async $(selector) { return (await this.$$(selector))[0] || null; }
  async $eval(selector, fn, ...args) {
    const found = await this.$(selector);
    if (!found) throw new Error(`no element for ${selector}`);
    return found.evaluate(fn, ...args);
  }

  // Where it is drawn in the viewport, as puppeteer gives it: null when not drawn.
  boundingBox() {
    return this.evaluate((node) => {
      if (node.getClientRects().length === 0) return null;
      const box = node.getBoundingClientRect();
      return { x: box.x, y: box.y, width: box.width, height: box.height };
    });
  }

  async click() {
    await this.evaluate((node) => node.scrollIntoView({ block: 'nearest', inline: 'nearest' }));
    const box = await this.boundingBox();
    if (!box) throw new Error('the element is not drawn and cannot be clicked');
    await this.session.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  }

  // Its part of the viewport's picture (WebDriver's own element screenshot
  // in WebKit leaves the top of a larger element black).
  async screenshot({ path } = {}) {
    const box = await this.boundingBox();
    if (!box) throw new Error('the element is not drawn and has no picture');
    const png = await this.session.screenshot({ clip: box });
    if (path) fs.writeFileSync(path, png);
    return png;
  }

  async computed(what) { return this.session.command('GET', `/element/${this.id}/${what}`); }

  async dispose() {}
}

// One session of the driver: one browser window, the page in it.
class Page {
  constructor(browser, driver, id) {
    this.browserObject = browser;
    this.driver = driver;
    this.id = id;
    this.timeout = 30000;
    this.listeners = { pageerror: [] };
    const key = (type) => (key_) => this.actions([{ type: 'key', id: 'keyboard', actions: [{ type, value: this.key(key_) }] }]);
    this.keyboard = {
      down: key('keyDown'),
      up: key('keyUp'),
      press: async (name) => {
        const code = this.key(name);
        await this.actions([{ type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value: code }, { type: 'keyUp', value: code }] }]);
      },
      type: async (text) => {
        const actions = [];
        for (const character of text) actions.push({ type: 'keyDown', value: character }, { type: 'keyUp', value: character });
        if (actions.length > 0) await this.actions([{ type: 'key', id: 'keyboard', actions }]);
      },
    };
    const pointer = (actions) => this.actions([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }]);
    const move = (x, y) => ({ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 });
    this.mouse = {
      move: (x, y) => pointer([move(x, y)]),
      down: () => pointer([{ type: 'pointerDown', button: 0 }]),
      up: () => pointer([{ type: 'pointerUp', button: 0 }]),
      click: (x, y) => pointer([move(x, y), { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]),
    };
  }

  key(name) {
    const code = keyCode(name);
    if (code === null) throw new Error(`no such key: ${name}`);
    return code;
  }

  command(method, where, body) { return this.driver.call(method, `/session/${this.id}${where}`, body); }
  actions(actions) { return this.command('POST', '/actions', { actions }); }

  browser() { return this.browserObject; }
  on(event, listener) {
    if (this.listeners[event]) this.listeners[event].push(listener);
    return this;
  }
  setDefaultTimeout(ms) { this.timeout = ms; }

  async evaluate(fn, ...args) {
    const source = typeof fn === 'function' ? fn.toString() : `() => (${fn})`;
    const answer = fromWire(this, await this.command('POST', '/execute/async', { script: kCallScript, args: [source, ...args.map(toWire)] }));
    for (const message of answer.errors || [])
      for (const listener of this.listeners.pageerror) listener(new Error(message));
    if (answer.failure !== undefined) throw new Error(`in the page: ${answer.failure}`);
    return answer.value === undefined ? undefined : answer.value;
  }

  async waitForFunction(fn, options = {}, ...args) {
    const until = Date.now() + (options.timeout === undefined ? this.timeout : options.timeout);
    for (;;) {
      const value = await this.evaluate(fn, ...args);
      if (value) return value;
      if (Date.now() > until) throw new Error(`waiting for ${String(fn).slice(0, 80)} timed out`);
      await sleep(20);
    }
  }

  // The elements selector finds (within an element, if given): CSS, or
  // puppeteer's ::-p-aria([name="..."][role="..."]), which WebKit's own
  // accessibility answers for the elements whose names the DOM makes it.
  async query(selector, within = null) {
    const aria = /^::-p-aria\((.*)\)$/.exec(selector);
    if (!aria) return this.evaluate((css, root) => [...(root || document).querySelectorAll(css)], selector, within);
    const wanted = {};
    for (const [, name, double, single] of aria[1].matchAll(/\[(\w+)=(?:"([^"]*)"|'([^']*)')\]/g))
      wanted[name] = double ?? single;
    const candidates = await this.evaluate((name, root) => [...(root || document).querySelectorAll('*')].filter((node) => {
      if (node.getClientRects().length === 0) return false;
      const ids = (node.getAttribute('aria-labelledby') || '').split(/\s+/).filter(Boolean);
      const named = ids.map((id) => document.getElementById(id)).filter(Boolean);
      const own = named.length ? named.map((label) => label.textContent).join(' ')
        : node.getAttribute('aria-label') || (/^(BUTTON|A|H[1-6])$/.test(node.tagName) ? node.textContent : '');
      return name === undefined || own.replace(/\s+/g, ' ').trim() === name;
    }), wanted.name, within);
    const found = [];
    for (const candidate of candidates) {
      if (wanted.role !== undefined && await candidate.computed('computedrole') !== wanted.role) continue;
      if (wanted.name !== undefined && await candidate.computed('computedlabel') !== wanted.name) continue;
      found.push(candidate);
    }
    return found;
  }

  $$(selector) { return this.query(selector); }
  async $(selector) { return (await this.query(selector))[0] || null; }
  async $eval(selector, fn, ...args) {
    const found = await this.$(selector);
    if (!found) throw new Error(`no element for ${selector}`);
    return found.evaluate(fn, ...args);
  }

  async waitForSelector(selector, { visible = false, timeout = this.timeout } = {}) {
    const until = Date.now() + timeout;
    for (;;) {
      for (const element of await this.query(selector)) {
        if (!visible || await element.evaluate((node) => node.checkVisibility({ visibilityProperty: true }))) return element;
      }
      if (Date.now() > until) throw new Error(`waiting for ${selector} timed out`);
      await sleep(50);
    }
  }

  // Each loaded page gets the listener that gathers its uncaught errors at
  // once, before the program it starts is running.
  async goto(address) {
    await this.command('POST', '/url', { url: address });
    await this.evaluate(() => 0);
  }
  async reload() {
    await this.command('POST', '/refresh', {});
    await this.evaluate(() => 0);
  }
  title() { return this.command('GET', '/title'); }
  async bringToFront() {}

  // The viewport of that size: the window made larger by what its frame takes.
  async setViewport({ width, height }) {
    for (let attempt = 0; attempt < 3; ++attempt) {
      const [innerWidth, innerHeight] = await this.evaluate(() => [window.innerWidth, window.innerHeight]);
      if (innerWidth === width && innerHeight === height) return;
      const rect = await this.command('GET', '/window/rect');
      await this.command('POST', '/window/rect',
        { width: rect.width + width - innerWidth, height: rect.height + height - innerHeight });
    }
  }

  // Once what the page holds now has been painted: WebKit's screenshot is
  // of the last frame painted, which a change just made is not yet in.
  painted() { return this.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)))); }

  // The viewport's picture as PNG, or the part clip of it, base64 when asked.
  async screenshot({ clip, encoding } = {}) {
    await this.painted();
    let png = Buffer.from(await this.command('GET', '/screenshot'), 'base64');
    if (clip) png = cropPng(png, clip);
    return encoding === 'base64' ? png.toString('base64') : png;
  }

  // The keys and buttons let go and the window left empty for the next page.
  async close() {
    await this.command('DELETE', '/actions').catch(() => {});
    await this.goto('about:blank').catch(() => {});
  }
}

// A context is a page in the driver's one browser window, one at a time:
// its window is the same from one context to the next (a new session, a
// browser started anew, takes seconds), emptied between them, as the pages
// tested keep nothing in the browser.
class Context {
  constructor(browser, timezone) {
    this.browser = browser;
    this.timezone = timezone;
    this.pages = [];
  }

  async newPage() {
    const driver = await this.browser.driverFor(this.timezone);
    if (!driver.session) {
      const options = { binary: this.browser.engine.browserExecutable, args: ['--automation', '--javascript-can-access-clipboard=true'] };
      driver.session = driver.call('POST', '/session', { capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': options } } });
    }
    const { sessionId, capabilities } = await driver.session;
    this.browser.browserVersion = capabilities.browserVersion;
    const page = new Page(this.browser, driver, sessionId);
    this.pages.push(page);
    return page;
  }

  async close() {
    for (const page of this.pages.splice(0)) await page.close();
  }
}

class Browser {
  constructor(engine, locale, scrollBars) {
    this.engine = engine;
    this.locale = locale;
    this.scrollBars = scrollBars;
    this.drivers = new Map();
    this.started = [];
    this.display = null;
    this.settings = null;
  }

  // The driver whose browsers have that time zone and this one's language.
  driverFor(timezone) {
    if (!this.drivers.has(timezone)) {
      this.drivers.set(timezone, (async () => {
        if (!this.display) this.display = startDisplay(this.engine.xvfb);
        if (!this.settings) this.settings = gtkSettings(this.scrollBars);
        const { display } = await this.display;
        const environment = {
          ...process.env, DISPLAY: display, TZ: timezone, LANG: posixLocale(this.locale),
          // The pages' scroll bars take their room, or are laid over the
          // content (GTK's default), as GTK's settings in this folder say.
          XDG_CONFIG_HOME: this.settings,
          // No accessibility bus to talk to under Xvfb: WebKit's own tree answers WebDriver.
          NO_AT_BRIDGE: '1',
        };
        delete environment.LC_ALL;
        delete environment.WAYLAND_DISPLAY;
        const driver = await Driver.start(this.engine.executable, environment);
        this.started.push(driver);
        return driver;
      })());
    }
    return this.drivers.get(timezone);
  }

  async createBrowserContext({ timezone = 'UTC' } = {}) { return new Context(this, timezone); }

  // The version of WebKitGTK, as its first session said.
  async version() {
    if (!this.browserVersion) await (await this.createBrowserContext()).newPage().then((page) => page.close());
    return `WebKitGTK ${this.browserVersion}`;
  }

  // The first driver's process, below which its browsers run.
  process() { return { pid: this.started.length > 0 ? this.started[0].child.pid : null }; }

  async close() {
    for (const driver of this.drivers.values()) await (await driver.catch(() => null))?.stop();
    this.drivers.clear();
    if (this.display) (await this.display.catch(() => ({ child: null }))).child?.kill('SIGTERM');
    this.display = null;
    if (this.settings) fs.rmSync(this.settings, { recursive: true, force: true });
    this.settings = null;
  }
}

// The rectangle clip ({ x, y, width, height }, in pixels, rounded) of a PNG
// of 8-bit RGB or RGBA, not interlaced, as a PNG of 8-bit RGBA.
function cropPng(png, clip) {
  let width = 0, height = 0, colour = 0;
  const idat = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const data = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      colour = data[9];
      if (data[8] !== 8 || (colour !== 2 && colour !== 6) || data[12] !== 0) throw new Error('a PNG of a kind not cut here');
    } else if (type === 'IDAT') idat.push(data);
    at += 12 + length;
  }
  const channels = colour === 6 ? 4 : 3;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? pixels[y * stride + i - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const upLeft = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + i] = (line[i] + predicted) & 0xff;
    }
  }
  const x0 = Math.round(clip.x), y0 = Math.round(clip.y), w = Math.round(clip.width), h = Math.round(clip.height);
  const out = Buffer.alloc(h * (w * 4 + 1));
  for (let y = 0; y < h; ++y) {
    for (let x = 0; x < w; ++x) {
      const inside = x0 + x >= 0 && x0 + x < width && y0 + y >= 0 && y0 + y < height;
      const from = ((y0 + y) * width + x0 + x) * channels;
      for (let c = 0; c < 4; ++c)
        out[y * (w * 4 + 1) + 1 + x * 4 + c] = !inside ? 0 : c < channels ? pixels[from + c] : 255;
    }
  }
  const chunk = (type, data) => {
    const header = Buffer.alloc(8);
    header.writeUInt32BE(data.length, 0);
    header.write(type, 4, 'latin1');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(zlib.crc32(Buffer.concat([header.subarray(4), data])) >>> 0, 0);
    return Buffer.concat([header, data, crc]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(w, 0);
  ihdr.writeUInt32BE(h, 4);
  ihdr[8] = 8;
  ihdr[9] = 6;
  return Buffer.concat([png.subarray(0, 8), chunk('IHDR', ihdr), chunk('IDAT', zlib.deflateSync(out)), chunk('IEND', Buffer.alloc(0))]);
}

function launch(engine, { locale = 'en-US', scrollBars = false } = {}) {
  return new Browser(engine, locale, scrollBars);
}

module.exports = { launch, cropPng };
