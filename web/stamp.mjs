// Names the build in the page it serves: index.html asks for the program, its script and its assets
// under that name (?build=ID), and sw.js keeps exactly those files, each with its SHA-256, so that
// a page never runs a script of one build beside a program of another.
// Usage: node web/stamp.mjs PAGE_DIR WEB_SOURCE_DIR
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

/** The files whose build must be one: the script carries the layout of the assets and the imports
 *  of the program. */
export const PROGRAM = ['posewise.js', 'posewise.wasm', 'posewise.data'];
/** The rest of what an offline start needs, the same for every build that shares them. */
export const PAGE = ['manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

/** The files in `root`/`folder` and below, by their path from `root` ('/' between names). */
function filesUnder(root, folder) {
  if (!fs.existsSync(path.join(root, folder))) return [];
  return fs.readdirSync(path.join(root, folder), { withFileTypes: true }).flatMap((entry) => {
    const name = `${folder}/${entry.name}`;
    return entry.isDirectory() ? filesUnder(root, name) : [name];
  });
}

/** Writes PAGE_DIR/index.html and PAGE_DIR/sw.js from the templates in `webDir`; returns the build's id. */
export function stamp(pageDir, webDir) {
  const read = (name) => fs.readFileSync(path.join(pageDir, name));
  const indexTemplate = fs.readFileSync(path.join(webDir, 'index.html'), 'utf8');
  const hashes = Object.fromEntries([...PROGRAM, ...PAGE].map((name) => [name, sha256(read(name))]));
  const id = sha256(Object.values(hashes).join('') + sha256(indexTemplate)).slice(0, 16);
  const index = indexTemplate.replaceAll('@POSEWISE_WEB_BUILD_ID@', id);
  fs.writeFileSync(path.join(pageDir, 'index.html'), index);
  // The page itself is kept twice: as the folder's address and by its name.
  const kept = { './': sha256(index), 'index.html': sha256(index) };
  for (const name of PROGRAM) kept[`${name}?build=${id}`] = hashes[name];
  for (const name of PAGE) kept[name] = hashes[name];
  // The files the page fetches only when it needs them (the music): kept once fetched, if whole.
  const later = {};
  for (const name of filesUnder(pageDir, 'assets')) later[`${name}?build=${id}`] = sha256(read(name));
  const worker = fs.readFileSync(path.join(webDir, 'sw.js.in'), 'utf8')
    .replaceAll('@POSEWISE_WEB_BUILD_ID@', id)
    .replaceAll('@POSEWISE_WEB_FILES@', JSON.stringify(kept, null, 2))
    .replaceAll('@POSEWISE_WEB_LATER@', JSON.stringify(later, null, 2));
  fs.writeFileSync(path.join(pageDir, 'sw.js'), worker);
  return id;
}

if (process.argv[1] && import.meta.url === pathToFileURL(path.resolve(process.argv[1])).href) {
  const [pageDir, webDir] = process.argv.slice(2);
  const missing = [pageDir, webDir].find((dir) => !dir || !fs.existsSync(dir));
  if (missing !== undefined) {
    console.error(`stamp: [${missing ?? ''}] no such folder (usage: node web/stamp.mjs PAGE_DIR WEB_SOURCE_DIR)`);
    process.exit(2);
  }
  try {
    stamp(pageDir, webDir);
  } catch (error) {
    console.error(`stamp: [${pageDir}] ${error.message}`);
    process.exit(1);
  }
}
