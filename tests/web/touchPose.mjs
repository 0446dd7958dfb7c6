// Finger drags on a phone (412x915 at a pixel ratio of 2) that end on and beyond the blue hands of
// level 1: wherever a hand's ring is green, the drawn arm must reach that ring. A stretched arm once
// folded away while the measured hand stood on the target (green rings and 100 % over arms bent at
// the shoulders).
// Usage: node tests/web/touchPose.mjs PAGE_DIR
import path from 'node:path';
import { sourceDir, serve, launchBrowser, frames, firstFrame, screenshot } from './pageSession.mjs';

const VIEW = { width: 412, height: 915, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
const RATIO = VIEW.deviceScaleFactor;
const TAP_TO_PLAY = { x: 206, y: 700 };
const RESET_POSE = { x: 331, y: 881 };
const FROM = [{ x: 143, y: 467 }, { x: 279, y: 467 }]; // the hands' handles at the round's start
const BLUE_HANDS = [{ x: 151, y: 258 }, { x: 270, y: 258 }]; // where the blue hands end
// CSS pixels past the blue hands (x outwards, y up): the first pair ends as the reported drags did,
// about 15 px above them; the others end farther up and out, beyond the arms' reach, where a
// stretched arm is laid out straight and once folded.
const PAST = [[1, 15], [-2, 22], [4, 30], [-4, 38], [8, 26], [14, 20], [-9, 45], [20, 34]];
const ENDINGS = PAST.map(([out, up], i) => ({
  name: i === 0 ? 'just above the blue hands (as reported)' : `${up} px above and ${out} px out`,
  to: BLUE_HANDS.map((blue, hand) => ({ x: blue.x + (hand === 0 ? -out : out), y: blue.y - up })),
}));
const MOVES = 20;
const MOVE_MS = 30;
/** How far the drawn arm may end from the ring's centre: the handle's own radius and a margin. */
const MOST_GAP_CSS = 45;

const isGreen = ([r, g, b]) => g > 70 && g > r + 40 && g > b + 20;
const isArm = ([r, g, b]) => r > 100 && r > g + 30 && g > b + 15;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
function pixel(png, x, y) {
  const i = (y * png.width + x) * 4;
  return [png.data[i], png.data[i + 1], png.data[i + 2]];
}

/** The centre of the green ring near `at` (CSS px), in device pixels, or null when none shows. */
function ringNear(png, at) {
  const reach = 70 * RATIO;
  let sx = 0, sy = 0, n = 0;
  for (let y = Math.max(0, at.y * RATIO - reach); y < Math.min(png.height, at.y * RATIO + reach); ++y) {
    for (let x = Math.max(0, at.x * RATIO - reach); x < Math.min(png.width, at.x * RATIO + reach); ++x) {
      if (isGreen(pixel(png, x, y))) { sx += x; sy += y; ++n; }
    }
  }
  return n > 150 ? { x: sx / n, y: sy / n } : null;
}

/** CSS pixels from `centre` (device px) to the nearest pixel of a drawn arm. */
function armGap(png, centre) {
  const reach = 150 * RATIO;
  let best = Infinity;
  for (let y = Math.max(0, Math.round(centre.y - reach)); y < Math.min(png.height, centre.y + reach); ++y) {
    for (let x = Math.max(0, Math.round(centre.x - reach)); x < Math.min(png.width, centre.x + reach); ++x) {
      if (isArm(pixel(png, x, y))) best = Math.min(best, Math.hypot(x - centre.x, y - centre.y));
    }
  }
  return best / RATIO;
}

async function fingerDrag(page, from, to) {
  const finger = await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= MOVES; ++i) {
    await finger.move(from.x + ((to.x - from.x) * i) / MOVES, from.y + ((to.y - from.y) * i) / MOVES);
    await sleep(MOVE_MS);
  }
  await finger.end();
  await frames(page, 4);
}

let failed = false;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failed = true;
}

const pageDir = path.resolve(process.argv[2] || path.join(sourceDir, 'build', 'web', 'page'));
const server = await serve(pageDir);
const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  page.on('pageerror', (error) => check(false, `page error: ${error.message}`));
  await page.setViewport(VIEW);
  await page.goto(server.url, { waitUntil: 'load' });
  await firstFrame(page);
  await page.touchscreen.tap(TAP_TO_PLAY.x, TAP_TO_PLAY.y);
  // The camera comes in and the handles appear.
  await sleep(4000);
  for (const ending of ENDINGS) {
    for (let hand = 0; hand < 2; ++hand) await fingerDrag(page, FROM[hand], ending.to[hand]);
    await sleep(500);
    const picture = await screenshot(page);
    let rings = 0;
    for (let hand = 0; hand < 2; ++hand) {
      const ring = ringNear(picture, ending.to[hand]);
      if (!ring) {
        console.log(`     ${ending.name}, ${hand ? 'right' : 'left'} hand: no green ring`);
        continue;
      }
      ++rings;
      const gap = armGap(picture, ring);
      check(gap <= MOST_GAP_CSS, `${ending.name}, ${hand ? 'right' : 'left'} hand: the ring is green and the drawn arm ends ${gap.toFixed(0)} CSS px from it (at most ${MOST_GAP_CSS})`);
    }
    check(rings >= 1, `${ending.name}: at least one ring is green (${rings})`);
    await page.touchscreen.tap(RESET_POSE.x, RESET_POSE.y);
    await sleep(500);
  }
} finally {
  await browser.close();
  await server.close();
}
console.log(failed ? 'touch pose test: FAILED' : 'touch pose test: passed');
process.exit(failed ? 1 : 0);
