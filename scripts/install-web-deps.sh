#!/usr/bin/env bash
# Installs the Debian packages that the web build and its browser test need, and nothing when all
# are present. Node may come from elsewhere (a newer release): any node on the PATH will do.
# dpkg-dev and xz-utils unpack the library sources that scripts/build-web-libs.sh builds; oggenc
# makes the page's music small; rsvg-convert draws the page's icons; chromium runs the page in the
# browser test.
set -euo pipefail
packages=(emscripten cmake make googletest python3 dpkg-dev xz-utils vorbis-tools chromium
  fonts-dejavu-core librsvg2-bin)
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)
exec "$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"
