#!/usr/bin/env bash
# Builds the game with the default preset and starts it; extra arguments go to the game.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

./scripts/setup.sh
cmake --preset default
# The game alone: the tests and benchmarks are scripts/test.sh's to build.
cmake --build --preset default --target posewise -j"$(nproc)"

game=build/default/posewise

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "play.sh: no display found, so the game plays itself headless: the autoplay of every level" >&2
  exec "$game" --headless --autoplay "$@"
fi

# With a display the game opens its window (540 x 960, resizable); --size WxH changes that.
exec "$game" "$@"
