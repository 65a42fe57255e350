#!/usr/bin/env bash
# A one-second drag of the music slider in the window under Xvfb, on a quiet disk and while
# another program keeps the same disk busy (dd writing 512 MB and flushing it, over and over, in
# the data folder's directory). The game's frame log (TG_FRAME_LOG=1) tells how many frames came
# late during the drag and the longest of them; each case is run RUNS times and the median and
# the range are printed, with the durable saves of audio.txt the drag caused.
#   bench/measure-slider-drag.sh [BUILD_DIR] [RUNS] [GAME]
# GAME is the game's binary (default BUILD_DIR/tigers-goats), so that another build's can be
# measured beside it. TG_DRAG_TRACE=fsync,rename,... names the calls strace follows (with their
# times), and TG_DRAG_KEEP=FILE keeps the last run's trace there and its log in FILE.log.
set -euo pipefail
build=${1:-build}
runs=${2:-5}
game=${3:-$build/tigers-goats}
for tool in Xvfb xdotool dd strace; do
  command -v "$tool" >/dev/null || { echo "measure-slider-drag: $tool is missing" >&2; exit 1; }
done

. "$(dirname "$0")/virtual-screen.sh"
load_pid=""
stop_load() {
  [ -n "$load_pid" ] && { kill -- -"$load_pid" 2>/dev/null || true; wait "$load_pid" 2>/dev/null || true; }
  load_pid=""
  rm -f "$build/measure-drag-load"
}
cleanup() {
  stop_load
  stop_virtual_screen
}
trap cleanup EXIT
start_virtual_screen $((80 + $$ % 100))

# On the disk the build is on, as a player's data folder is: never a folder held in memory.
data="$build/measure-drag-data"
export TG_CACHE_DIR="$build/measure-drag-cache"
software="SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0"
sound="SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null"

# In a process group of its own, so that stopping it stops the dd under way too.
start_load() {
  setsid bash -c 'while :; do dd if=/dev/zero of="$0" bs=1M count=512 conv=fsync status=none; done' \
    "$build/measure-drag-load" &
  load_pid=$!
}

# One drag: prints the late frames during it, the longest late frame in ms, and the fsyncs of
# the whole run (the game's own, counted by strace; the load is another process).
one_drag() {
  local busy=$1 log trace pid
  rm -rf "$data"; mkdir -p "$data"
  log=$(mktemp) trace=$(mktemp)
  env $software $sound TG_FRAME_LOG=1 strace -f -qq --seccomp-bpf \
    -e trace=${TG_DRAG_TRACE:-fsync,fdatasync} -e signal=none -T -o "$trace" \
    "$game" --windowed 540x960 --data-dir "$data" --seed 3 --verbose 2>>"$log" &
  pid=$!
  for _ in $(seq 100); do grep -q "scene MenuScreen shown" "$log" && break; sleep 0.1; done
  sleep 1
  local wid X Y
  wid=$(xdotool search --name "Tigers & Goats" | head -n1)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  # The sound button, then the music knob carried back and forth along the slider, a step every
  # 8 ms (a mouse reports at 125 a second) for 120 steps.
  xdotool mousemove $((X + 970 / 2)) $((Y + 110 / 2)) click 1
  sleep 1
  local y=$((Y + 860 / 2)) x0=$((X + 260 / 2)) x1=$((X + 820 / 2)) p steps=""
  for i in $(seq 0 119); do
    p=$((i % 40)); [ $p -ge 20 ] && p=$((40 - p))
    steps+=" mousemove $((x0 + (x1 - x0) * p / 20)) $y sleep 0.008"
  done
  [ "$busy" = busy ] && { start_load; sleep 2; }
  local before; before=$(grep -cE "f(data)?sync\(" "$trace" || true)
  echo "drag begins" >>"$log"
  xdotool mousemove $x0 $y mousedown 1 $steps mouseup 1
  echo "drag ends" >>"$log"
  sleep 1.2
  local after; after=$(grep -cE "f(data)?sync\(" "$trace" || true)
  stop_load
  # The game is strace's child: it goes first, then strace ends with it.
  kill $(ps -o pid= --ppid "$pid") 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # The frame-log lines that cover the drag: from the first after it began to the first after it
  # ended. Late: more than twice the pace the loop aimed at.
  awk -v fsyncs=$((after - before)) '/^drag begins/ {on = 1; next} /^drag ends/ {last = 1; next}
    on && /^frame log:/ {
      for (i = 1; i <= NF; ++i) if ($i == "late,") { late += $(i - 1); m = $(i + 2) + 0 }
      if (m > longest) longest = m
      if (last) exit
    }
    END {printf "%d %.0f %d\n", late, longest, fsyncs}' "$log"
  [ -n "${TG_DRAG_KEEP:-}" ] && cp "$trace" "$TG_DRAG_KEEP" && cp "$log" "$TG_DRAG_KEEP.log"
  rm -f "$log" "$trace"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
range() { sort -n | awk 'NR == 1 {lo = $1} {hi = $1} END {print lo "-" hi}'; }

echo "| disk  | late frames in the drag (median, range) | longest late frame, ms | fsyncs of the drag |"
echo "|-------|-----------------------------------------|------------------------|--------------------|"
for busy in quiet busy; do
  lates=() longs=() syncs=()
  for _ in $(seq "$runs"); do
    read -r late longest fsyncs < <(one_drag "$busy")
    lates+=("$late"); longs+=("$longest"); syncs+=("$fsyncs")
  done
  printf '| %-5s | %s (%s) | %s (%s) | %s |\n' "$busy" \
    "$(printf '%s\n' "${lates[@]}" | median)" "$(printf '%s\n' "${lates[@]}" | range)" \
    "$(printf '%s\n' "${longs[@]}" | median)" "$(printf '%s\n' "${longs[@]}" | range)" \
    "$(printf '%s\n' "${syncs[@]}" | median)"
done
rm -rf "$data" "$TG_CACHE_DIR"
