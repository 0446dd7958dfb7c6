#!/usr/bin/env bash
# Takes the README's pictures with the built game, in a private virtual display:
#   scripts/screenshots.sh             into a new temporary folder, whose name it prints
#   scripts/screenshots.sh --refresh   over the committed ones in docs/screenshots/, on purpose
# The replays name their pictures under docs/screenshots/, relative to where they run, so each runs
# from the chosen folder. The page's two pictures are taken when build/web/page is there
# (./scripts/web.sh builds it).
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="$repo/build/default/posewise"
if [[ ! -x "$game" ]]; then
  echo "screenshots.sh: no $game; build the game first (./scripts/play.sh builds it)" >&2
  exit 1
fi
case "${1:-}" in
  --refresh) root="$repo" ;;
  "") root="$(mktemp -d -t posewise-shots-XXXXXX)" ;;
  *) echo "screenshots.sh: [usage] screenshots.sh [--refresh]" >&2; exit 2 ;;
esac
shots="$root/docs/screenshots"
mkdir -p "$shots/helpers"
scratch="$(mktemp -d -t posewise-shots-data-XXXXXX)"
trap 'rm -rf "$scratch"' EXIT

# The pictures need no sound: OpenAL Soft's silent driver, unless another is asked for.
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
window() { "$repo/scripts/virtual-display.sh" "$game" --fixed-step "$@"; }
replay() { (cd "$root" && window --replay "$repo/$1" "${@:2}"); }

replay docs/replays/round-shots.replay
replay docs/replays/pause-shot.replay
replay docs/screenshots/menu.replay
for scene in parabola bodies lines runner; do
  replay "docs/replays/helper-$scene.replay" --scene "$scene"
done

# The autoplay's moments of the first level, and the finale after the fifteenth.
window --autoplay --levels 1 --shots "$scratch/first" --data-dir "$scratch/first-data" >/dev/null
for moment in title posing win tap complete; do
  cp "$scratch/first/level1-$moment.png" "$shots/$moment.png"
done
# Fourteen levels headless first: the window draws in software, and only the last one is pictured.
"$game" --headless --autoplay --levels 14 --data-dir "$scratch/all-data" >/dev/null
window --autoplay --levels 1 --shots "$scratch/all" --data-dir "$scratch/all-data" >/dev/null
cp "$scratch/all/level15-finale.png" "$shots/finale.png"

# The level select, after two levels played in the same data folder.
"$game" --headless --autoplay --levels 2 --data-dir "$scratch/levels" >/dev/null
replay docs/replays/levels-shot.replay --data-dir "$scratch/levels"

# The pose of the day on the title, after today's was finished (its stars show), and "Play a code"
# with a damaged code.
"$game" --headless --autoplay --daily --data-dir "$scratch/daily" >/dev/null
replay docs/replays/poses-shots.replay --data-dir "$scratch/daily"

# The studio, from the first drag to the deletion, in a data folder of its own.
replay docs/replays/studio.replay --data-dir "$scratch/studio"

if [[ -f "$repo/build/web/page/index.html" ]]; then
  (cd "$repo" && node tests/web/shots.mjs build/web/page "$shots")
  # "Play a code" on a phone: the page's own text field over the game's, a damaged code refused.
  (cd "$repo" && POSEWISE_SHOTS="$shots" node tests/web/playCode.mjs build/web/page >/dev/null)
else
  echo "screenshots.sh: no build/web/page, so the page's pictures are not taken" >&2
fi
echo "screenshots.sh: the pictures are in $shots"
