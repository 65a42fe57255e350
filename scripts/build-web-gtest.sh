#!/usr/bin/env bash
# Builds GoogleTest for the web from Debian's own sources, once per emscripten release, into a
# folder outside the tree (CI keeps it between runs), and prints that folder.
set -euo pipefail
version=$(emcc -dumpversion)
prefix=${TG_WEB_PREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/tigers-goats-web/$version}/gtest
if [ ! -f "$prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  echo "building GoogleTest for the web into $prefix" >&2
  # Built beside its final place and moved there whole, so that a build cut short leaves nothing
  # that looks finished. Exceptions on, as the tests throw and catch them.
  rm -rf "$prefix.part"
  emcmake cmake -S /usr/src/googletest -B "$work" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix.part" -DCMAKE_CXX_FLAGS=-fexceptions -DBUILD_GMOCK=OFF \
    -Dgtest_disable_pthreads=ON >&2
  cmake --build "$work" -j "${JOBS:-$(nproc)}" >&2
  cmake --install "$work" >&2
  rm -rf "$prefix"
  mv "$prefix.part" "$prefix"
fi
echo "$prefix"
