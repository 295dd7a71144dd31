#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer and
# freetype, from Debian's source packages, plus nlohmann-json's headers) as static WebAssembly
# libraries, once, into a cache folder outside the clone. A later run with the same recipe,
# compiler and source versions reuses it; a change of any of them builds a fresh prefix.
# Prints the prefix's path as its last line. Needs emscripten and dpkg-dev (scripts/web.sh
# installs them).
#
#   BRIMHOLLOW_WEB_CACHE   the cache folder (default ~/.cache/brimhollow-web)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
cache="${BRIMHOLLOW_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brimhollow-web}"
jobs="${BRIMHOLLOW_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}"
mkdir -p "$cache/apt/lists/partial" "$cache/apt/archives/partial"
# One build at a time: a second caller waits, then finds the libraries built.
exec 9>"$cache/lock"
flock 9
# The JavaScript tools inside emcc look for their modules where Debian's node keeps them.
export NODE_PATH=/usr/share/nodejs

packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype)

# A private list of source repositories: the machine's own apt sources stay as they are.
codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
cat >"$cache/apt/sources.list" <<EOF
deb-src http://deb.debian.org/debian $codename main
deb-src http://deb.debian.org/debian $codename-updates main
deb-src http://deb.debian.org/debian-security $codename-security main
EOF
apt_opts=(-o "Dir::Etc::sourcelist=$cache/apt/sources.list" -o "Dir::Etc::sourceparts=-"
          -o "Dir::State::Lists=$cache/apt/lists" -o "Dir::Cache::Archives=$cache/apt/archives"
          -o "APT::Sandbox::User=root" -qq)

newest_prefix() { ls -1dt "$cache"/prefix-* 2>/dev/null | head -n 1 || true; }

if ! apt-get update "${apt_opts[@]}" >&2; then
    if p="$(newest_prefix)" && [ -n "$p" ] && [ -f "$p/.complete" ]; then
        echo "web-libs: cannot reach the source archive; using the cached $p" >&2
        echo "$p"
        exit 0
    fi
    echo "web-libs: cannot read Debian's source archive" >&2
    exit 1
fi

# What apt would fetch now: the .dsc names carry the versions.
uris="$(cd "$cache" && apt-get source --print-uris "${apt_opts[@]}" "${packages[@]}")" || {
    echo "web-libs: apt-get source --print-uris failed" >&2
    exit 1
}
# grep finding nothing is said below, not a silent stop of the script.
dscs="$(echo "$uris" | { grep -o "'[^']*\.dsc'" || true; } | tr -d "'" | sed 's|.*/||' | sort)"
if [ "$(echo "$dscs" | wc -l)" -ne ${#packages[@]} ]; then
    echo "web-libs: not every source package was found:" >&2
    echo "$dscs" >&2
    exit 1
fi
key="$( {
    echo "$dscs"
    sha256sum "$here/web-libs.sh" | cut -d' ' -f1
    # The whole output is read first: head closing the pipe early could make emcc fail, and
    # with pipefail that stopped the script with nothing said.
    emcc_version="$(emcc --version 2>/dev/null || true)"
    echo "${emcc_version%%$'\n'*}"
} | sha256sum | cut -c1-16)"
prefix="$cache/prefix-$key"
if [ -f "$prefix/.complete" ]; then
    echo "web-libs: libraries already built in $prefix" >&2
    echo "$prefix"
    exit 0
fi

echo "web-libs: building the libraries into $prefix" >&2
work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
(cd "$work/src" && apt-get source --download-only "${apt_opts[@]}" "${packages[@]}" >&2)
for dsc in "$work"/src/*.dsc; do
    (cd "$work/src" && dpkg-source --no-check -q -x "$dsc" >&2)
done
srcdir() { ls -1d "$work/src/$1"-[0-9]*/ | head -n 1; }

cm() { # cm NAME SOURCE [cmake options...]: configure, build and install one library
    local name="$1" src="$2"
    shift 2
    echo "web-libs: $name" >&2
    emcmake cmake -S "$src" -B "$work/build-$name" -G "Unix Makefiles" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 ||
        { tail -n 40 "$work/$name.log" >&2; return 1; }
    { cmake --build "$work/build-$name" -j"$jobs" && cmake --install "$work/build-$name"; } \
        >>"$work/$name.log" 2>&1 || { tail -n 40 "$work/$name.log" >&2; return 1; }
}

# Threads off: the page then needs no cross-origin isolation headers from its host.
cm sdl2 "$(srcdir libsdl2)" -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_SHARED=OFF \
    -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON &
p1=$!
cm freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON &
p2=$!
wait $p1 && wait $p2
# The game's art is SVG (nanosvg); screenshots are saved as PNG (miniz). Nothing else.
cm sdl2-image "$(srcdir libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF &
p1=$!
cm sdl2-ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF &
p2=$!
# The music is Ogg Vorbis (stb_vorbis); the effects are WAVE, built in.
cm sdl2-mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_WAVE=ON &
p3=$!
wait $p1 && wait $p2 && wait $p3

# The sysroot has no /usr/include: nlohmann-json's headers go in the prefix.
mkdir -p "$prefix/include"
cp -r /usr/include/nlohmann "$prefix/include/"

rm -rf "$work"
echo "$dscs" >"$prefix/.complete"
# Prefixes of older recipes or versions are of no more use.
for old in "$cache"/prefix-*; do
    [ "$old" = "$prefix" ] || rm -rf "$old"
done
echo "web-libs: done" >&2
echo "$prefix"
