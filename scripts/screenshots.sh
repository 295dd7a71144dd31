#!/bin/sh
# Remakes the README's screenshots with the headless driver, from the scripts in
# docs/screenshots/ and, for the puzzle, from level 3's walkthrough up to its swap puzzle (so the
# picture follows the golden script). Run it after changing art:  ./scripts/screenshots.sh [BUILD]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build/default"}
game="$build/brimhollow"
shots="$here/docs/screenshots"
[ -x "$game" ] || { echo "screenshots: build the game first ($game is missing)" >&2; exit 1; }

shoot() { # NAME SCRIPT [--store-value ...]
    name=$1; script=$2; shift 2
    "$game" --headless --assets "$here/assets" --script "$script" --screenshot "$shots/$name.png" "$@"
}

shoot menu "$shots/menu.bhs"
shoot level_select "$shots/level_select.bhs" --store-value selectCnt=4 --store-value gameScore3=71428
shoot level_view "$shots/level_view.bhs"

puzzle=$(mktemp)
trap 'rm -f "$puzzle"' EXIT
sed '/^# --- 4\./q' "$here/tests/scripts/level3_walkthrough.bhs" > "$puzzle"
printf 'tap level.coinbox.coin.g1\nwait 100\n' >> "$puzzle"
shoot puzzle "$puzzle"
echo "screenshots: docs/screenshots/{menu,level_select,level_view,puzzle}.png"
