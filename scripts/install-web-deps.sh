#!/usr/bin/env bash
# Installs the Debian packages that the web build needs, and nothing when all are present. Node
# may come from elsewhere (a newer release): any node on the PATH will do.
set -euo pipefail
packages=(emscripten cmake make googletest python3)
command -v node >/dev/null 2>&1 || packages+=(nodejs)
exec "$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"
