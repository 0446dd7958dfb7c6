// Pictures of the page on a phone, upright and turned (412x915 CSS pixels at a pixel ratio of 2),
// for the README. The canvas must fill the screen at the device's pixels; its sizes are printed.
// Turning the phone while the page runs must give the picture a fresh start in that shape gives.
// Usage: node tests/web/shots.mjs PAGE_DIR OUT_DIR   (writes web-portrait.png and web-landscape.png)
import fs from 'node:fs';
import path from 'node:path';
import { sourceDir, serve, launchBrowser, frames, firstFrame, screenshot } from './pageSession.mjs';

const pageDir = path.resolve(process.argv[2] || path.join(sourceDir, 'build', 'web', 'page'));
const outDir = path.resolve(process.argv[3] || path.join(sourceDir, 'docs', 'screenshots'));
const VIEWS = [
  { name: 'web-portrait.png', width: 412, height: 915 },
  { name: 'web-landscape.png', width: 915, height: 412 },
];

const server = await serve(pageDir);
const browser = await launchBrowser();
let failed = false;
const viewport = (view) => ({ width: view.width, height: view.height, deviceScaleFactor: 2, hasTouch: true, isMobile: true });

function meanDifference(a, b) {
  if (a.width !== b.width || a.height !== b.height) return 255;
  let sum = 0;
  for (let i = 0; i < a.data.length; i += 4) for (let c = 0; c < 3; ++c) sum += Math.abs(a.data[i + c] - b.data[i + c]);
  return sum / (a.width * a.height * 3);
}

async function canvasFills(page, name) {
  const sizes = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return { canvas: [canvas.width, canvas.height], box: [box.width, box.height],
             screen: [innerWidth, innerHeight], ratio: devicePixelRatio };
  });
  const wanted = [Math.round(sizes.screen[0] * sizes.ratio), Math.round(sizes.screen[1] * sizes.ratio)];
  const fills = sizes.canvas[0] === wanted[0] && sizes.canvas[1] === wanted[1];
  console.log(`${name}: canvas ${sizes.canvas.join('x')} px, on the page ${sizes.box.join('x')}, ` +
              `viewport ${sizes.screen.join('x')} at ${sizes.ratio} -> ${fills ? 'fills it' : 'DOES NOT fill it'}`);
  if (!fills) failed = true;
}

try {
  const fresh = [];
  for (const view of VIEWS) {
    const page = await browser.newPage();
    page.on('pageerror', (error) => { failed = true; console.log(`page error: ${error.message}`); });
    await page.setViewport(viewport(view));
    await page.goto(server.url, { waitUntil: 'load' });
    await firstFrame(page);
    await frames(page, 10);
    await canvasFills(page, view.name);
    fs.mkdirSync(outDir, { recursive: true });
    await page.screenshot({ path: path.join(outDir, view.name), type: 'png' });
    fresh.push(await screenshot(page));
    await page.close();
  }
  // Upright, then turned.
  const page = await browser.newPage();
  await page.setViewport(viewport(VIEWS[0]));
  await page.goto(server.url, { waitUntil: 'load' });
  await firstFrame(page);
  await page.setViewport(viewport(VIEWS[1]));
  await frames(page, 10);
  await canvasFills(page, 'turned');
  const turned = meanDifference(await screenshot(page), fresh[1]);
  console.log(`turned vs a fresh landscape start: mean ${turned.toFixed(2)}/255 per channel`);
  if (turned > 3) failed = true;
} finally {
  await browser.close();
  await server.close();
}
process.exit(failed ? 1 : 0);
