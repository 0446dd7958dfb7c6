// The studio on a phone, in headless Chromium with touch: "Create" opens it with the side view in
// its corner, a finger drags a hand, the name field puts the page's own text field over itself
// (limited to a name's length) and takes what is typed there, and "Test" proves the pose and plays
// it: the game goes to the pose's title.
//   node tests/web/studio.mjs [build/web/page]
// With POSEWISE_SHOTS=DIR it also keeps the studio's picture (DIR/web-studio.png).
import path from 'node:path';
import { serve, launchBrowser, frames, screenshot, sourceDir, check, checkProgramGoesOn, runPageTest, openPhonePage } from './pageSession.mjs';

// Centres in page pixels on a 540 x 960 screen (the layout's 1080 x 1920 at half).
const CREATE = { x: 270, y: 900 };
const TEST = { x: 410, y: 857 };
const NAME_FIELD = { x: 270, y: 142 };
// The left hand's handle at rest, and where the finger takes it.
const HAND = { x: 365, y: 493 };
const RAISED = { x: 470, y: 300 };
// Inside the side view (its own sky), and the title's "Pose of the day" bar.
const SIDE_SKY = { x: 420, y: 560 };
const POSE_OF_THE_DAY = { x: 120, y: 825 };


function pixel(shot, at) {
  const i = (at.y * shot.width + at.x) * 4;
  return { r: shot.data[i], g: shot.data[i + 1], b: shot.data[i + 2] };
}

const near = (c, r, g, b) => Math.abs(c.r - r) + Math.abs(c.g - g) + Math.abs(c.b - b) < 40;

async function drag(page, from, to, steps = 20) {
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await frames(page, 1);
  }
  await page.touchscreen.touchEnd();
  await frames(page, 3);
}

function fieldState(page) {
  return page.evaluate(() => {
    const field = document.getElementById('posewise-text-field');
    if (!field) return null;
    return { shown: field.style.display !== 'none', focused: document.activeElement === field, value: field.value,
             maxLength: field.maxLength };
  });
}

async function main() {
  const pageDir = path.resolve(process.argv[2] || path.join(sourceDir, 'build', 'web', 'page'));
  const server = await serve(pageDir);
  const browser = await launchBrowser();
  const lines = [];
  try {
    const page = await openPhonePage(browser, server.url, lines);
    const title = await screenshot(page);
    check(!near(pixel(title, SIDE_SKY), 111, 169, 191), 'no side view on the title');

    await page.touchscreen.tap(CREATE.x, CREATE.y);
    await frames(page, 8);
    const opened = await screenshot(page);
    check(near(pixel(opened, SIDE_SKY), 111, 169, 191), `"Create" opens the studio with its side view (${JSON.stringify(pixel(opened, SIDE_SKY))})`);

    await drag(page, HAND, RAISED);
    const posed = await screenshot(page);
    if (process.env.POSEWISE_SHOTS) await page.screenshot({ path: path.join(process.env.POSEWISE_SHOTS, 'web-studio.png') });
    const handLeft = pixel(posed, HAND);
    check(!near(handLeft, pixel(opened, HAND).r, pixel(opened, HAND).g, pixel(opened, HAND).b), 'the finger took the hand away');

    await page.touchscreen.tap(NAME_FIELD.x, NAME_FIELD.y);
    await frames(page, 5);
    let field = await fieldState(page);
    check(field && field.shown && field.focused, 'the name field puts the page\'s own text field over itself');
    if (!field) throw new Error('no text field in the page');
    check(field.maxLength === 20, `it takes at most 20 characters (maxlength ${field.maxLength})`);
    await page.evaluate(() => { const f = document.getElementById('posewise-text-field'); f.select(); });
    await page.keyboard.press('Backspace');
    await page.keyboard.type('Web pose');
    await page.keyboard.press('Enter');
    await frames(page, 5);
    field = await fieldState(page);
    check(field.value === 'Web pose', `what is typed there is the name (${field.value})`);

    await page.touchscreen.tap(TEST.x, TEST.y);
    // The autoplay proves the pose in a world of its own, then the pose's title comes up.
    let played = null;
    for (let i = 0; i < 40 && !played; ++i) {
      await frames(page, 10);
      const shot = await screenshot(page);
      if (near(pixel(shot, POSE_OF_THE_DAY), 115, 77, 140) && !near(pixel(shot, SIDE_SKY), 111, 169, 191)) played = shot;
    }
    check(played !== null, '"Test" proves the pose and plays it: the game is at its title');
    checkProgramGoesOn(lines);
  } finally {
    await browser.close();
    await server.close();
  }
  return lines;
}

runPageTest('web studio test', main);
