#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit tests, headless scripts, and the
# browser build played in headless chromium, whose libraries are built once into
# ~/.cache/brimhollow-web; `ctest -LE web` leaves that one out), then the random player and
# the fuzzers.
# Without a display, the window tests run inside a virtual X server (Xvfb). -noreset: a server
# that resets whenever its last client leaves refuses the next test's window meanwhile.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh --web-test
# The browser build's libraries (built once per machine) are made while the game builds.
mkdir -p build
./scripts/web-libs.sh >build/web-libs.log 2>&1 &
libs=$!
cmake --preset default
cmake --build --preset default -j"$(nproc)"
if ! wait "$libs"; then
  # Once more in the foreground, so a passing hiccup (the source archive out of reach for a
  # moment) does not fail the run; the first attempt's log is shown either way.
  echo "test.sh: building the browser libraries failed; trying once more" >&2
  cat build/web-libs.log >&2
  ./scripts/web-libs.sh >&2
fi
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" ctest --preset default -j"$(nproc)"
else
  ctest --preset default -j"$(nproc)"
fi
# The random player under AddressSanitizer and UndefinedBehaviorSanitizer on every level, about
# two minutes, from a fresh seed each run (printed, with the inputs tried on each level).
./scripts/monkey.sh
# Each fuzzer for about 20 seconds.
./scripts/fuzz.sh 20
