// What the page's tests, the window tests' runner and the benchmark share:
// the system's Chromium driven by playwright-core, and a server for a folder
// on 127.0.0.1 (a page's module is fetched, which a file: address forbids).
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const kChromium = process.env.CONVERT_TEST_CHROMIUM || '/usr/bin/chromium';
const kSkipped = 77;

// playwright-core, or null with the reason it cannot be had.
function playwright() {
  if (!fs.existsSync(kChromium)) return { reason: `no Chromium at ${kChromium}` };
  try {
    return { chromium: require('playwright-core').chromium };
  } catch (error) {
    return { reason: 'playwright-core is not installed (npm ci)' };
  }
}

// Ends the process as skipped, saying why in one line, when the browser
// cannot be driven here.
function chromiumOrSkip() {
  const found = playwright();
  if (!found.chromium) {
    console.log(`Skipped: ${found.reason}`);
    process.exit(kSkipped);
  }
  return found.chromium;
}

async function launch(chromium) {
  return chromium.launch({ executablePath: kChromium, args: ['--no-sandbox'] });
}

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png' };

// Serves folder; resolves to the server and its address. types: content
// types by extension that stand in for the usual ones.
function serve(folder, types = {}) {
  const server = http.createServer((request, response) => {
    const name = path.join(folder, path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)));
    if (!name.startsWith(folder) || !fs.existsSync(name) || fs.statSync(name).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    const type = types[path.extname(name)] || kTypes[path.extname(name)] || 'application/octet-stream';
    response.writeHead(200, { 'Content-Type': type });
    fs.createReadStream(name).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, address: `http://127.0.0.1:${server.address().port}` }));
  });
}

module.exports = { chromiumOrSkip, launch, serve, kSkipped };
