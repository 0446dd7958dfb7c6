// Pictures of the page on a phone, upright and turned (412x915 CSS pixels at a pixel ratio of 2),
// for the README. The canvas must fill the screen at the device's pixels; its sizes are printed.
// Usage: node tests/web/shots.mjs PAGE_DIR OUT_DIR   (writes web-portrait.png and web-landscape.png)
import fs from 'node:fs';
import path from 'node:path';
import { sourceDir, serve, launchBrowser, frames, firstFrame } from './pageSession.mjs';

const pageDir = path.resolve(process.argv[2] || path.join(sourceDir, 'build', 'web', 'page'));
const outDir = path.resolve(process.argv[3] || path.join(sourceDir, 'docs', 'screenshots'));
const VIEWS = [
  { name: 'web-portrait.png', width: 412, height: 915 },
  { name: 'web-landscape.png', width: 915, height: 412 },
];

const server = await serve(pageDir);
const browser = await launchBrowser();
let failed = false;
try {
  for (const view of VIEWS) {
    const page = await browser.newPage();
    page.on('pageerror', (error) => { failed = true; console.log(`page error: ${error.message}`); });
    await page.setViewport({ width: view.width, height: view.height, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    await page.goto(server.url, { waitUntil: 'load' });
    await firstFrame(page);
    await frames(page, 10);
    const sizes = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      return { canvas: [canvas.width, canvas.height], box: [box.width, box.height],
               screen: [innerWidth, innerHeight], ratio: devicePixelRatio };
    });
    const wanted = [Math.round(sizes.screen[0] * sizes.ratio), Math.round(sizes.screen[1] * sizes.ratio)];
    const fills = sizes.canvas[0] === wanted[0] && sizes.canvas[1] === wanted[1];
    console.log(`${view.name}: canvas ${sizes.canvas.join('x')} px, on the page ${sizes.box.join('x')}, ` +
                `viewport ${sizes.screen.join('x')} at ${sizes.ratio} -> ${fills ? 'fills it' : 'DOES NOT fill it'}`);
    if (!fills) failed = true;
    fs.mkdirSync(outDir, { recursive: true });
    await page.screenshot({ path: path.join(outDir, view.name), type: 'png' });
    await page.close();
  }
} finally {
  await browser.close();
  await server.close();
}
process.exit(failed ? 1 : 0);
