// A player's page across a new build: build A is installed, then the server moves to build B while
// B's program cannot be fetched, then the network goes, then B is served in full. At every start
// the script and the program that ran must be of one build, and no cache of the service worker
// may hold parts of two.
// Usage: node tests/web/twoBuilds.mjs PAGE_DIR [WEB_SOURCE_DIR]   (the second: other page templates)
//
// The two builds are copies of the built page, each marked: its script sets a mark and its program
// carries the same mark in a custom section; web/stamp.mjs names each as the build does.
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { sourceDir, serve, staticFiles, launchBrowser, firstFrame, check, anyFailed } from './pageSession.mjs';
import { stamp } from '../../web/stamp.mjs';

const pageDir = path.resolve(process.argv[2] || path.join(sourceDir, 'build', 'web', 'page'));
const webDir = path.resolve(process.argv[3] || path.join(sourceDir, 'web'));
const MARK_SECTION = 'posewise-mark';


const uleb = (n) => {
  const bytes = [];
  do {
    let byte = n & 0x7f;
    n >>>= 7;
    if (n) byte |= 0x80;
    bytes.push(byte);
  } while (n);
  return Buffer.from(bytes);
};

/** A wasm custom section named `name` holding `text`. */
function customSection(name, text) {
  const body = Buffer.concat([uleb(name.length), Buffer.from(name), Buffer.from(text)]);
  return Buffer.concat([Buffer.from([0]), uleb(body.length), body]);
}

/** A copy of the page marked `mark`, stamped as its own build; its files' SHA-256 by name. */
function markedBuild(root, mark) {
  const dir = path.join(root, mark);
  // Without the compressed copies: those are of the unmarked files.
  fs.cpSync(pageDir, dir, { recursive: true, filter: (from) => !from.endsWith('.br') && !from.endsWith('.gz') });
  const script = path.join(dir, 'posewise.js');
  fs.writeFileSync(script, `self.posewiseMark = '${mark}';\n${fs.readFileSync(script, 'utf8')}`);
  fs.appendFileSync(path.join(dir, 'posewise.wasm'), customSection(MARK_SECTION, mark));
  const id = stamp(dir, webDir);
  const hashes = {};
  // The assets are the same in both copies: the script and the program tell the builds apart.
  for (const name of ['posewise.js', 'posewise.wasm']) {
    hashes[name] = crypto.createHash('sha256').update(fs.readFileSync(path.join(dir, name))).digest('hex');
  }
  return { dir, mark, id, hashes, files: staticFiles(dir) };
}

/** What each start ran: the script's mark and the program's, recorded as the program is made. */
function recordWhatRuns(page) {
  return page.evaluateOnNewDocument((section) => {
    const markOf = (module) => {
      const found = WebAssembly.Module.customSections(module, section);
      return found.length ? new TextDecoder().decode(found[0]) : 'none';
    };
    const record = (module) => { window.posewiseRan = { script: self.posewiseMark || 'none', program: markOf(module) }; };
    const streaming = WebAssembly.instantiateStreaming;
    WebAssembly.instantiateStreaming = async (...args) => {
      const made = await streaming.apply(WebAssembly, args);
      record(made.module);
      return made;
    };
    const plain = WebAssembly.instantiate;
    WebAssembly.instantiate = async (...args) => {
      const made = await plain.apply(WebAssembly, args);
      record(made.module || args[0]);
      return made;
    };
  }, MARK_SECTION);
}

/** Loads the page; resolves to what ran ({ script, program }) and whether the first frame came. */
async function start(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  const drawn = await firstFrame(page, 20000).then(() => true, () => false);
  const ran = await page.evaluate(() => window.posewiseRan || null);
  return { drawn, ran };
}

/** The marks of the program files in every cache the service worker keeps. */
async function cachedBuilds(page, builds) {
  const byHash = {};
  for (const build of builds) for (const hash of Object.values(build.hashes)) byHash[hash] = build.mark;
  const caches = await page.evaluate(async () => {
    const hex = async (bytes) => Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)),
                                            (b) => b.toString(16).padStart(2, '0')).join('');
    const found = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      found[name] = [];
      for (const request of await cache.keys()) {
        if (!/posewise\.(js|wasm)$/.test(new URL(request.url).pathname)) continue;
        found[name].push(await hex(await (await cache.match(request)).arrayBuffer()));
      }
    }
    return found;
  });
  return Object.fromEntries(Object.entries(caches).map(([name, hashes]) => [name, hashes.map((h) => byHash[h] || 'other')]));
}

const oneBuild = (marks) => new Set(marks).size <= 1;
const describeRun = ({ drawn, ran }) => `${drawn ? 'drawn' : 'not drawn'}, ran ${ran ? `script ${ran.script} with program ${ran.program}` : 'no program'}`;

async function main() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'posewise-builds-'));
  const buildA = markedBuild(root, 'A');
  const buildB = markedBuild(root, 'B');
  let serving = buildA;
  let refused = null;  // a pattern of addresses the server cannot send
  let offline = false;
  const server = await serve((request, response) => {
    if (offline) return request.socket.destroy();
    if (refused && refused.test(request.url)) return response.writeHead(503).end();
    return serving.files(request, response);
  });
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 412, height: 915, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
    await recordWhatRuns(page);

    const first = await start(page, server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    check(first.drawn && first.ran && first.ran.script === 'A' && first.ran.program === 'A',
          `build A's first visit runs A's script with A's program (${describeRun(first)})`);

    // A new build is served, but its program does not come through.
    serving = buildB;
    refused = /posewise\.wasm/;
    const partial = await start(page, server.url);
    check(!partial.ran || partial.ran.script === partial.ran.program,
          `with build B served but its program refused, no start mixes two builds (${describeRun(partial)})`);
    await new Promise((r) => setTimeout(r, 1500));  // B's worker tries to install meanwhile
    let kept = await cachedBuilds(page, [buildA, buildB]);
    check(Object.values(kept).every(oneBuild) && Object.values(kept).some((marks) => marks.length === 2),
          `every cache holds the program files of one build (${JSON.stringify(kept)})`);

    offline = true;
    const away = await start(page, server.url);
    check(away.drawn && away.ran && away.ran.script === away.ran.program,
          `offline, the page starts from one kept build (${describeRun(away)})`);

    offline = false;
    refused = null;
    const updated = await start(page, server.url);
    check(updated.drawn && updated.ran && updated.ran.script === 'B' && updated.ran.program === 'B',
          `once build B is served in full, the page runs B (${describeRun(updated)})`);
    const installed = await page.waitForFunction(async (name) => {
      const registration = await navigator.serviceWorker.getRegistration();
      return (await caches.has(name)) && registration && !registration.installing && !registration.waiting &&
             registration.active && registration.active.state === 'activated';
    }, { timeout: 30000, polling: 200 }, `posewise-${buildB.id}`).then(() => true, () => false);
    check(installed, `build B's service worker installs once B is served in full`);
    offline = true;
    const later = await start(page, server.url);
    kept = await cachedBuilds(page, [buildA, buildB]);
    check(later.drawn && later.ran && later.ran.script === 'B' && later.ran.program === 'B' && Object.values(kept).every(oneBuild),
          `offline after B was installed, the page runs B from its cache (${describeRun(later)}; caches ${JSON.stringify(kept)})`);
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
  console.log(anyFailed() ? 'two builds: FAILED' : 'two builds: passed');
  process.exit(anyFailed() ? 1 : 0);
}

main().catch((error) => {
  console.log(`FAIL ${error.stack || error}`);
  process.exit(1);
});
