#!/usr/bin/env bash
# Runs the command given as root: at once when this is root already, else through sudo.
set -euo pipefail
[ "$(id -u)" -eq 0 ] && exec "$@"
if ! command -v sudo >/dev/null 2>&1; then
  echo "$(basename "$1") needs root, and this is neither root nor able to use sudo" >&2
  exit 1
fi
exec sudo "$@"
