#!/usr/bin/env bash
# Measures the windowed game against a bare SDL2 window under the same Xvfb: wall time from start
# to the first presented frame and peak memory (/usr/bin/time), on SDL's software renderer and on
# its GL path, then the processor share of an idle menu and of a game in progress.
#   bench/measure-window.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-7}
game="$build/tigers-goats"
bare="$build/bare_window"
for tool in Xvfb xdotool /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "measure-window: $tool is missing" >&2; exit 1; }
done

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:77
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
fi

data=$(mktemp -d)
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# One line: program, renderer, median wall seconds, median peak kilobytes.
measure() {
  local label=$1 name=$2 renderer=$3; shift 3
  local walls=() mems=() out
  out=$(mktemp)
  for _ in $(seq "$runs"); do
    env $renderer /usr/bin/time -o "$out" -f "%e %M" "$@" >/dev/null 2>&1 || true
    read -r wall mem < "$out"
    walls+=("$wall"); mems+=("$mem")
  done
  rm -f "$out"
  printf '| %-12s | %-8s | %11.0f ms | %8.1f MB |\n' "$label" "$name" \
    "$(printf '%s\n' "${walls[@]}" | median | awk '{print $1*1000}')" \
    "$(printf '%s\n' "${mems[@]}" | median | awk '{print $1/1024}')"
}

software="SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0"
gl="SDL_RENDER_DRIVER=opengl"
echo "| program      | renderer | to first frame | peak memory |"
echo "|--------------|----------|----------------|-------------|"
measure "bare SDL2" software "$software" "$bare"
measure "tigers-goats" software "$software" "$game" --windowed 540x960 --frames 1 --data-dir "$data"
# A first start: no sprite copies on disk yet, every picture rasterised from its SVG.
measure "first start" software "$software" sh -c 'exec "$0" --windowed 540x960 --frames 1 --data-dir "$(mktemp -d)"' "$game"
measure "bare SDL2" opengl "$gl" "$bare"
measure "tigers-goats" opengl "$gl" "$game" --windowed 540x960 --frames 1 --data-dir "$data"

# Processor share of the running game over a few seconds, from its own clock ticks.
cpu_share() {
  local pid=$1 seconds=$2
  local hz; hz=$(getconf CLK_TCK)
  local t0; t0=$(awk '{print $14+$15}' "/proc/$pid/stat")
  sleep "$seconds"
  local t1; t1=$(awk '{print $14+$15}' "/proc/$pid/stat")
  awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.1f%%", (b-a)/hz/s*100}'
}

log=$(mktemp)
env $software "$game" --windowed 540x960 --data-dir "$data" --seed 3 --verbose 2>"$log" &
pid=$!
for _ in $(seq 100); do grep -q "scene MenuScreen shown" "$log" && break; sleep 0.1; done
sleep 1
idle=$(cpu_share "$pid" 10)
wid=$(xdotool search --name "Tigers & Goats" | head -n1)
eval "$(xdotool getwindowgeometry --shell "$wid")"
tap() { xdotool mousemove $((X + $1 / 2)) $((Y + $2 / 2)) click 1; }
tap 540 800; sleep 0.5; tap 540 1120
for _ in $(seq 100); do grep -q "scene GamePlayMain shown" "$log" && break; sleep 0.1; done
# A goat selected with the threat lights pulsing, then a move and the tigers' reply.
tap 340 820
playing=$(cpu_share "$pid" 5)
tap 140 620
moving=$(cpu_share "$pid" 5)
kill "$pid"; wait "$pid" 2>/dev/null || true
echo
echo "| screen                          | processor (one core) |"
echo "|---------------------------------|----------------------|"
echo "| idle menu                       | $idle |"
echo "| game, lights pulsing            | $playing |"
echo "| game, a move and the reply      | $moving |"
rm -rf "$data" "$log"
