#!/usr/bin/env bash
# Lets `apt-get source` reach Debian's source packages: adds deb-src entries for the mirrors that
# apt already uses (through sudo when not root), then refreshes the package lists.
set -euo pipefail
list=/etc/apt/sources.list.d/tigers-goats-sources.sources
entries=""
# The newer form: stanzas of "Types: deb" in .sources files, copied with their mirror and keys.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && [ "$f" != "$list" ] || continue
  entries+=$(awk 'BEGIN { RS = ""; ORS = "\n\n" }
    /(^|\n)Types:[^\n]*deb([ \n]|$)/ && !/deb-src/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f")
  entries+=$'\n\n'
done
# The older form: one "deb" line each in sources.list.
if [ -f /etc/apt/sources.list ]; then
  lines=$(sed -n 's/^deb \(.*\)$/\1/p' /etc/apt/sources.list)
  while read -r uri suite components; do
    [ -n "$uri" ] || continue
    entries+="Types: deb-src"$'\n'"URIs: $uri"$'\n'"Suites: $suite"$'\n'"Components: $components"$'\n\n'
  done <<<"$lines"
fi
if [ -z "${entries//[$'\n']/}" ]; then
  echo "no Debian mirror found in apt's sources to take the source packages from" >&2
  exit 1
fi
root="$(dirname "$0")/as-root.sh"
printf '%s' "$entries" | "$root" tee "$list" >/dev/null
"$root" apt-get update -q
