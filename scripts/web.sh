#!/usr/bin/env bash
# Builds the browser version (WebAssembly + WebGL 2) and serves it on this machine only, printing
# the address to open. POSEWISE_WEB_PORT picks the port (8080 by default). Ctrl-C stops the server.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

./scripts/setup.sh
export NODE_PATH=/usr/share/nodejs
cmake --preset web
cmake --build --preset web -j"$(nproc)" --target posewise

port="${POSEWISE_WEB_PORT:-8080}"
echo "web.sh: Posewise is served at http://127.0.0.1:${port}/ (Ctrl-C stops it)"
# A static server from the web build's own packages: the brotli and gzip copies the build made, the
# right types (application/wasm streams into its compile) and ETags, so a revisit only asks again.
exec web/node_modules/.bin/sirv build/web/page --host 127.0.0.1 --port "$port" --etag --maxage 0 --quiet
