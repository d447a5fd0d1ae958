// Runs a window test program of the web build in a headless browser, Chromium,
// Firefox or WebKit, and ends with its exit status:
//
//   node run_in_browser.js ENGINE PROGRAM.js [PROGRAM ARGUMENTS...]
//
// ENGINE is chromium, firefox or webkit (tests/web/browser.js launches it).
// The program's folder is served on 127.0.0.1 (its module and the time
// library's are fetched beside its script) with a page named after the
// program, which its title comes from; what the program prints goes to
// stdout, and so does the page's console where the engine's driver tells of
// it (not WebKit's). The program's driver (WebWindowDriver.cpp) asks this
// side, through the function ctDriver that the page has, for what only the
// browser's input and accessibility interfaces do: pointer moves, clicks and
// drags, keys, and what assistive tools read of an element.
// A long run also says how much memory the browser's page processes hold.
// The zone and language are the page's (CONVERT_TEST_TIMEZONE,
// CONVERT_TEST_LOCALE; UTC and en-US).
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { accessible, engineOrSkip, launch, newTab, press } = require('../../web/browser');

const [engineName, programFile, ...programArguments] = process.argv.slice(2);
if (!programFile) {
  console.error('usage: node run_in_browser.js ENGINE PROGRAM.js [ARGUMENTS...]');
  process.exit(2);
}
const engine = engineOrSkip(engineName);
const folder = path.dirname(path.resolve(programFile));
const program = path.basename(programFile, '.js');

const kTypes = { '.js': 'text/javascript', '.wasm': 'application/wasm' };
// Where the page's messages to the runner are posted.
const kChannel = '/ct-runner/';

// The page of the program: its script on an empty desktop, as ConvertTest.html
// has it, the arguments in the address. Its messages to the runner (what the
// program prints, the driver's requests, the end and its status) are posted
// to the runner's server one after another, in order: the same way in every
// engine, a round trip of a few ms, where classic WebDriver has no console
// to carry them.
function pageOf() {
  return `<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>${program}</title>
<link rel="icon" href="data:,">
<style>html,body{margin:0;height:100%;overflow:hidden}
#ct-desktop{position:relative;width:100%;height:100%;overflow:hidden}</style>
</head>
<body>
<div id="ct-desktop"></div>
<script>(function () {
  var sent = Promise.resolve();
  function send(kind, body) {
    var reply = sent.then(function () {
      return fetch('${kChannel}' + kind, { method: 'POST', body: JSON.stringify(body) });
    });
    sent = reply.catch(function () {});
    return reply;
  }
  window.ctDriver = function (request) {
    return send('ask', request).then(function (reply) { return reply.json(); }).then(function (reply) {
      if (reply.failure) throw new Error(reply.failure);
      return reply.answer;
    });
  };
  window.ctExit = function (code, why) { send('exit', [code, why || '']); };
  window.ctPrint = function (text) { send('print', String(text)); };
  window.addEventListener('error', function (event) { ctExit(1, 'uncaught in the page: ' + event.message); });
  window.addEventListener('unhandledrejection', function (event) {
    ctExit(1, 'uncaught in the page: ' + event.reason);
  });
})();
var Module = {
  print: function (text) { ctPrint(text); },
  printErr: function (text) { ctPrint(text); },
  onBindFailure: function (line) { ctExit(1, line); },
  onAbort: function (what) { ctExit(134, 'aborted: ' + what); },
};</script>
<script src="${program}.js"></script>
</body>
</html>
`;
}

// Serves the page and the program's folder; the page's messages go to
// heard(kind, body), whose answer (for a request of the driver) is sent back.
function serve(heard) {
  const server = http.createServer((request, response) => {
    const address = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (request.method === 'POST' && address.startsWith(kChannel)) {
      const chunks = [];
      request.on('data', (chunk) => chunks.push(chunk));
      request.on('end', async () => {
        let body;
        try {
          body = JSON.parse(Buffer.concat(chunks).toString('utf8'));
        } catch (error) {
          response.writeHead(400);
          response.end();
          return;
        }
        const reply = await heard(address.slice(kChannel.length), body);
        response.writeHead(200, { 'Content-Type': 'application/json' });
        response.end(JSON.stringify(reply === undefined ? null : reply));
      });
      return;
    }
    const name = address.replace(/^\/+/, '');
    if (name === `${program}.html`) {
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end(pageOf());
      return;
    }
    const file = path.join(folder, path.normalize(name));
    if (name.includes('/') || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// What assistive tools read of the element with that handle: its name and
// description (browser.js says where each engine's come from).
async function accessibleOf(page, handle) {
  const element = await page.$(`[data-ct-handle="${Number(handle)}"]`);
  if (!element) return { name: '', description: '' };
  try {
    const { name, description, ignored } = await accessible(page, element);
    return { name, description, ignored };
  } finally {
    await element.dispose();
  }
}

// The resident size in KiB of the browser's page processes (Chromium's
// renderers, Firefox's tab processes, WebKit's web processes) of the browser
// whose main process is pid (for WebKit, its driver's): those below it, or
// that name it as their parent (Firefox's fork server starts them apart);
// null where /proc cannot be read.
function pagesResidentKiB(pid) {
  const read = (each, name) => fs.readFileSync(`/proc/${each}/${name}`, 'utf8');
  try {
    const parents = new Map(), lines = new Map();
    for (const entry of fs.readdirSync('/proc')) {
      if (!/^\d+$/.test(entry)) continue;
      try {
        const stat = read(entry, 'stat');
        parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
        // Both browsers write their processes' command lines anew, as one string.
        lines.set(Number(entry), read(entry, 'cmdline').replace(/\0/g, ' '));
      } catch (error) { /* gone meanwhile */ }
    }
    const ours = (each, line) => {
      const named = / -parentPid (\d+) /.exec(line);
      if (named && Number(named[1]) === pid) return true;
      for (let up = parents.get(each); up !== undefined && up > 1; up = parents.get(up)) if (up === pid) return true;
      return false;
    };
    let total = 0;
    for (const [each, line] of lines) {
      if (!/ (--type=renderer|-isForBrowser) |WebKitWebProcess /.test(`${line} `)) continue;
      if (!ours(each, line)) continue;
      try {
        total += Number((/^VmRSS:\s+(\d+)/m.exec(read(each, 'status')) || [0, 0])[1]);
      } catch (error) { /* gone meanwhile */ }
    }
    return total;
  } catch (error) {
    return null;
  }
}

// After the first 1000 of the driver's requests, every 3000 after them and
// at the end, a long run says how much memory the browser's page processes
// hold, as the system counts it (the page's script heap included, which the
// program's own figures leave out).
const kMemoryFirst = 1000, kMemoryEvery = 3000;

async function main() {
  let finish;
  const finished = new Promise((resolve) => { finish = resolve; });
  const exit = (code, why) => {
    if (why) console.log(`${program}: ${why}`);
    finish(Number(code));
  };
  let act = null;
  // What the page says: a line printed, a request of the driver, the end.
  const heard = async (kind, body) => {
    if (kind === 'print') process.stdout.write(`${body}\n`);
    else if (kind === 'exit') exit(...body);
    else if (kind === 'ask') {
      try {
        const answer = await act(body);
        return { answer: answer === undefined ? null : answer };
      } catch (error) {
        return { failure: String(error && error.message ? error.message : error) || 'failed' };
      }
    }
    return null;
  };
  const server = await serve(heard);
  // The page's scroll bars as a user sees them, taking their room.
  const browser = await launch(engine, { locale: process.env.CONVERT_TEST_LOCALE || 'en-US', scrollBars: true });
  let status = 1;
  try {
    const origin = `http://127.0.0.1:${server.address().port}`;
    const { page, context } = await newTab(browser, {
      timezone: process.env.CONVERT_TEST_TIMEZONE || 'UTC',
      clipboard: origin,
    });

    let requests = 0;
    const memory = [];
    // What the program's driver asks for, acted on here.
    act = async (request) => {
      if (++requests >= kMemoryFirst && (requests - kMemoryFirst) % kMemoryEvery === 0)
        memory.push(`${pagesResidentKiB(browser.process().pid)} KiB after ${requests}`);
      const { mouse, keyboard } = page;
      switch (request.op) {
        case 'move': await mouse.move(request.x, request.y); return 0;
        case 'click': await mouse.click(request.x, request.y); return 0;
        case 'drag':
          await mouse.move(request.x, request.y);
          await mouse.down();
          await mouse.move(request.x + request.dx, request.y + request.dy);
          await mouse.up();
          return 0;
        case 'press': await press(page, request.key); return 0;
        case 'type': await keyboard.type(request.text); return 0;
        case 'front': await page.bringToFront(); return 0;
        case 'accessible': return accessibleOf(page, request.handle);
        case 'snapshot': {
          const clip = { x: request.x, y: request.y, width: request.width, height: request.height };
          return page.screenshot({ clip, type: 'png', encoding: 'base64' });
        }
        default: throw new Error(`no such driver request: ${request.op}`);
      }
    };
    page.on('console', (message) => process.stdout.write(`${message.text()}\n`));
    page.on('pageerror', (error) => exit(1, `uncaught in the page: ${error.message}`));
    page.on('error', () => exit(1, 'the page crashed'));

    const query = programArguments.map((argument) => `arg=${encodeURIComponent(argument)}`).join('&');
    await page.goto(`${origin}/${program}.html${query ? `?${query}` : ''}`);
    status = await finished;
    if (memory.length > 0) {
      memory.push(`${pagesResidentKiB(browser.process().pid)} KiB after all ${requests}`);
      console.log(`${engine.title}'s page processes, resident, by the driver's requests: ${memory.join(', ')}`);
    }
    await context.close();
  } finally {
    await browser.close();
    server.close();
  }
  return status;
}

// Stopped from outside (a test's time-out): the launcher's own handler closes
// the browser; then this ends too, rather than wait on its server.
for (const signal of ['SIGTERM', 'SIGHUP']) process.on(signal, () => process.exit(128 + (signal === 'SIGTERM' ? 15 : 1)));

main().then((status) => process.exit(status), (error) => {
  console.log(`${program}: ${error && error.stack ? error.stack : error}`);
  process.exit(1);
});
