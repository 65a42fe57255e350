#!/usr/bin/env bash
# Measures the windowed game against a bare SDL2 window under the same Xvfb: wall time from start
# to the first presented frame and peak memory (/usr/bin/time), on SDL's software renderer and on
# its GL path, then the processor share of an idle menu and of a game in progress. Each is measured
# silent and with sound on: SDL's disk audio driver, writing to /dev/null, stands for a sound
# device. With sound on the music slider is also dragged for a second, and the game's frame log
# (TG_FRAME_LOG=1) tells whether a frame came late while audio.txt was saved at every change.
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
  # -noreset: a server that resets as its last client leaves can drop the next start's connection.
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
fi

# On the disk the build is on, as a player's data folder is: never a folder held in memory.
data="$build/measure-data"
# The sprites' copies go to a cache folder of the measure's own, and a first start gets a new one.
export TG_CACHE_DIR="$build/measure-cache"
first="$build/measure-first"
rm -rf "$data" "$TG_CACHE_DIR" "$first"; mkdir -p "$data" "$first"
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# One line: program, renderer, sound, median wall milliseconds and median peak megabytes, each
# beside its ratio to the bare window on the same renderer (the first bare row of a renderer is
# its reference). The wall time is read from the shell's clock around the run: /usr/bin/time
# counts in hundredths of a second, too coarse for a tenth of a 30 ms start.
declare -A bare_wall bare_mem
measure() {
  local label=$1 name=$2 audio=$3 renderer=$4; shift 4
  local walls=() mems=() out start end wall mem
  out=$(mktemp)
  for _ in $(seq "$runs"); do
    start=$EPOCHREALTIME
    env $renderer /usr/bin/time -o "$out" -f "%M" "$@" >/dev/null 2>&1 || true
    end=$EPOCHREALTIME
    walls+=("$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.1f", (b - a) * 1000}')")
    mems+=("$(tail -n1 "$out")")
  done
  rm -f "$out"
  wall=$(printf '%s\n' "${walls[@]}" | median)
  mem=$(printf '%s\n' "${mems[@]}" | median | awk '{printf "%.1f", $1 / 1024}')
  if [ "$label" = "bare SDL2" ] && [ -z "${bare_wall[$name]:-}" ]; then
    bare_wall[$name]=$wall bare_mem[$name]=$mem
  fi
  printf '| %-12s | %-8s | %-5s | %11.1f ms | x%5.2f | %8.1f MB | x%5.2f |\n' "$label" "$name" \
    "$audio" "$wall" "$(awk -v a="$wall" -v b="${bare_wall[$name]}" 'BEGIN {print a / b}')" \
    "$mem" "$(awk -v a="$mem" -v b="${bare_mem[$name]}" 'BEGIN {print a / b}')"
}

software="SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0"
gl="SDL_RENDER_DRIVER=opengl"
sound="SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null"
echo "Targets: first frame at most x1.1 the bare window, peak memory at it at most x1.5."
echo
echo "| program      | renderer | sound | to first frame | x bare | peak memory | x bare |"
echo "|--------------|----------|-------|----------------|--------|-------------|--------|"
measure "bare SDL2" software off "$software" "$bare"
measure "tigers-goats" software off "$software" "$game" --windowed 540x960 --frames 1 --data-dir "$data"
measure "tigers-goats" software on "$software $sound" "$game" --windowed 540x960 --frames 1 --data-dir "$data"
# A first start: no sprite copies on disk yet, every picture rasterised from its SVG.
measure "first start" software off "$software" sh -c 'export TG_CACHE_DIR="$(mktemp -d -p "$1")"; exec "$0" --windowed 540x960 --frames 1 --data-dir "$(mktemp -d -p "$1")"' "$game" "$first"
measure "bare SDL2" opengl off "$gl" "$bare"
measure "tigers-goats" opengl off "$gl" "$game" --windowed 540x960 --frames 1 --data-dir "$data"
measure "tigers-goats" opengl on "$gl $sound" "$game" --windowed 540x960 --frames 1 --data-dir "$data"

# Processor share of the running game over a few seconds, from its own clock ticks.
cpu_share() {
  local pid=$1 seconds=$2
  local hz; hz=$(getconf CLK_TCK)
  local t0; t0=$(awk '{print $14+$15}' "/proc/$pid/stat")
  sleep "$seconds"
  local t1; t1=$(awk '{print $14+$15}' "/proc/$pid/stat")
  awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.1f%%", (b-a)/hz/s*100}'
}

# One run on the software renderer: the idle menu, with sound on a second's drag of the music
# slider, then a game; the processor shares, and the peak memory of the whole run.
session() {
  local with_sound=$1
  local envs=$software
  [ "$with_sound" = on ] && envs="$software $sound"
  log=$(mktemp)
  env $envs TG_FRAME_LOG=1 "$game" --windowed 540x960 --data-dir "$data" --seed 3 --verbose 2>>"$log" &
  pid=$!
  for _ in $(seq 100); do grep -q "scene MenuScreen shown" "$log" && break; sleep 0.1; done
  sleep 1
  idle=$(cpu_share "$pid" 10)
  wid=$(xdotool search --name "Tigers & Goats" | head -n1)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  tap() { xdotool mousemove $((X + $1 / 2)) $((Y + $2 / 2)) click 1; }
  drag="-"
  if [ "$with_sound" = on ]; then
    # The sound button, then the music knob carried back and forth along the slider, a step
    # every 8 ms (a mouse reports at 125 a second).
    tap 970 110; sleep 1
    local y=$((Y + 860 / 2)) x0=$((X + 260 / 2)) x1=$((X + 820 / 2)) p steps=""
    for i in $(seq 0 119); do
      p=$((i % 40)); [ $p -ge 20 ] && p=$((40 - p))
      steps+=" mousemove $((x0 + (x1 - x0) * p / 20)) $y sleep 0.008"
    done
    echo "drag begins" >>"$log"
    xdotool mousemove $x0 $y mousedown 1 $steps mouseup 1
    echo "drag ends" >>"$log"
    sleep 1.2
    # The frame-log lines that cover the drag: from the first after it began to the first after
    # it ended. Late: more than twice the pace the loop aimed at.
    drag=$(awk '/^drag begins/ {on = 1; next} /^drag ends/ {last = 1; next}
      on && /^frame log:/ {
        for (i = 1; i <= NF; ++i) if ($i == "late,") { late += $(i - 1); m = $(i + 2) + 0 }
        if (m > longest) longest = m
        if (last) exit
      }
      END {printf "%d late frames (longest %.0f ms)", late, longest}' "$log")
    tap 540 1240; sleep 1
  fi
  tap 540 800; sleep 0.5; tap 540 1120
  for _ in $(seq 100); do grep -q "scene GamePlayMain shown" "$log" && break; sleep 0.1; done
  # A goat selected with the threat lights pulsing, then a move and the tigers' reply.
  tap 340 820
  playing=$(cpu_share "$pid" 5)
  tap 140 620
  moving=$(cpu_share "$pid" 5)
  peak=$(awk '/^VmHWM:/ {printf "%.1f MB", $2 / 1024}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  if [ "$with_sound" = on ] && ! grep -q "^sound on" "$log"; then
    echo "measure-window: the sound device did not open" >&2
  fi
  local s; s=$(printf '%-5s' "$with_sound")
  rows+=("| idle menu                       | $s | $idle |")
  rows+=("| game, lights pulsing            | $s | $playing |")
  rows+=("| game, a move and the reply      | $s | $moving |")
  peaks+=("| $s | $peak | $drag |")
  rm -f "$log"
}
rows=() peaks=()
session off
session on
echo
echo "| screen                          | sound | processor (one core) |"
echo "|---------------------------------|-------|----------------------|"
printf '%s\n' "${rows[@]}"
echo
echo "| sound | peak memory, menu and a game | music slider dragged for a second |"
echo "|-------|------------------------------|-----------------------------------|"
printf '%s\n' "${peaks[@]}"
rm -rf "$data" "$TG_CACHE_DIR" "$first"
