#!/usr/bin/env bash
# Installs those of the Debian packages named as arguments that are missing, with apt-get (through
# sudo when not root), and nothing when all are present.
set -euo pipefail
missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
root="$(dirname "$0")/as-root.sh"
"$root" apt-get update -q
"$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  "${missing[@]}"
