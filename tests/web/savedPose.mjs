// A pose saved in the page survives a reload, on a phone in headless Chromium: made in the studio
// with a finger, tested (the autoplay proves it), saved under Yours; after the reload the page reads
// it back from the browser's storage, and playing it from Yours shows its title as the desktop's.
//   node tests/web/savedPose.mjs [build/web/page]
// The picture is the desktop's after the same taps (a left hand dragged by 120, 260 pixels, Test,
// Create, Save, Back, Levels, Yours, the first cell):
//   a replay of those steps with --fixed-step, ending in "screenshot tests/web/title-my-pose.png"
import path from 'node:path';
import { serve, launchBrowser, firstFrame, frames, screenshot, readPng, sourceDir, check, checkProgramGoesOn, runPageTest, meanDifference, openPhonePage } from './pageSession.mjs';

// Page pixels on a 540 x 960 screen.
const CREATE = { x: 270, y: 900 };
const LEVELS = { x: 125, y: 900 };
const LEFT_HAND = { x: 358, y: 493 };
const DRAGGED_TO = { x: 478, y: 233 };
const TEST = { x: 410, y: 857 };
const SAVE = { x: 270, y: 922 };
const BACK = { x: 130, y: 922 };
const YOURS = { x: 375, y: 860 };
const FIRST_OF_YOURS = { x: 130, y: 222 };
const TITLE_PANEL = { x: 65, y: 68, w: 410, h: 164 };
const SAVED_FILE = '/saves/posewise/poses/levels/my-pose.json';



async function tap(page, at, after = 5) {
  await page.touchscreen.tap(at.x, at.y);
  await frames(page, after);
}

async function drag(page, from, to, steps = 30) {
  await page.touchscreen.touchStart(from.x, from.y);
  await frames(page, 2);
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await frames(page, 1);
  }
  await page.touchscreen.touchEnd();
  await frames(page, 3);
}

/** Whether the browser's storage (IDBFS's database for /saves) holds the file. */
function stored(page, file) {
  return page.evaluate((wanted) => new Promise((resolve) => {
    const open = indexedDB.open('/saves');
    open.onerror = () => resolve(false);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(false); return; }
      const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(wanted);
      get.onsuccess = () => { db.close(); resolve(get.result !== undefined); };
      get.onerror = () => { db.close(); resolve(false); };
    };
  }), file);
}

async function openFirstOfYours(page) {
  await tap(page, LEVELS);
  await tap(page, YOURS);
  await tap(page, FIRST_OF_YOURS, 30);
  return screenshot(page);
}

async function main() {
  const pageDir = path.resolve(process.argv[2] || path.join(sourceDir, 'build', 'web', 'page'));
  const server = await serve(pageDir);
  const browser = await launchBrowser();
  const lines = [];
  try {
    const page = await openPhonePage(browser, server.url, lines);
    check(!(await stored(page, SAVED_FILE)), 'a fresh browser holds no saved pose');

    await tap(page, CREATE);
    await drag(page, LEFT_HAND, DRAGGED_TO);
    // The proof runs in the press; the pose's own title follows.
    await tap(page, TEST, 30);
    await tap(page, CREATE);
    await tap(page, SAVE);
    await page.evaluate(() => new Promise((done) => Module.posewiseSaves.whenCopied(done)));
    check(await stored(page, SAVED_FILE), `the saved pose is in the browser's storage (${SAVED_FILE})`);
    await tap(page, BACK, 10);

    await page.reload({ waitUntil: 'load' });
    await firstFrame(page);
    await frames(page, 5);
    const played = await openFirstOfYours(page);
    const mine = readPng(path.join(sourceDir, 'tests', 'web', 'title-my-pose.png'));
    const plain = readPng(path.join(sourceDir, 'docs', 'screenshots', 'title.png'));
    const panel = meanDifference(played, mine, TITLE_PANEL);
    check(panel <= 1.5, `after the reload Yours plays the saved pose: its title as the desktop's (${panel.toFixed(2)}/255 off)`);
    check(meanDifference(played, plain, TITLE_PANEL) > panel + 5, 'and not the first level\'s');
    checkProgramGoesOn(lines);
  } finally {
    await browser.close();
    await server.close();
  }
  return lines;
}

runPageTest('web saved pose test', main);
