// Runs a window test program of the web build in a headless browser, Chromium
// or Firefox, and ends with its exit status:
//
//   node run_in_browser.js ENGINE PROGRAM.js [PROGRAM ARGUMENTS...]
//
// ENGINE is chromium or firefox (tests/web/browser.js launches it). The
// program's folder is served on 127.0.0.1 (its module and the time library's
// are fetched beside its script) with a page named after the program, which
// its title comes from; the page's console goes to stdout. The program's
// driver (WebWindowDriver.cpp) asks this side, through the function ctDriver
// that it puts in the page, for what only the browser's input and accessibility interfaces do: pointer
// moves, clicks and drags, keys, and what assistive tools read of an element.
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
// What begins the page's console lines that carry its requests to the runner.
const kChannelMark = '\u0001ct-runner ';

// The page of the program: its script on an empty desktop, as ConvertTest.html
// has it, the arguments in the address.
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
<script>var Module = {
  print: function (text) { console.log(text); },
  printErr: function (text) { console.error(text); },
  onBindFailure: function (line) { ctExit(1, line); },
  onAbort: function (what) { ctExit(134, 'aborted: ' + what); },
};</script>
<script src="${program}.js"></script>
</body>
</html>
`;
}

function serve() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '');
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
// renderers, Firefox's tab processes) of the browser whose main process is
// pid: those below it, or that name it as their parent (Firefox's fork server
// starts them apart); null where /proc cannot be read.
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
      if (!/ (--type=renderer|-isForBrowser) /.test(`${line} `)) continue;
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
  const server = await serve();
  // The page's scroll bars as a user sees them, taking their room.
  const browser = await launch(engine, { locale: process.env.CONVERT_TEST_LOCALE || 'en-US', scrollBars: true });
  let status = 1;
  try {
    const origin = `http://127.0.0.1:${server.address().port}`;
    const { page, context } = await newTab(browser, {
      timezone: process.env.CONVERT_TEST_TIMEZONE || 'UTC',
      clipboard: origin,
    });

    let finish;
    const finished = new Promise((resolve) => { finish = resolve; });
    const exit = (code, why) => {
      if (why) console.log(`${program}: ${why}`);
      finish(Number(code));
    };
    let requests = 0;
    const memory = [];
    // What the program's driver asks for, acted on here.
    const act = async (request) => {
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
    // The page's requests come as console lines of their own, and each
    // answer goes back by one call into the page: a round trip of a few ms in
    // either engine (a function exposed through WebDriver BiDi takes some ten
    // calls a request, 70 ms in Firefox).
    await page.evaluateOnNewDocument((mark) => {
      const waiting = new Map();
      let last = 0;
      window.ctDriver = (request) => new Promise((resolve, reject) => {
        waiting.set(++last, { resolve, reject });
        console.debug(`${mark}ask ${last} ${JSON.stringify(request)}`);
      });
      window.ctExit = (code, why) => console.debug(`${mark}exit ${JSON.stringify([code, why || ''])}`);
      window.ctAnswer = (id, failure, answer) => {
        const { resolve, reject } = waiting.get(id);
        waiting.delete(id);
        if (failure) reject(new Error(failure)); else resolve(answer);
      };
    }, kChannelMark);
    page.on('console', async (message) => {
      const text = message.text();
      if (!text.startsWith(kChannelMark)) {
        process.stdout.write(`${text}\n`);
        return;
      }
      const asked = /^ask (\d+) (.*)$/s.exec(text.slice(kChannelMark.length));
      if (!asked) {
        exit(...JSON.parse(text.slice(kChannelMark.length + 'exit '.length)));
        return;
      }
      let answer = null, failure = '';
      try {
        answer = await act(JSON.parse(asked[2]));
      } catch (error) {
        failure = String(error && error.message ? error.message : error);
      }
      await page.evaluate((id, why, value) => window.ctAnswer(id, why, value), Number(asked[1]), failure,
        answer === undefined ? null : answer).catch(() => {});
    });
    page.on('pageerror', (error) => {
      console.log(`${program}: uncaught in the page: ${error.message}`);
      finish(1);
    });
    page.on('error', () => {
      console.log(`${program}: the page crashed`);
      finish(1);
    });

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
