#!/bin/sh
# Remakes the screenshots with the headless driver, from the scripts in docs/screenshots/ and,
# for the later moments of level 3, from its walkthrough cut short (so the pictures follow the
# golden script). The README shows the first four; the rest show how the game answers a player.
# Run it after changing art:  ./scripts/screenshots.sh [BUILD]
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

walk="$here/tests/scripts/level3_walkthrough.bhs"
cut=$(mktemp)
trap 'rm -f "$cut"' EXIT
# The walkthrough up to the line matching $1, then the commands in $2.
upto() { sed "/$1/q" "$walk" > "$cut"; printf "$2" >> "$cut"; }

upto '^# --- 4\.' 'tap level.coinbox.coin.g1\nwait 100\n'
shoot puzzle "$cut"

# The first page with level 1 finished: its door's mark and best score, and the page dots.
shoot finished_door "$shots/level_select.bhs" --store-value selectCnt=4 --store-value gameScore1=71428 \
    --store-value timeCount1=70
shoot failed_use "$shots/failed_use.bhs"
shoot flight "$shots/flight.bhs"
shoot plus_one "$shots/plus_one.bhs"
shoot close_dialog "$shots/close_dialog.bhs"
shoot overview_start "$shots/overview_start.bhs"
shoot hint_view "$shots/hint_view.bhs"
shoot hint_slot "$shots/hint_slot.bhs"
# The hall once its own things are all in the bar.
upto '^# --- 2\.' 'wait 500\n'
shoot overview_emptied "$cut"
# The banner and the score plate, half-way through the completion.
upto 'expect y level.levelCompleted 331' ''
shoot score_plate "$cut"
# A 20:9 phone with the picture's shape kept.
shoot keep_aspect "$shots/level_view.bhs" --keep-aspect --screenshot-size 1800x810
echo "screenshots: docs/screenshots/*.png"
