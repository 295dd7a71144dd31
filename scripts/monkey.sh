#!/usr/bin/env bash
# The random player on every level there is: TOTAL inputs (default 60000) shared out evenly,
# one game after another of 5000 inputs, each level from its own seed SEED + N (SEED defaults to
# the time, so every run tries new inputs; it is printed, so any run can be played again).
# PRESET (default asan: AddressSanitizer and UndefinedBehaviorSanitizer) is built first. A break
# leaves its replay in build/monkey/ and prints how to run it; the script then fails.
# Levels run side by side, at most JOBS (default 4, fewer on a smaller machine) at a time.
#   ./scripts/monkey.sh [TOTAL] [SEED]        PRESET=default JOBS=8 ./scripts/monkey.sh 1000000
set -euo pipefail
cd "$(dirname "$0")/.."
total="${1:-60000}"
seed="${2:-$(date +%s)}"
preset="${PRESET:-asan}"
jobs="${JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))" --target brimhollow
game="build/$preset/brimhollow"
levels=()
for d in src/levels/level*/; do
  n="${d%/}"; n="${n##*level}"
  levels+=("$n")
done
per=$(( total / ${#levels[@]} ))
out=build/monkey
mkdir -p "$out"
echo "== random player: seed $seed, $per inputs on each of levels ${levels[*]} ($preset build)"
start=$(date +%s)
run_level() {
  local n="$1" s=$(( seed + n ))
  local log="$out/level$n-$s.log"
  if "$game" --monkey "$per" --seed "$s" --monkey-level "$n" \
      --monkey-script "$out/level$n-$s.bhs" >"$log" 2>&1; then
    echo "level $n (seed $s): $(tail -n 1 "$log")"
  else
    echo "level $n (seed $s): BREAK"
    tail -n 30 "$log"
    return 1
  fi
}
failed=0
for n in "${levels[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || failed=1; done
  run_level "$n" &
done
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do wait -n || failed=1; done
echo "== random player: $(( per * ${#levels[@]} )) inputs in $(( $(date +%s) - start )) s, seed $seed"
exit "$failed"
