#!/usr/bin/env bash
# Brimhollow against a bare SDL2 program, side by side in one run under a virtual display with
# software GL. Prints one table; every figure is also shown as a ratio to the reference.
#   ./bench/run.sh [BUILD_DIR]     (default build/default; RUNS=5 start-ups per figure)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build/default}" && pwd)
if [ -z "${BH_BENCH_IN_X:-}" ]; then
    export BH_BENCH_IN_X=1
    exec xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" bash ${BH_BENCH_TRACE:+-x} "$0" "$BUILD"
fi
GAME=$BUILD/brimhollow
REF=$BUILD/bench/bare_sdl
RUNS=${RUNS:-5}
IDLE_S=${IDLE_S:-5}
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
W=$(mktemp -d /tmp/bh-bench.XXXXXX)
trap 'rm -rf "$W"' EXIT
# Mesa keeps compiled shaders under $XDG_CACHE_HOME unless told otherwise. A first start empties
# the game's cache folder only: the reference and every run of the game share one shader cache,
# so no run pays the driver's shader compiling that the others are spared.
export MESA_SHADER_CACHE_DIR=$W/mesa
GAMEARGS=(--assets "$ROOT/assets" --window-size 1280x810)

now_ms() { date +%s%3N; }
# CPU time of every thread of a process, in ns (scheduler figures, finer than clock ticks).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s+=$1} END {printf "%d", s}'; }
stat_of() { awk -v k="$2" '$1==k {print $2}' "$1"; }
median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
wait_stat() { # FILE KEY: until the figure is written (20 s at most)
    for _ in $(seq 400); do
        [ -f "$1" ] && grep -q "^$2 " "$1" && return 0
        sleep 0.05
    done
    echo "bench: no $2 in $1" >&2
    return 1
}
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

# The reference shows the game's own loading screen as one PNG.
printf 'wait 20\n' >"$W/first.bhs"
"$GAME" --headless --script "$W/first.bhs" --assets "$ROOT/assets" --screenshot "$W/picture.png"

# --- time to first picture -------------------------------------------------------------
ttfp() { # KIND RUN -> ms from launch to the first presented frame
    local f="$W/ttfp.$1.$2.stats" t0 pid
    t0=$(now_ms)
    case $1 in
    ref) "$REF" --picture "$W/picture.png" --stats "$f" & ;;
    first) XDG_CACHE_HOME="$W/cache.$2" "$GAME" "${GAMEARGS[@]}" --store-dir "$W/s.$2" --stats "$f" & ;;
    second) XDG_CACHE_HOME="$W/cache.warm" "$GAME" "${GAMEARGS[@]}" --store-dir "$W/s.$2" --stats "$f" & ;;
    esac
    pid=$!
    wait_stat "$f" first_present_epoch_ms
    stop "$pid"
    awk -v t0="$t0" '$1=="first_present_epoch_ms" {printf "%.1f\n", $2 - t0}' "$f"
}
# One run that reaches the menu fills the warm cache for the second starts.
XDG_CACHE_HOME="$W/cache.warm" "$GAME" "${GAMEARGS[@]}" --store-dir "$W/s.warm" &
P=$!; sleep 5; stop $P
"$REF" --picture "$W/picture.png" --mode animate --seconds 1 # fills the shader cache for it too
for i in $(seq "$RUNS"); do
    ttfp ref "$i" >>"$W/ttfp.ref"
    ttfp first "$i" >>"$W/ttfp.first"
    ttfp second "$i" >>"$W/ttfp.second"
done
T_REF=$(median <"$W/ttfp.ref"); T_FIRST=$(median <"$W/ttfp.first"); T_SECOND=$(median <"$W/ttfp.second")

# --- still screens: CPU share of one core, all measured at once -------------------------
ENTER3='wait 3000
tap root.play_btn
tap root.nextlevel
wait 1000
tap root.coml.comlevel.levl3
wait 500'
printf 'wait 3000\n' >"$W/menu.bhs"
printf 'wait 3000\ntap root.play_btn\n' >"$W/select.bhs"
printf '%s\n' "$ENTER3" >"$W/view.bhs"
printf '%s\ntap level.hit1\ntap level.thing1\ntap level.back_btn\ntap level.storagedevice.stobj1\nwait 600\n' \
    "$ENTER3" >"$W/panel.bhs"
declare -A PID
"$REF" --picture "$W/picture.png" & PID[ref]=$!
for s in menu select view panel; do
    SDL_AUDIODRIVER=none XDG_CACHE_HOME="$W/cache.warm" "$GAME" "${GAMEARGS[@]}" \
        --store-dir "$W/s.$s" --play "$W/$s.bhs" 2>/dev/null & PID[$s]=$!
done
XDG_CACHE_HOME="$W/cache.warm" "$GAME" "${GAMEARGS[@]}" --store-dir "$W/s.music" \
    --play "$W/menu.bhs" & PID[music]=$!

# Meanwhile: every level played through in the window, for its frames and its peak memory.
declare -A PLAY
for s in "$ROOT"/tests/scripts/level*_walkthrough.bhs; do
    n=$(basename "$s" _walkthrough.bhs)
    { cat "$s"; printf 'wait 1000\nkey back\ntap root.gamesClose_mc.yes_btn\n'; } >"$W/play.$n.bhs"
    SDL_AUDIODRIVER=none XDG_CACHE_HOME="$W/cache.play.$n" "$GAME" "${GAMEARGS[@]}" \
        --store-dir "$W/s.play.$n" --play "$W/play.$n.bhs" --stats "$W/play.$n.stats" \
        >/dev/null 2>&1 & PLAY[$n]=$!
done
"$REF" --picture "$W/picture.png" --stats "$W/ref.mem.stats" & REFMEM=$!

sleep 9
declare -A C0 C1
for k in "${!PID[@]}"; do C0[$k]=$(cpu_ns "${PID[$k]}"); done
T0=$(date +%s%N)
sleep "$IDLE_S"
for k in "${!PID[@]}"; do C1[$k]=$(cpu_ns "${PID[$k]}"); done
T1=$(date +%s%N)
declare -A IDLE
for k in "${!PID[@]}"; do
    IDLE[$k]=$(awk -v a="${C0[$k]}" -v b="${C1[$k]}" -v t="$((T1 - T0))" 'BEGIN {printf "%.2f", (b - a) / t * 100}')
    stop "${PID[$k]}"
done
stop "$REFMEM"

# --- animating: CPU per drawn frame while the level-select strip slides -------------------
SLIDES='tap root.nextlevel
wait 1000
tap root.nextlevel
wait 1000
tap root.prevlevel
wait 1000
tap root.prevlevel
wait 1000'
EXIT='key back
tap root.gamesClose_mc.yes_btn'
printf 'wait 3000\ntap root.play_btn\nwait 1000\n%s\n' "$EXIT" >"$W/slide0.bhs"
printf 'wait 3000\ntap root.play_btn\nwait 1000\n%s\n%s\n%s\n' "$SLIDES" "$SLIDES" "$EXIT" >"$W/slide1.bhs"
for s in slide0 slide1; do
    SDL_AUDIODRIVER=none XDG_CACHE_HOME="$W/cache.warm" "$GAME" "${GAMEARGS[@]}" --store-dir "$W/s.$s" \
        --play "$W/$s.bhs" --stats "$W/$s.stats" 2>/dev/null
done
"$REF" --picture "$W/picture.png" --mode animate --seconds 1 --stats "$W/anim0.stats"
"$REF" --picture "$W/picture.png" --mode animate --seconds 5 --stats "$W/anim1.stats"
per_frame() { # STATS0 STATS1 -> cpu ms per frame, cpu share (%), frames per second
    awk -v c0="$(stat_of "$1" cpu_ms)" -v c1="$(stat_of "$2" cpu_ms)" \
        -v f0="$(stat_of "$1" frames)" -v f1="$(stat_of "$2" frames)" \
        -v w0="$(stat_of "$1" wall_ms)" -v w1="$(stat_of "$2" wall_ms)" \
        'BEGIN {printf "%.3f %.1f %.0f\n", (c1-c0)/(f1-f0), (c1-c0)/(w1-w0)*100, (f1-f0)/(w1-w0)*1000}'
}
read -r A_GAME A_GAME_PCT A_GAME_FPS < <(per_frame "$W/slide0.stats" "$W/slide1.stats")
read -r A_REF A_REF_PCT A_REF_FPS < <(per_frame "$W/anim0.stats" "$W/anim1.stats")

# --- the loading screen: CPU while it runs (it lasts three seconds at least) -------------
XDG_CACHE_HOME="$W/cache.warm" "$GAME" "${GAMEARGS[@]}" --store-dir "$W/s.loading" 2>/dev/null &
P=$!
sleep 0.8
L0=$(cpu_ns $P); LT0=$(date +%s%N)
sleep 2
L1=$(cpu_ns $P); LT1=$(date +%s%N)
stop $P
LOADING=$(awk -v a="$L0" -v b="$L1" -v t="$((LT1 - LT0))" 'BEGIN {printf "%.1f", (b - a) / t * 100}')

# --- the plays in the window ----------------------------------------------------------------
MEM_REF=$(( $(stat_of "$W/ref.mem.stats" peak_rss_kib) / 1024 ))
PLAYS=""
for n in $(printf '%s\n' "${!PLAY[@]}" | sort); do
    wait "${PLAY[$n]}" || true
    f="$W/play.$n.stats"
    mem=$(( $(stat_of "$f" peak_rss_kib) / 1024 ))
    PLAYS+="| $n played in the window: peak memory (MiB) | $MEM_REF | $mem | $(ratio "$mem" "$MEM_REF") |"$'\n'
    PLAYS+="| $n played in the window: longest frame (ms), frames over 40 ms | - | $(stat_of "$f" longest_frame_ms), $(stat_of "$f" frames_over_40ms) | - |"$'\n'
    PLAYS+="| $n played in the window: longest wait of a new picture for its art (ms) | - | $(stat_of "$f" longest_hold_ms) | - |"$'\n'
done

# --- headless walkthroughs: game time per wall second --------------------------------------
HEADLESS=""
for s in "$ROOT"/tests/scripts/level*_walkthrough.bhs; do
    n=$(basename "$s" _walkthrough.bhs)
    for i in $(seq "$RUNS"); do # a run takes some milliseconds: the median of RUNS
        "$GAME" --headless --script "$s" --assets "$ROOT/assets" --stats "$W/$n.h.stats" >/dev/null
        stat_of "$W/$n.h.stats" game_per_wall
    done >"$W/$n.h.all"
    g=$(median <"$W/$n.h.all" | awk '{printf "%.0f", $1}')
    HEADLESS+="| $n walkthrough, headless: game time per wall second | 1 (real time) | $g | $g |"$'\n'
done

echo "| Figure | bare SDL | Brimhollow | ratio |"
echo "|---|---|---|---|"
echo "| time to first picture, first start (ms) | $T_REF | $T_FIRST | $(ratio "$T_FIRST" "$T_REF") |"
echo "| time to first picture, second start (ms) | $T_REF | $T_SECOND | $(ratio "$T_SECOND" "$T_REF") |"
for k in menu select view panel; do
    case $k in menu) l="menu, silent" ;; select) l="level select, silent" ;;
        view) l="level 3 first view, clock running, silent" ;; panel) l="level 3 open panel, silent" ;; esac
    echo "| still: $l (% of a core) | ${IDLE[ref]} | ${IDLE[$k]} | $(ratio "${IDLE[$k]}" "${IDLE[ref]}") |"
done
echo "| still: menu with music (% of a core) | ${IDLE[ref]} | ${IDLE[music]} | $(ratio "${IDLE[music]}" "${IDLE[ref]}") |"
echo "| animating: CPU per drawn frame (ms) | $A_REF | $A_GAME | $(ratio "$A_GAME" "$A_REF") |"
echo "| animating: CPU share (%) at frames per second | $A_REF_PCT at $A_REF_FPS | $A_GAME_PCT at $A_GAME_FPS | $(ratio "$A_GAME_PCT" "$A_REF_PCT") |"
echo "| loading screen, second start: CPU (% of a core) | - | $LOADING | - |"
printf '%s' "$PLAYS"
printf '%s' "$HEADLESS"
