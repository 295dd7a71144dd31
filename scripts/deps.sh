#!/usr/bin/env bash
# Installs the Debian packages the game builds and runs with, when any is missing.
# Uses sudo when not root; does nothing when everything is already there.
# `deps.sh --fuzz` also installs clang and its libFuzzer, which only scripts/fuzz.sh needs;
# `deps.sh --web` the browser build's compiler and source tools (scripts/web.sh), and
# `deps.sh --web-test` also the browser and its driver that the browser test plays through.
set -euo pipefail
packages=(build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
          libsdl2-mixer-dev nlohmann-json3-dev libgtest-dev fonts-dejavu-core xvfb xauth)
case "${1:-}" in
  --fuzz) packages+=(clang libclang-rt-dev) ;;
  --web) packages+=(emscripten dpkg-dev python3) ;;
  --web-test) packages+=(emscripten dpkg-dev python3 chromium chromium-driver python3-selenium
                         python3-pil) ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
