#!/usr/bin/env bash
# The game in a browser: installs what the browser build needs from Debian, builds its libraries
# once into a cache folder outside the clone (scripts/web-libs.sh), builds the game into
# build-web/ (index.html, brimhollow.js, brimhollow.wasm, brimhollow.data) and serves that
# folder on 127.0.0.1. Any static web host can serve build-web/ as it is.
#
#   ./scripts/web.sh [--no-serve] [--port N]
#
#   --no-serve             only build
#   BRIMHOLLOW_WEB_CACHE   the library cache (default ~/.cache/brimhollow-web)
#   BRIMHOLLOW_WEB_OUT     where the site goes (default build-web/ in the clone)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
serve=1
port=8080
while [ $# -gt 0 ]; do
    case "$1" in
        --no-serve) serve=0 ;;
        --port) port="$2"; shift ;;
        *) echo "usage: $0 [--no-serve] [--port N]" >&2; exit 2 ;;
    esac
    shift
done

./scripts/deps.sh --web
export BRIMHOLLOW_WEB_PREFIX="$(./scripts/web-libs.sh | tail -n 1)"
out="${BRIMHOLLOW_WEB_OUT:-$root/build-web}"
build="${BRIMHOLLOW_WEB_BUILD:-$root/build/web}"
jobs="${BRIMHOLLOW_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}"
export NODE_PATH=/usr/share/nodejs
cmake --preset web -B "$build" -DBRIMHOLLOW_WEB_SITE="$out" >/dev/null
cmake --build "$build" -j"$jobs" --target web_site
echo "web: the site is in $out"
ls -l "$out"

if [ "$serve" = 1 ]; then
    echo "web: serving on http://127.0.0.1:$port/ (Ctrl-C stops)"
    exec python3 -m http.server --bind 127.0.0.1 --directory "$out" "$port"
fi
