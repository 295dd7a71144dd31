#!/usr/bin/env bash
# ctest's entry to the browser test: the browser, its driver and the browser build's tools
# installed when missing, then the play (browser_play.py).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/../../scripts/deps.sh" --web-test >&2
exec /usr/bin/python3 "$here/browser_play.py" "$@"
