#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit tests and headless scripts).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake --preset default
cmake --build --preset default -j"$(nproc)"
ctest --preset default -j"$(nproc)"
