// What the browser tests share: the built page served from this machine by the page's own static
// server, headless Chromium (software WebGL) with a phone's touch screen, and PNG pixels.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

export const sourceDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
// The packages are the web build's own (web/package.json), installed by the build.
const require = createRequire(path.join(sourceDir, 'web', 'package.json'));
const puppeteer = require('puppeteer-core');
export const { PNG } = require('pngjs');

const sirv = require('sirv');

/** The page's files in `root` as its real server sends them (sirv, the brotli and gzip copies the
 *  build made, ETags that make a revisit ask again): a request handler. */
export function staticFiles(root) {
  const files = sirv(root, { etag: true, gzip: true, brotli: true, maxAge: 0 });
  return (request, response) => files(request, response, () => response.writeHead(404).end());
}

/** Serves `root` (or hands each request to `root` when it is a handler) on 127.0.0.1 at a free
 *  port; resolves to { url, close(), bytesSent() }, the last counting every byte sent so far,
 *  headers included. */
export function serve(root) {
  const server = http.createServer(typeof root === 'function' ? root : staticFiles(root));
  const sockets = new Set();
  let sentByClosed = 0;
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => { sentByClosed += socket.bytesWritten; sockets.delete(socket); });
  });
  const bytesSent = () => [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, sentByClosed);
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      let closed = null;
      // The browser keeps its connections open; closing drops them, so the page is truly offline.
      const close = () => closed || (closed = new Promise((done) => { server.close(done); server.closeAllConnections(); }));
      resolve({ url: `http://127.0.0.1:${port}/`, close, bytesSent });
    });
  });
}

/** Headless Chromium drawing WebGL in software, so every machine makes the same pixels; or, for
 *  `firefox`, Firefox ESR in a normal window over WebDriver BiDi (headless Firefox gets no WebGL 2
 *  context on a machine without a GPU), which needs an X display: run it under
 *  scripts/virtual-display.sh. */
export function launchBrowser(kind = 'chromium') {
  if (kind === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox', protocol: 'webDriverBiDi', headless: false,
      executablePath: process.env.POSEWISE_FIREFOX || '/usr/bin/firefox-esr',
      // Fingers as a phone's: the page's touch events, as on a touch screen.
      extraPrefsFirefox: { 'dom.w3c_touch_events.enabled': 1, 'webgl.force-enabled': true },
    });
  }
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader'];
  // Chromium's sandbox refuses to start as root (CI containers); anyone else keeps it.
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: process.env.POSEWISE_CHROMIUM || '/usr/bin/chromium', headless: true, args });
}

/** A phone's screen: Chromium emulates its touch screen; Firefox over BiDi takes the size alone
 *  and gets its touch events from its preference. */
export function phoneViewport(kind, width, height, deviceScaleFactor = 1) {
  return kind === 'firefox' ? { width, height, deviceScaleFactor } : { width, height, deviceScaleFactor, hasTouch: true, isMobile: true };
}

/** Resolves after `count` frames the page has drawn. */
export function frames(page, count) {
  return page.evaluate((n) => new Promise((resolve) => {
    const step = () => (--n <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);
}

/** Waits for the program's first drawn frame: the loading note gone, then a few frames; returns
 *  the milliseconds since the navigation started. */
export async function firstFrame(page, timeoutMs = 60000) {
  await page.waitForFunction(() => document.getElementById('status') === null, { timeout: timeoutMs, polling: 50 });
  await frames(page, 3);
  return page.evaluate(() => performance.now());
}

export async function screenshot(page) {
  return PNG.sync.read(Buffer.from(await page.screenshot({ type: 'png' })));
}

export function readPng(file) {
  return PNG.sync.read(fs.readFileSync(file));
}

// One verdict per test process: each check prints as it is made, and the script's exit code is
// whether any of them failed.
let checkFailed = false;

export function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) checkFailed = true;
  return ok;
}

export function anyFailed() {
  return checkFailed;
}

/** The program went on: no page error and no abort among the page's console lines. */
export function checkProgramGoesOn(lines) {
  return check(!lines.some((line) => /pageerror|Aborted|abort\(/.test(line)), 'the program goes on');
}

/** Runs a page test: prints its verdict as `NAME: passed` or `NAME: FAILED` (after the page's
 *  console lines, when given and something failed) and exits with it; a throw is a failure. */
export function runPageTest(name, body) {
  body().then((lines) => {
    if (anyFailed() && lines) console.log(lines.join('\n'));
    console.log(`${name}: ${anyFailed() ? 'FAILED' : 'passed'}`);
    process.exit(anyFailed() ? 1 : 0);
  }, (error) => {
    console.log(`FAIL ${error.stack || error}`);
    process.exit(1);
  });
}

/** Mean absolute difference per channel (0-255) over `rect` of two pictures of the same size. */
export function meanDifference(a, b, rect) {
  if (a.width !== b.width || a.height !== b.height) return 255;
  let sum = 0;
  for (let y = rect.y; y < rect.y + rect.h; ++y) {
    for (let x = rect.x; x < rect.x + rect.w; ++x) {
      const i = (y * a.width + x) * 4;
      for (let c = 0; c < 3; ++c) sum += Math.abs(a.data[i + c] - b.data[i + c]);
    }
  }
  return sum / (rect.w * rect.h * 3);
}

/** A new page at a 540 x 960 phone with touch, at `url`, past its first frames; its console and
 *  errors go to `lines`. */
export async function openPhonePage(browser, url, lines) {
  const page = await browser.newPage();
  page.on('console', (message) => lines.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => lines.push(`pageerror: ${error.message}`));
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  await page.goto(url, { waitUntil: 'load' });
  await firstFrame(page);
  await frames(page, 5);
  return page;
}
