#!/usr/bin/env bash
# Builds the window's libraries for the web (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer and the font
# engine) from Debian's own source packages, static, into one folder outside the tree that later
# builds reuse (once per emscripten release), and prints that folder. emscripten's own ports
# download their sources at build time, which a build here must never do.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
version=$(emcc -dumpversion)
prefix=${TG_WEB_PREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/tigers-goats-web/$version}/sdl
jobs=${JOBS:-$(nproc)}
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# The sources come from the mirror that apt already uses; a minimal Debian also needs xz to unpack
# them and dpkg-dev to do it.
"$here/apt-install-missing.sh" xz-utils dpkg-dev >&2
if ! apt-get source --print-uris libsdl2 >/dev/null 2>&1; then
  "$here/add-debian-sources.sh" >&2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "building the web's libraries into $prefix" >&2
rm -rf "$prefix.part"
mkdir -p "$prefix.part"

fetch() {  # fetch PACKAGE: unpacks Debian's source of PACKAGE under $work and prints its folder
  (cd "$work" && apt-get source --download-only -q "$1" >&2 &&
    dpkg-source --no-check -x "$(ls "$1"_*.dsc | head -n 1)" "$1-src" >&2)
  echo "$work/$1-src"
}

build() {  # build NAME SOURCE [CMAKE OPTIONS...]: configures, builds and installs one library
  local name=$1 source=$2
  shift 2
  emcmake cmake -S "$source" -B "$work/build-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix.part" -DCMAKE_PREFIX_PATH="$prefix.part" \
    -DCMAKE_FIND_ROOT_PATH="$prefix.part" -DBUILD_SHARED_LIBS=OFF "$@" >&2
  cmake --build "$work/build-$name" -j "$jobs" >&2
  cmake --install "$work/build-$name" >&2
}

# The browser runs one thread: SDL's timers and audio come from the page's own loop.
build sdl2 "$(fetch libsdl2)" -DSDL_THREADS=OFF -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype "$(fetch freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2-ttf "$(fetch libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF
# The sprites are SVG alone; PNG would pull libpng in.
build sdl2-image "$(fetch libsdl2-image)" -DSDL2IMAGE_PNG=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SVG=ON
# The clips are WAV and the music OGG, read by the decoder that SDL2_mixer carries in its source.
build sdl2-mixer "$(fetch libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF

touch "$prefix.part/.complete"
rm -rf "$prefix"
mv "$prefix.part" "$prefix"
echo "$prefix"
