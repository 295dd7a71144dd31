#!/usr/bin/env bash
# The long run of the random player: 10 million inputs (or INPUTS) shared out over every level,
# on the release build unless PRESET says otherwise, the levels side by side. Prints the seed;
# a break leaves its replay in build/monkey/. See the README for what it took here.
#   ./scripts/soak.sh [INPUTS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${PRESET:-default}" JOBS="${JOBS:-5}" exec ./scripts/monkey.sh "${1:-10000000}" "${2:-}"
