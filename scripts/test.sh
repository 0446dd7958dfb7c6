#!/usr/bin/env bash
# Configures, builds and runs every test with the default preset; fails on any failure.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

./scripts/setup.sh

# Presets can only hold a fixed job count, so the machine's core count comes in from here.
jobs="$(nproc)"
export CMAKE_BUILD_PARALLEL_LEVEL="$jobs"
export CTEST_PARALLEL_LEVEL="$jobs"

cmake --workflow --preset default

# The browser build: the same engine, game and app tests under node, then the page in Chromium.
# emscripten's tools find their node modules through NODE_PATH.
NODE_PATH=/usr/share/nodejs cmake --workflow --preset web

# Then every fuzz target over its seed corpus, so that a crash on a known input fails the run.
cmake --workflow --preset fuzz
