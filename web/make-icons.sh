#!/usr/bin/env bash
# Draws the home-screen icons of the page from the game's icon: make-icons.sh ICON.svg OUTDIR
set -euo pipefail
[[ $# -eq 2 ]] || { echo "usage: make-icons.sh ICON.svg OUTDIR" >&2; exit 2; }
mkdir -p "$2"
for size in 192 512; do
  rsvg-convert --width "$size" --height "$size" --keep-aspect-ratio --background-color '#0c1812' \
    --output "$2/icon-$size.png" "$1"
done
