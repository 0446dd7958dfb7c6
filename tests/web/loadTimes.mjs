// Load to the first drawn frame, on a first visit (a fresh browser profile each time) and on a
// reload, in headless Chromium at 540x960: the median and range of RUNS runs per page folder, the
// folders measured in turn so that a loaded machine weighs on each alike.
// Usage: node tests/web/loadTimes.mjs RUNS PAGE_DIR [PAGE_DIR ...]
import path from 'node:path';
import { serve, launchBrowser, firstFrame } from './pageSession.mjs';

const runs = Number(process.argv[2]);
const dirs = process.argv.slice(3).map((dir) => path.resolve(dir));
if (!(runs > 0) || dirs.length === 0) {
  console.error('usage: node tests/web/loadTimes.mjs RUNS PAGE_DIR [PAGE_DIR ...]');
  process.exit(2);
}

const times = dirs.map(() => ({ first: [], reload: [], bytes: [] }));
const browser = await launchBrowser();
try {
  for (let run = 0; run < runs; ++run) {
    for (const [i, dir] of dirs.entries()) {
      const server = await serve(dir);
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
      await page.goto(server.url, { waitUntil: 'load' });
      times[i].first.push(await firstFrame(page));
      await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready);
      await new Promise((r) => setTimeout(r, 1000));
      times[i].bytes.push(server.bytesSent());
      await page.goto(server.url, { waitUntil: 'load' });
      times[i].reload.push(await firstFrame(page));
      await context.close();
      await server.close();
    }
  }
} finally {
  await browser.close();
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const show = (values) => `median ${median(values).toFixed(0)} ms (${Math.min(...values).toFixed(0)}-${Math.max(...values).toFixed(0)})`;
for (const [i, dir] of dirs.entries()) {
  console.log(`${dir}: first visit ${show(times[i].first)}, reload ${show(times[i].reload)}, ` +
              `first visit sends ${(median(times[i].bytes) / 1e6).toFixed(3)} MB`);
}
