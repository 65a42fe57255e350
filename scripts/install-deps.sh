#!/usr/bin/env bash
# Installs the Debian packages that the build needs, and nothing when all are present.
set -euo pipefail
# libclang-rt-dev: the sanitizers' and libFuzzer's runtimes for clang (only recommended by it).
packages=(cmake g++ clang libclang-rt-dev make pkg-config dpkg-dev googletest libgtest-dev
  libbenchmark-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-dejavu-core
  xvfb xauth xdotool imagemagick time appstream)
exec "$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"
