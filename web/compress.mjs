// Writes a brotli (.br) and a gzip (.gz) copy beside each of the page's text and program files, at
// the strongest settings: a static server sends them as they are to browsers that take them.
// Usage: node web/compress.mjs PAGE_DIR
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const COMPRESSED = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest', '.json', '.svg']);
const pageDir = process.argv[2];
if (!pageDir || !fs.existsSync(pageDir)) {
  console.error(`compress: [${pageDir ?? ''}] no page folder to compress`);
  process.exit(2);
}

for (const name of fs.readdirSync(pageDir)) {
  if (!COMPRESSED.has(path.extname(name))) continue;
  const file = path.join(pageDir, name);
  const body = fs.readFileSync(file);
  const br = zlib.brotliCompressSync(body, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length,
    },
  });
  const gz = zlib.gzipSync(body, { level: zlib.constants.Z_BEST_COMPRESSION });
  fs.writeFileSync(`${file}.br`, br);
  fs.writeFileSync(`${file}.gz`, gz);
}
