// Two tabs of the page share one save as two games share one data folder on the desktop: the
// first tab plays, the second says that the game is open in another tab and does not start, so it
// writes nothing, until the first is gone: then it starts by itself, and so does a new tab.
// Usage: node tests/web/twoTabs.mjs PAGE_DIR
import { serve, launchBrowser, firstFrame, check, anyFailed } from './pageSession.mjs';

const ANOTHER_TAB = 'Posewise is open in another tab.';

/** What the page's saves folder holds in IndexedDB: file names and their lengths. */
function savedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/saves');
    open.onerror = () => reject(new Error('cannot open the /saves database'));
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve({}); return; }
      const files = {};
      const cursor = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) { db.close(); resolve(files); return; }
        if (at.value && at.value.contents) files[at.key] = new TextDecoder().decode(at.value.contents);
        at.continue();
      };
    };
  }));
}

const statusText = (page) => page.evaluate(() => {
  const note = document.getElementById('status');
  return note ? note.textContent : null;
});

const pageDir = process.argv[2];
const server = await serve(pageDir);
const browser = await launchBrowser();
try {
  const first = await browser.newPage();
  await first.setViewport({ width: 540, height: 960, hasTouch: true, isMobile: true });
  await first.goto(server.url, { waitUntil: 'load' });
  await firstFrame(first);
  // The first start's save reaches the browser's storage a moment after the first frame.
  let before = {};
  for (let i = 0; i < 100 && !Object.keys(before).some((name) => name.endsWith('/prefs.json')); ++i) {
    await new Promise((r) => setTimeout(r, 100));
    before = await savedFiles(first);
  }
  check(Object.keys(before).some((name) => name.endsWith('/prefs.json')), 'the first tab plays and keeps its save');

  const second = await browser.newPage();
  await second.setViewport({ width: 540, height: 960, hasTouch: true, isMobile: true });
  await second.goto(server.url, { waitUntil: 'load' });
  await second.waitForFunction((text) => {
    const note = document.getElementById('status');
    return note && note.textContent.startsWith(text);
  }, { timeout: 30000, polling: 50 }, ANOTHER_TAB).catch(() => null);
  check((await statusText(second) || '').startsWith(ANOTHER_TAB), `the second tab says "${ANOTHER_TAB}"`);
  await new Promise((r) => setTimeout(r, 2000));
  check(await second.evaluate(() => !Module.calledRun), 'the second tab never starts the game');
  // A hidden tab copies its saves; the second has none to copy.
  await second.evaluate(() => window.dispatchEvent(new Event('pagehide')));
  await new Promise((r) => setTimeout(r, 500));
  check(JSON.stringify(await savedFiles(first)) === JSON.stringify(before), 'the second tab wrote nothing');
  check(await first.evaluate(() => document.getElementById('status') === null), 'the first tab plays on');

  await first.close();
  await firstFrame(second);
  check(await statusText(second) === null, 'with the first tab closed, the waiting tab starts by itself');
  await second.close();
  const third = await browser.newPage();
  await third.setViewport({ width: 540, height: 960, hasTouch: true, isMobile: true });
  await third.goto(server.url, { waitUntil: 'load' });
  await firstFrame(third);
  check(await statusText(third) === null, 'with the first tab closed, a new tab plays');
  await third.close();
} finally {
  await browser.close();
  await server.close();
}
process.exit(anyFailed() ? 1 : 0);
