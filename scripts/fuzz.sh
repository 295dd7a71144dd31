#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) and runs
# each for SECONDS (default 20) on its seed corpus in tests/fuzz/<name>/. What a run learns is
# kept in build/fuzz/corpus/<name>/, so the seeds in the tree stay small; a crashing input is
# written to build/fuzz/crashes/ and the script fails. scripts/test.sh runs it for 20 s each.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
./scripts/deps.sh --fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))"
mkdir -p build/fuzz/crashes
failed=()
for name in progress_store settings layout driver_script web_address; do
  mkdir -p "build/fuzz/corpus/$name"
  echo "== fuzz_$name for ${seconds}s"
  if ! "build/fuzz/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len=4096 \
      -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="build/fuzz/crashes/${name}-" \
      "build/fuzz/corpus/$name" "tests/fuzz/$name" 2>"build/fuzz/$name.log"; then
    failed+=("$name")
    tail -n 30 "build/fuzz/$name.log"
  fi
  grep -E "^(Done|stat::number_of_executed_units)" "build/fuzz/$name.log" || true
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzers that found a crash: ${failed[*]} (inputs in build/fuzz/crashes/)"
  exit 1
fi
