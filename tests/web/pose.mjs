// A shared pose opened from a link, in headless Chromium on a phone's screen: index.html#pose=CODE
// starts the game on that pose (its title draws as the desktop's for the same code), and a damaged
// code leaves the game at its title with the reason on screen and on the console.
//   node tests/web/pose.mjs [build/web/page]
// The pictures are the desktop's, for the same codes:
//   xvfb-run -a build/default/posewise --data-dir DIR --frames 10 --fixed-step --play-code CODE --screenshot tests/web/title-pose.png
//   (and with the damaged code, tests/web/title-bad-code.png)
import path from 'node:path';
import { serve, launchBrowser, firstFrame, frames, screenshot, readPng, sourceDir, check, checkProgramGoesOn, runPageTest, meanDifference } from './pageSession.mjs';

const GOOD = 'BodgPp0ReyYmgThw0AkV1gAWQ2BwlkQlihwjhyFpwA0X';
const DAMAGED = 'BodgPp0ReyYmgThw0AkV1gAWQ2Bwlk';
const DAMAGED_LINE = 'posewise: --play-code: pose code: cut short (30 of 44 characters)';
const TITLE_PANEL = { x: 65, y: 68, w: 410, h: 164 };
const TARGET_AREA = { x: 0, y: 200, w: 300, h: 560 };
const NOTICE = { x: 70, y: 855, w: 400, h: 55 };



async function open(browser, url, lines) {
  const page = await browser.newPage();
  page.on('console', (message) => lines.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => lines.push(`pageerror: ${error.message}`));
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  await page.goto(url, { waitUntil: 'load' });
  await firstFrame(page);
  await frames(page, 5);
  return { page, shot: await screenshot(page) };
}

async function main() {
  const pageDir = path.resolve(process.argv[2] || path.join(sourceDir, 'build', 'web', 'page'));
  const server = await serve(pageDir);
  const browser = await launchBrowser();
  try {
    const goodLines = [];
    const good = await open(browser, `${server.url}#pose=${GOOD}`, goodLines);
    const posed = readPng(path.join(sourceDir, 'tests', 'web', 'title-pose.png'));
    const plain = readPng(path.join(sourceDir, 'docs', 'screenshots', 'title.png'));
    const panel = meanDifference(good.shot, posed, TITLE_PANEL);
    const target = meanDifference(good.shot, posed, TARGET_AREA);
    check(panel <= 1.5, `the title names the shared pose as the desktop's does (${panel.toFixed(2)}/255 off in its panel)`);
    check(target <= 4, `the target pose is the shared one (${target.toFixed(2)}/255 off the desktop's)`);
    check(meanDifference(good.shot, plain, TARGET_AREA) > target + 2, 'and not the first level\'s');
    check(!goodLines.some((line) => /--play-code|pageerror|^error/.test(line)), 'no complaint about the code');
    await good.page.close();

    const badLines = [];
    const bad = await open(browser, `${server.url}#pose=${DAMAGED}`, badLines);
    const refused = readPng(path.join(sourceDir, 'tests', 'web', 'title-bad-code.png'));
    const notice = meanDifference(bad.shot, refused, NOTICE);
    check(badLines.some((line) => line.endsWith(DAMAGED_LINE)), `the console has "${DAMAGED_LINE}"`);
    // The toast is see-through and the title's buttons lie under it now, whose letters the page's
    // software WebGL smooths a little differently (3.1 measured); without the toast it is about 90.
    check(notice <= 4, `the title shows the reason as the desktop's does (${notice.toFixed(2)}/255 off where it shows)`);
    check(meanDifference(bad.shot, plain, TITLE_PANEL) <= 1.5, 'the game is at its own title, level 1');
    checkProgramGoesOn(badLines);
  } finally {
    await browser.close();
    await server.close();
  }
  return null;
}

runPageTest('web pose link test', main);
