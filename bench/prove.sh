#!/usr/bin/env bash
# The explorer's whole searches, folded and gathered, their folds and gathering checked: each
# level's proof that the completion can be reached from every state a player can reach. Too
# long for CI (minutes per level on a many-core machine), so ctest runs bounded searches and
# this records the proof; the README's table of proofs comes from it.
# Usage: ./bench/prove.sh [BUILD_DIR] [LEVEL...]   (default build/default, levels 1-5)
#   WORKERS=N (default: the cores less two), BUDGET=N states (default 20,000,000),
#   CHECK=K checks every K-th folded state against its stand-in (default 10),
#   GATHER=0 searches without taking the things in reach at once (default: gathering, its
#   premise checked by WALKS=N random walks, default 10), FILL=1 also fills what the items held
#   fit in the view at once (level 2's sockets; checked by the same walks), OPEN=1 also opens
#   what a plain tap opens while gathering (level 2's trunk and boxes), BOOK=DIR writes each
#   search's book to DIR/levelN.book as it goes and goes on from the one there, if any (a search
#   longer than the machine stays up)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
shift || true
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(1 2 3 4 5)
workers=${WORKERS:-$(($(nproc) > 3 ? $(nproc) - 2 : 1))}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "| level | states (+checked) | transitions | moments walked | verdict | time ($workers workers) |"
echo "|---|---|---|---|---|---|"
status=0
for n in "${levels[@]}"; do
    start=$(date +%s)
    gather=()
    [ "${GATHER:-1}" = 0 ] || gather=(--gather --check-gathers "${WALKS:-10}")
    [ "${FILL:-0}" = 0 ] || gather+=(--fill --check-gathers "${WALKS:-10}")
    [ "${OPEN:-0}" = 0 ] || gather+=(--open)
    if [ -n "${BOOK:-}" ]; then
        gather+=(--save "$BOOK/level$n.book")
        [ ! -f "$BOOK/level$n.book" ] || gather+=(--resume "$BOOK/level$n.book")
    fi
    "$build/brimhollow" --explore "$n" --fold --check-folds "${CHECK:-10}" "${gather[@]}" \
        --budget-states "${BUDGET:-20000000}" --workers "$workers" \
        --report "$out/level$n.json" >"$out/level$n.txt" 2>&1 || status=1
    secs=$(($(date +%s) - start))
    python3 - "$out/level$n.json" "$secs" <<'PY' || { echo "| $n | no report: see the run's output | | | | FAILED | ${secs} s |"; status=1; }
import json, sys
r = json.load(open(sys.argv[1]))
if not r.get("complete"):
    verdict = "budget spent: not proven"
elif r.get("dead_states") or r.get("faults"):
    verdict = f"{r.get('dead_states', 0)} dead states, {len(r.get('faults', []))} faults"
elif r.get("gather_misses"):
    verdict = f"{len(r['gather_misses'])} moments walked lead nowhere searched: not proven"
else:
    verdict = "**no dead end**, no fault"
print(f"| {r['level'][5:]} | {r['states'] - r['fold_checks']:,} (+{r['fold_checks']:,}) | "
      f"{r['transitions']:,} | {r.get('gather_checks', 0):,} ({r.get('gather_outside', 0):,} outside) | "
      f"{verdict} | {sys.argv[2]} s |")
PY
done
exit $status
