#!/usr/bin/env bash
# Installs the Debian 12 packages Posewise builds and runs with, only those that are missing.
set -euo pipefail

# Everything the build, the tests and the game need; extend this list, nothing else.
PACKAGES=(
  build-essential cmake ninja-build pkg-config git clang python3
  libglm-dev nlohmann-json3-dev libtinygltf-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libssl-dev openssl libcurl4-openssl-dev
  libglfw3-dev libgl-dev libopenal-dev libstb-dev libvorbis-dev
  libclang-rt-14-dev
  xvfb xauth libgl1-mesa-dri libegl-mesa0 fonts-dejavu-core
  dpkg-dev file desktop-file-utils appstream groff-base lintian
  # oggenc, for tools/make_sounds.py only: the sounds it writes are committed.
  vorbis-tools
  # The browser build: emscripten (it brings node), Chromium and Firefox ESR for the page's tests.
  emscripten chromium firefox-esr
  # pyftsubset, which cuts the page's font to the letters the game writes.
  fonttools
)

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "setup.sh: no dpkg-query (not Debian?); install these by hand: ${PACKAGES[*]}" >&2
  exit 1
fi

missing=()
for package in "${PACKAGES[@]}"; do
  status="$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)"
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$package")
  fi
done

# npm comes with some node installs and as its own package with Debian's; only a missing command counts.
if ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

if [[ "$(id -u)" -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup.sh: missing packages and no root or sudo to install them: ${missing[*]}" >&2
  exit 1
fi

echo "setup.sh: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
