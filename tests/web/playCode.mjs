// "Play a code" on a phone, in headless Chromium with touch: the game's field puts the page's own
// text field over itself (so the phone's keyboard opens), limited to a code's length; the keys
// typed there stay in the field (none reaches the game as a shortcut); a damaged code leaves the
// reader's line on the game's screen, the clipboard's "Paste" fills the field when the browser
// allows it and says why when it does not, and enter plays the pose (its title as the desktop's).
//   node tests/web/playCode.mjs [build/web/page]
// With POSEWISE_SHOTS=DIR it also keeps the picture of the refused code (DIR/web-play-code.png).
import path from 'node:path';
import { serve, launchBrowser, frames, screenshot, readPng, sourceDir, check, checkProgramGoesOn, runPageTest, meanDifference, openPhonePage } from './pageSession.mjs';

const GOOD = 'BodgPp0ReyYmgThw0AkV1gAWQ2BwlkQlihwjhyFpwA0X';
const DAMAGED = 'BodgPp0ReyYmgThw0AkV1gAWQ2Bwlk';
// Centres in page pixels on a 540 x 960 screen (the layout's 1080 x 1920 at half).
const PLAY_A_CODE = { x: 415, y: 900 };
const PASTE = { x: 150, y: 460 };
const PLAY = { x: 390, y: 460 };
// The field, and the line under it where the game answers.
const FIELD = { x: 30, y: 277, w: 480, h: 65 };
const MESSAGE = { x: 20, y: 360, w: 500, h: 40 };
const TITLE_PANEL = { x: 65, y: 68, w: 410, h: 164 };



/** Pixels of the answer's orange in `rect`: a line is written there. */
function orangePixels(shot, rect) {
  let count = 0;
  for (let y = rect.y; y < rect.y + rect.h; ++y) {
    for (let x = rect.x; x < rect.x + rect.w; ++x) {
      const i = (y * shot.width + x) * 4;
      if (shot.data[i] > 180 && shot.data[i + 1] > 100 && shot.data[i + 1] < 200 && shot.data[i + 2] < 140) ++count;
    }
  }
  return count;
}

function fieldState(page) {
  return page.evaluate(() => {
    const field = document.getElementById('posewise-text-field');
    if (!field) return null;
    const box = field.getBoundingClientRect();
    return { shown: field.style.display !== 'none', focused: document.activeElement === field, value: field.value,
             maxLength: field.maxLength, box: { x: box.x, y: box.y, w: box.width, h: box.height } };
  });
}

async function main() {
  const pageDir = path.resolve(process.argv[2] || path.join(sourceDir, 'build', 'web', 'page'));
  const server = await serve(pageDir);
  const browser = await launchBrowser();
  const lines = [];
  try {
    const page = await openPhonePage(browser, server.url, lines);

    await page.touchscreen.tap(PLAY_A_CODE.x, PLAY_A_CODE.y);
    await frames(page, 5);
    let field = await fieldState(page);
    check(field && field.shown && field.focused, 'the page\'s own text field has the focus (the phone\'s keyboard opens for it)');
    if (!field) throw new Error('no text field in the page');
    const off = Math.max(Math.abs(field.box.x - FIELD.x), Math.abs(field.box.y - FIELD.y), Math.abs(field.box.w - FIELD.w),
                         Math.abs(field.box.h - FIELD.h));
    check(off <= 2, `it lies over the game's field (${JSON.stringify(field.box)})`);
    check(field.maxLength === 64, `it takes at most 64 characters (maxlength ${field.maxLength})`);

    // "w" and "l" are the game's test keys: here they are letters of a code.
    await page.keyboard.type(DAMAGED + 'wL');
    await frames(page, 3);
    field = await fieldState(page);
    check(field.value === DAMAGED + 'wL', 'the keys typed go into the field (the game\'s key listener lets them be)');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await page.touchscreen.tap(PLAY.x, PLAY.y);
    await frames(page, 6);
    const refused = await screenshot(page);
    if (process.env.POSEWISE_SHOTS) await page.screenshot({ path: path.join(process.env.POSEWISE_SHOTS, 'web-play-code.png') });
    check(orangePixels(refused, MESSAGE) > 150, 'a damaged code leaves the reader\'s line under the field');
    field = await fieldState(page);
    check(field.shown && field.focused && field.value === DAMAGED, 'and the field is back, holding the code to mend');

    // The browser refuses to read the clipboard until the page is allowed to.
    await page.touchscreen.tap(PASTE.x, PASTE.y);
    await frames(page, 10);
    const noPaste = await screenshot(page);
    check(orangePixels(noPaste, MESSAGE) > 150, 'a refused paste says why where the answers go');
    await browser.defaultBrowserContext().overridePermissions(server.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await page.evaluate((code) => navigator.clipboard.writeText(code), GOOD + '\n');
    await page.touchscreen.tap(PASTE.x, PASTE.y);
    await frames(page, 10);
    field = await fieldState(page);
    check(field.value === GOOD, `"Paste" puts the copied code in the field, its line break left out (${field.value})`);

    await page.keyboard.press('Enter');
    await page.waitForFunction(() => {
      const field = document.getElementById('posewise-text-field');
      return field && field.style.display === 'none';
    }, { timeout: 10000 });
    await frames(page, 20);
    const played = await screenshot(page);
    const posed = readPng(path.join(sourceDir, 'tests', 'web', 'title-pose.png'));
    const panel = meanDifference(played, posed, TITLE_PANEL);
    check(panel <= 1.5, `enter plays the pose: its title as the desktop's (${panel.toFixed(2)}/255 off in its panel)`);
    checkProgramGoesOn(lines);
  } finally {
    await browser.close();
    await server.close();
  }
  return lines;
}

runPageTest('web play-a-code test', main);
