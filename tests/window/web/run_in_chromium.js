// Runs a window test program of the web build in headless Chromium and ends
// with its exit status:
//
//   node run_in_chromium.js PROGRAM.js [PROGRAM ARGUMENTS...]
//
// The program's folder is served on 127.0.0.1 (its module and the time
// library's are fetched beside its script) with a page named after the
// program, which its title comes from; the page's console goes to stdout.
// The program's driver (WebWindowDriver.cpp) asks this side, through the
// binding ctDriver, for what only the browser's input and accessibility
// interfaces do: pointer moves, clicks and drags, keys, and what the
// accessibility tree says of an element. The zone and language are the
// context's (CONVERT_TEST_TIMEZONE, CONVERT_TEST_LOCALE; UTC and en-US).
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { chromiumOrSkip } = require('../../web/browser');

const [programFile, ...programArguments] = process.argv.slice(2);
if (!programFile) {
  console.error('usage: node run_in_chromium.js PROGRAM.js [ARGUMENTS...]');
  process.exit(2);
}
const chromium = chromiumOrSkip();
const folder = path.dirname(path.resolve(programFile));
const program = path.basename(programFile, '.js');
const kChromium = process.env.CONVERT_TEST_CHROMIUM || '/usr/bin/chromium';

const kTypes = { '.js': 'text/javascript', '.wasm': 'application/wasm' };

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

// What the accessibility tree says of the element with that handle: its
// computed name and description, as a screen reader gets them.
async function accessible(cdp, handle) {
  const { root } = await cdp.send('DOM.getDocument', { depth: 0 });
  const { nodeId } = await cdp.send('DOM.querySelector',
    { nodeId: root.nodeId, selector: `[data-ct-handle="${Number(handle)}"]` });
  if (!nodeId) return { name: '', description: '' };
  const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
  const node = nodes.find((each) => each.backendDOMNodeId !== undefined) || nodes[0] || {};
  const text = (property) => (property && typeof property.value === 'string' ? property.value : '');
  return { name: text(node.name), description: text(node.description), ignored: !!node.ignored };
}

async function main() {
  const server = await serve();
  const browser = await chromium.launch({
    executablePath: kChromium,
    args: ['--no-sandbox'],
    // The page's scroll bars as a user sees them, taking their room.
    ignoreDefaultArgs: ['--hide-scrollbars'],
  });
  let status = 1;
  try {
    const context = await browser.newContext({
      timezoneId: process.env.CONVERT_TEST_TIMEZONE || 'UTC',
      locale: process.env.CONVERT_TEST_LOCALE || 'en-US',
      viewport: { width: 1024, height: 768 },
      permissions: ['clipboard-read', 'clipboard-write'],
    });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('DOM.enable');
    await cdp.send('Accessibility.enable');

    let finish;
    const finished = new Promise((resolve) => { finish = resolve; });
    await page.exposeFunction('ctExit', (code, why) => {
      if (why) console.log(`${program}: ${why}`);
      finish(Number(code));
    });
    page.on('console', (message) => process.stdout.write(`${message.text()}\n`));
    page.on('pageerror', (error) => {
      console.log(`${program}: uncaught in the page: ${error.message}`);
      finish(1);
    });
    page.on('crash', () => {
      console.log(`${program}: the page crashed`);
      finish(1);
    });

    await page.exposeBinding('ctDriver', async (source, request) => {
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
        case 'press': await keyboard.press(request.key); return 0;
        case 'type': await keyboard.type(request.text); return 0;
        case 'front': await page.bringToFront(); return 0;
        case 'accessible': return accessible(cdp, request.handle);
        case 'snapshot': {
          const clip = { x: request.x, y: request.y, width: request.width, height: request.height };
          return (await page.screenshot({ clip, type: 'png' })).toString('base64');
        }
        default: throw new Error(`no such driver request: ${request.op}`);
      }
    });

    const query = programArguments.map((argument) => `arg=${encodeURIComponent(argument)}`).join('&');
    await page.goto(`http://127.0.0.1:${server.address().port}/${program}.html${query ? `?${query}` : ''}`);
    status = await finished;
    await context.close();
  } finally {
    await browser.close();
    server.close();
  }
  return status;
}

main().then((status) => process.exit(status), (error) => {
  console.log(`${program}: ${error && error.stack ? error.stack : error}`);
  process.exit(1);
});
