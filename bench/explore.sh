#!/usr/bin/env bash
# The explorer's time, as ctest runs it (the explore.levelN tests, one level after another so
# each is timed alone): the five levels must stay within three minutes together on a CI machine.
# Usage: ./bench/explore.sh [BUILD_DIR]   (default build/default, built with its tests)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
ctest --test-dir "$build" -R '^explore\.level' -j1 >"$out" 2>&1 || true
awk -v budget=180 '
  BEGIN { print "| explorer run | time | |"; print "|---|---|---|" }
  /Test +#[0-9]+: explore\.level/ {
    name = ""; for (i = 1; i <= NF; i++) if ($i ~ /^explore\.level/) name = $i
    secs = ""; for (i = 1; i <= NF; i++) if ($i == "sec") secs = $(i - 1)
    ok = ($0 ~ /Passed/) ? "passed" : "FAILED"
    printf "| %s | %s s | %s |\n", name, secs, ok
    total += secs; n++
  }
  END {
    if (n == 0) { print "bench/explore.sh: no explore.levelN tests in this build" > "/dev/stderr"; exit 1 }
    printf "| all %d levels | %.1f s | %s (budget %d s) |\n", n, total, total <= budget ? "within" : "OVER", budget
  }' "$out"
