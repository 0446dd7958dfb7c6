// The page on a phone: the built page (build/web/page) served here, opened in headless Chromium
// at 540x960 with a touch screen. The first visit must stay under 1 MB, the title must draw as the
// desktop's, a quick click must start the round, finger drags must pose the first level to its win,
// and the progress must survive a reload on the completion screen and the page start again with the
// server gone.
// Usage: node tests/web/smoke.mjs PAGE_DIR [chromium|firefox]   (Firefox needs an X display)
//
// Everything is observed as a player would: by the canvas's pixels (against the desktop's own
// pictures) and by the saves the page keeps in IndexedDB. The points are page pixels from the
// top-left, read off docs/screenshots/round.png and posing.png (the desktop draws the same frame).
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { sourceDir, serve, launchBrowser, phoneViewport, frames, firstFrame, screenshot, readPng, PNG, check, anyFailed } from './pageSession.mjs';

const WIDTH = 540;
const HEIGHT = 960;
const shots = path.join(sourceDir, 'docs', 'screenshots');
// The level-2 title as the desktop draws it after level 1 was won:
//   build/default/posewise --headless --autoplay --levels 1 --data-dir DIR
//   xvfb-run -a build/default/posewise --data-dir DIR --frames 10 --fixed-step --screenshot tests/web/title-level2.png
const LEVEL2_TITLE = path.join(sourceDir, 'tests', 'web', 'title-level2.png');

// On the words "Tap to play": the whole screen is its button, but the title's other buttons lie below.
const TAP_TO_PLAY = { x: 270, y: 750 };
const TITLE_PANEL = { x: 65, y: 68, w: 410, h: 164 }; // "Level N" and the level's name
const BAR_PANEL = { x: 130, y: 40, w: 280, h: 90 }; // the percentage and its bar
const BAR_ROW = { x: 145, y: 110, w: 250 }; // one row across the bar's fill
const COMPLETE_PANEL = { x: 60, y: 40, w: 420, h: 210 }; // "Level complete!"
const BOTTOM_BUTTON = { x: 270, y: 860 }; // Finish, then "Tap!", then "Next level"
// Level 1 ("Hands up"): both hands from the hips to above the head; the rest starts in place.
// The right hand's drag has a second finger come down on the empty floor and go: the first finger
// alone holds the handle.
const HAND_DRAGS = [
  { name: 'left hand', from: { x: 186, y: 494 }, to: { x: 191, y: 203 } },
  { name: 'right hand', from: { x: 365, y: 494 }, to: { x: 360, y: 203 }, bystander: { x: 420, y: 800 } },
];
const DRAG_STEPS = 24;

const seen = { errors: [], warnings: [] };
/** The type and encoding the server sends `file` with to a browser that takes brotli. The page's
 *  own answers cannot tell: the service worker's install may fetch the program first, and the page's
 *  request is then a revalidation whose 304 carries neither. */
function served(base, file) {
  return new Promise((resolve) => {
    // HEAD, so that the bytes the page's first visit is held to stay the page's own.
    const asked = http.request(new URL(file, base), { method: 'HEAD', headers: { 'accept-encoding': 'br, gzip' } }, (response) => {
      response.resume();
      resolve({ type: response.headers['content-type'], encoding: response.headers['content-encoding'] });
    });
    asked.on('error', () => resolve(null));
    asked.end();
  });
}
const FIRST_VISIT_MOST_BYTES = 1000000;

/** Mean absolute difference per channel (0-255) and the share of pixels off by more than 48 in
 *  any channel, over `rect` of two pictures of the same size. */
function difference(a, b, rect = { x: 0, y: 0, w: a.width, h: a.height }) {
  if (a.width !== b.width || a.height !== b.height) return { mean: 255, share: 1 };
  let sum = 0;
  let off = 0;
  for (let y = rect.y; y < rect.y + rect.h; ++y) {
    for (let x = rect.x; x < rect.x + rect.w; ++x) {
      const i = (y * a.width + x) * 4;
      let most = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(a.data[i + c] - b.data[i + c]);
        sum += d;
        most = Math.max(most, d);
      }
      if (most > 48) ++off;
    }
  }
  const pixels = rect.w * rect.h;
  return { mean: sum / (pixels * 3), share: off / pixels };
}
const describe = (d) => `mean ${d.mean.toFixed(2)}/255 per channel, ${(d.share * 100).toFixed(2)} % of pixels off`;
const alike = (d, mean = 3, share = 0.02) => d.mean <= mean && d.share <= share;
// "Level 1" and "Level 2" titles differ by 3.2 per channel and 2.6 % of the panel's pixels.
const sameTitle = (d) => alike(d, 1.5, 0.005);

function pixel(png, { x, y }) {
  const i = (y * png.width + x) * 4;
  return [png.data[i], png.data[i + 1], png.data[i + 2]];
}
/** The share of the bar's row that is filled (the fill is light, the empty bar dark). */
function barFill(png) {
  let lit = 0;
  for (let x = BAR_ROW.x; x < BAR_ROW.x + BAR_ROW.w; ++x) if (pixel(png, { x, y: BAR_ROW.y })[0] > 150) ++lit;
  return lit / BAR_ROW.w;
}
const isGreen = ([r, g, b]) => g > 70 && g > r + 40 && g > b + 20;
// The win's "Tap!" button, over its whole face: the win's confetti has pink pieces too.
const TAP_BUTTON = { colour: [252, 153, 176], points: [[150, 810], [150, 860], [210, 810], [330, 860], [390, 810], [390, 860]] };
const tapButtonShows = (png) => TAP_BUTTON.points.every(([x, y]) =>
  pixel(png, { x, y }).every((value, c) => Math.abs(value - TAP_BUTTON.colour[c]) <= 30));

/** The last picture `until` looked at, for a failed check to show. */
let lastSeen = null;
/** Polls the canvas until `ready(picture)` holds; returns the picture, or null after the timeout. */
async function until(page, ready, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const picture = await screenshot(page);
    lastSeen = picture;
    if (ready(picture)) return picture;
    if (Date.now() > end) return null;
    await new Promise((r) => setTimeout(r, 100));
  }
}

async function tap(page, at) {
  await page.touchscreen.tap(at.x, at.y);
  await frames(page, 2);
}

/** One finger: down on `from`, through even steps to `to` (a frame each), a rest, then up. A
 *  `bystander` finger, if given, comes down midway, wanders and lifts while the first one moves. */
async function drag(page, from, to, bystander = null) {
  const finger = await page.touchscreen.touchStart(from.x, from.y);
  await frames(page, 2);
  let other = null;
  for (let i = 1; i <= DRAG_STEPS; ++i) {
    const t = i / DRAG_STEPS;
    if (bystander && i === DRAG_STEPS / 2) other = await page.touchscreen.touchStart(bystander.x, bystander.y);
    if (other) await other.move(bystander.x - 3 * (i - DRAG_STEPS / 2), bystander.y + 5 * (i - DRAG_STEPS / 2));
    if (other && i === DRAG_STEPS / 2 + 4) {
      await other.end();
      other = null;
    }
    await finger.move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    await frames(page, 1);
  }
  await frames(page, 4);
  await finger.end();
  await frames(page, 2);
}

/** Whether the game's music (a looping voice over a minute long) plays within a few seconds. */
function musicPlays(page) {
  return page.waitForFunction(() => typeof AL !== 'undefined' && AL.currentCtx &&
    Object.values(AL.currentCtx.sources).some((source) => source.looping && source.state === 0x1012 /* AL_PLAYING */ &&
      source.bufQueue.some((buffer) => buffer.length > 60 * buffer.frequency)), { timeout: 15000, polling: 200 })
    .then(() => true, () => false);
}

/** The saves folder's files as IDBFS keeps them in IndexedDB (database named after the mount). */
function savedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/saves');
    open.onerror = () => reject(new Error('cannot open the /saves database'));
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve({}); return; }
      const store = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA');
      const files = {};
      const cursor = store.openCursor();
      cursor.onerror = () => reject(new Error('cannot read the /saves database'));
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) { db.close(); resolve(files); return; }
        if (at.value && at.value.contents) files[at.key] = new TextDecoder().decode(at.value.contents);
        at.continue();
      };
    };
  }));
}

function watch(page) {
  page.on('console', (message) => {
    const line = `console.${message.type()}: ${message.text()}`;
    if (message.type() === 'error') seen.errors.push(line);
    else if (message.type() === 'warn' || message.type() === 'warning') seen.warnings.push(line);
    else return;
    console.log(`  page ${line}`);
  });
  page.on('pageerror', (error) => {
    seen.errors.push(`pageerror: ${error.message}`);
    console.log(`  page error: ${error.message}`);
  });
}

async function openTitle(page, url, what) {
  await page.goto(url, { waitUntil: 'load' });
  const ms = await firstFrame(page);
  console.log(`     ${what}: first frame ${ms.toFixed(0)} ms after the navigation started`);
  await frames(page, 5);
  return screenshot(page);
}

async function playLevelOne(page) {
  // A mouse click whose press and release come back to back, between two frames.
  await page.mouse.click(TAP_TO_PLAY.x, TAP_TO_PLAY.y);
  await frames(page, 2);
  const round = readPng(path.join(shots, 'round.png'));
  // The round is on once the camera has come in and the bar shows (the desktop's picture of it).
  const start = await until(page, (p) => alike(difference(p, round, BAR_PANEL), 4, 0.03) && alike(difference(p, round), 8, 0.08));
  if (!check(start !== null, 'a quick click on "Tap to play" starts the round (the bar and the posing view show)')) return false;
  console.log(`     round vs round.png: ${describe(difference(start, round))}`);
  await frames(page, 10);

  let before = await screenshot(page);
  for (const { name, from, to, bystander } of HAND_DRAGS) {
    const fill = barFill(before);
    await drag(page, from, to, bystander);
    const after = await until(page, (p) => barFill(p) > fill + 0.1, 5000);
    const now = after || (await screenshot(page));
    const handleSpot = { x: from.x - 20, y: from.y - 20, w: 40, h: 40 };
    check(difference(before, now, handleSpot).mean > 20, `dragging the ${name} moves its handle away (${describe(difference(before, now, handleSpot))} where it was)`);
    if (!check(after !== null, `dragging the ${name}${bystander ? ' (a second finger down meanwhile)' : ''} fills the bar (${(fill * 100).toFixed(0)} % -> ${(barFill(now) * 100).toFixed(0)} %)`)) return false;
    before = now;
  }
  const finish = await until(page, (p) => isGreen(pixel(p, { x: 150, y: 835 })), 5000);
  if (!check(finish !== null, 'the finish button shows once the bar passes 80 %')) return false;
  // The bar's last tween ends before the finish, so the completion's percentage and stars are the
  // full pose's on a slow machine too.
  await until(page, (p) => barFill(p) > 0.98, 5000);
  await frames(page, 5);

  await tap(page, BOTTOM_BUTTON);
  const heek = await until(page, tapButtonShows);
  if (!check(heek !== null, 'after the finish the win plays and its "Tap!" button shows')) return false;
  await tap(page, BOTTOM_BUTTON);
  const completeRef = readPng(path.join(shots, 'complete.png'));
  const complete = await until(page, (p) => alike(difference(p, completeRef, COMPLETE_PANEL), 4, 0.03));
  if (!check(complete !== null, 'the completion screen shows')) {
    const seenFile = path.join(os.tmpdir(), `posewise-smoke-completion-${process.pid}.png`);
    fs.writeFileSync(seenFile, PNG.sync.write(lastSeen));
    console.log(`     its panel last differed from complete.png by ${describe(difference(lastSeen, completeRef, COMPLETE_PANEL))} (picture: ${seenFile})`);
    return false;
  }
  console.log(`     completion vs complete.png: ${describe(difference(complete, completeRef))}`);
  return true;
}

async function main() {
  const pageDir = path.resolve(process.argv[2] || path.join(sourceDir, 'build', 'web', 'page'));
  const kind = process.argv[3] || 'chromium';
  console.log(`     in ${kind}`);
  const server = await serve(pageDir);
  const browser = await launchBrowser(kind);
  try {
    const page = await browser.newPage();
    watch(page);
    await page.setViewport(phoneViewport(kind, WIDTH, HEIGHT));
    // Every pulse the game asks the page's vibrator for.
    await page.evaluateOnNewDocument(() => {
      window.posewiseVibrations = [];
      navigator.vibrate = (pattern) => { window.posewiseVibrations.push(pattern); return true; };
    });

    const title = await openTitle(page, server.url, 'load');
    // The first visit in full: the page, the program, its assets and what the service worker keeps.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await new Promise((r) => setTimeout(r, 1000));
    const firstVisit = server.bytesSent();
    check(firstVisit < FIRST_VISIT_MOST_BYTES,
          `the first visit transfers ${(firstVisit / 1e6).toFixed(3)} MB before the first touch (at most ${FIRST_VISIT_MOST_BYTES / 1e6} MB)`);
    const program = await served(server.url, 'posewise.wasm');
    check(program && program.type === 'application/wasm' && program.encoding === 'br',
          `the program comes as application/wasm in brotli (${program ? `${program.type}, ${program.encoding || 'not compressed'}` : 'not seen'})`);
    const titleDiff = difference(title, readPng(path.join(shots, 'title.png')));
    check(alike(titleDiff), `the title draws as the desktop's title.png (${describe(titleDiff)})`);

    const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
    const maskable = (manifest.icons || []).find((icon) => String(icon.purpose).split(' ').includes('maskable'));
    const maskableServed = maskable && (await page.evaluate((src) => fetch(src).then((r) => r.ok && r.headers.get('content-type') === 'image/png'), maskable.src));
    check(typeof manifest.id === 'string' && manifest.id !== '' && maskableServed,
          `the manifest has an id (${manifest.id}) and a maskable icon the server sends (${maskable ? maskable.src : 'none'})`);

    if (await playLevelOne(page)) {
      check(await musicPlays(page), 'the music, fetched once the page was touched, plays');
      console.log(`     with the music, the first visit has transferred ${(server.bytesSent() / 1e6).toFixed(3)} MB`);
      const pulses = await page.evaluate(() => window.posewiseVibrations);
      check(pulses.length >= 4, `the level's presses, finish and win pulsed the vibrator (${pulses.length} calls: ${JSON.stringify(pulses.slice(0, 6))})`);
      // A phone closes the page at any moment: the won level is kept without "Next level".
      const level2 = readPng(LEVEL2_TITLE);
      await openTitle(page, server.url, 'reload on the completion screen');
      const next = await until(page, (p) => sameTitle(difference(p, level2, TITLE_PANEL)));
      check(next !== null, 'a reload on the completion screen keeps the won level: the title shows level 2');
      const files = await savedFiles(page);
      const prefs = Object.keys(files).find((key) => key.endsWith('/prefs.json'));
      console.log(`     IndexedDB /saves holds: ${Object.keys(files).join(', ') || 'nothing'}`);
      let parsed = null;
      try { parsed = prefs ? JSON.parse(files[prefs]) : null; } catch { parsed = null; }
      check(parsed !== null && typeof parsed === 'object', 'the saves in IndexedDB hold a readable prefs.json');

      const reloaded = await openTitle(page, server.url, 'reload');
      const kept = difference(reloaded, level2, TITLE_PANEL);
      check(sameTitle(kept), `after a reload the title still shows level 2 (${describe(kept)} in its panel)`);
      console.log(`     reloaded title vs title-level2.png: ${describe(difference(reloaded, level2))}`);

      // Offline: the service worker kept the page's files on the first visit.
      const worker = await page.evaluate(() => navigator.serviceWorker.ready.then((r) => r.active !== null && navigator.serviceWorker.controller !== null));
      check(worker, 'the service worker is installed and serves the page');
      await server.close();
      const offline = await openTitle(page, server.url, 'offline reload');
      await page.keyboard.press('Shift');
      check(await musicPlays(page), 'offline, the music the service worker kept plays after a touch');
      const still = difference(offline, level2, TITLE_PANEL);
      check(sameTitle(still), `with the server gone the page starts from what the service worker kept, at level 2 (${describe(still)} in the title's panel)`);
    }
  } finally {
    await browser.close();
    await server.close();
  }
  const aborted = seen.warnings.filter((line) => /Aborted|abort\(/.test(line));
  const refused = seen.warnings.filter((line) => line.includes('refused to keep data'));
  check(seen.errors.length === 0, `no page error and no console.error (${seen.errors.length} seen)`);
  check(aborted.length === 0, 'the program did not abort');
  check(refused.length === 0, 'the browser kept the saves');
  console.log(anyFailed() ? 'web smoke test: FAILED' : 'web smoke test: passed');
  process.exit(anyFailed() ? 1 : 0);
}

main().catch((error) => {
  console.log(`FAIL ${error.stack || error}`);
  process.exit(1);
});
