// The page as an auditor on a mid-range phone sees it (mobile, simulated throttling): the built page
// served as scripts/web.sh serves it, audited in headless Chromium. Accessibility and best practices
// must score 100; performance and its main metrics are printed (they depend on the machine's load).
// Usage: node tests/web/lighthouse.mjs PAGE_DIR [RUNS]
import path from 'node:path';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';
import { sourceDir, serve } from './pageSession.mjs';

const require = createRequire(path.join(sourceDir, 'web', 'package.json'));
const { default: lighthouse } = await import(pathToFileURL(require.resolve('lighthouse')));
const chromeLauncher = await import(pathToFileURL(require.resolve('chrome-launcher')));

const pageDir = path.resolve(process.argv[2] || path.join(sourceDir, 'build', 'web', 'page'));
const runs = Number(process.argv[3] || 1);
const MUST_BE_FULL = ['accessibility', 'best-practices'];
const METRICS = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'speed-index', 'interactive'];

const flags = ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync'];
// Chromium's sandbox refuses to start as root (CI containers); anyone else keeps it.
if (typeof process.getuid === 'function' && process.getuid() === 0) flags.push('--no-sandbox');

let failed = false;
const server = await serve(pageDir);
const chrome = await chromeLauncher.launch({ chromePath: process.env.POSEWISE_CHROMIUM || '/usr/bin/chromium', chromeFlags: flags });
try {
  for (let run = 1; run <= runs; ++run) {
    const result = await lighthouse(server.url, {
      port: chrome.port, output: 'json', logLevel: 'error',
      onlyCategories: ['performance', 'accessibility', 'best-practices'],
    });
    const { categories, audits } = result.lhr;
    const score = (id) => Math.round(categories[id].score * 100);
    console.log(`run ${run}: performance ${score('performance')}, accessibility ${score('accessibility')}, ` +
                `best practices ${score('best-practices')}; ` +
                METRICS.map((id) => `${id} ${audits[id].displayValue}`).join(', '));
    for (const id of MUST_BE_FULL) {
      if (categories[id].score === 1) continue;
      failed = true;
      const missed = categories[id].auditRefs.map((ref) => audits[ref.id])
        .filter((audit) => audit.score !== null && audit.score < 1 && audit.scoreDisplayMode !== 'informative');
      console.log(`FAIL ${id} is ${score(id)}: ${missed.map((audit) => `${audit.id} (${audit.title})`).join('; ')}`);
    }
  }
} finally {
  await chrome.kill();
  await server.close();
}
console.log(failed ? 'lighthouse: FAILED' : 'lighthouse: accessibility and best practices at 100');
process.exit(failed ? 1 : 0);
