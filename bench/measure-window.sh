#!/usr/bin/env bash
# Measures the windowed game against a bare SDL2 window under the same Xvfb: wall time from start
# to the first presented frame and peak memory (/usr/bin/time), on SDL's software renderer and on
# its GL path, then the processor share of an idle menu, a still game and a game in progress, each
# beside a bare window that wakes and draws as often, on both renderers. Each is measured
# silent and with sound on: SDL's disk audio driver, writing to /dev/null, stands for a sound
# device. With sound on the music slider is also dragged for a second, and the game's frame log
# (TG_FRAME_LOG=1) tells whether a frame came late while audio.txt was saved at every change.
#   bench/measure-window.sh [BUILD_DIR] [RUNS]
# To measure a part alone, MEASURE_SECTIONS names the parts to run, of "start" (the first frame
# and the memory at it), "software", "software-sound" and "opengl" (a renderer's session, silent
# or with sound), and MEASURE_SCREENS the screens a session takes the share of, of "idle",
# "still", "pulsing" and "moving"; both name them all when unset. For example the GL path's
# pulsing lights alone: MEASURE_SECTIONS=opengl MEASURE_SCREENS=pulsing.
set -euo pipefail
build=${1:-build}
runs=${2:-7}
game="$build/tigers-goats"
bare="$build/bare_window"
for tool in Xvfb xdotool /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "measure-window: $tool is missing" >&2; exit 1; }
done

. "$(dirname "$0")/virtual-screen.sh"
trap stop_virtual_screen EXIT
start_virtual_screen 77

# On the disk the build is on, as a player's data folder is: never a folder held in memory.
data="$build/measure-data"
# The sprites' copies go to a cache folder of the measure's own, and a first start gets a new one.
export TG_CACHE_DIR="$build/measure-cache"
first="$build/measure-first"
rm -rf "$data" "$TG_CACHE_DIR" "$first"; mkdir -p "$data" "$first"
sections=" ${MEASURE_SECTIONS:-start software software-sound opengl} "
screens=" ${MEASURE_SCREENS:-idle still pulsing moving} "
wanted() { [[ "$1" == *" $2 "* ]]; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# The starts of one renderer's programs, taken by turns: in each of `runs` rounds every program
# starts once, the round beginning with the next program each time, so that a drift of the shared
# machine falls on all of them alike. Each program is "LABEL|SOUND|ENVS|CMD", CMD the name of a
# function that sets the array `cmd` to its command. Then one line a program: median wall
# milliseconds and median peak megabytes, each beside its ratio to the first program's (the bare
# window on the same renderer). The wall time is read from the shell's clock around the run:
# /usr/bin/time counts in hundredths of a second, too coarse for a tenth of a 30 ms start.
declare -A bare_wall bare_mem
starts_by_turns() {
  local name=$1; shift
  local programs=("$@") n=$# out round i k label audio envs fn start end
  local -a walls mems
  out=$(mktemp)
  for round in $(seq "$runs"); do
    for ((k = 0; k < n; ++k)); do
      i=$(((round + k) % n))
      IFS='|' read -r label audio envs fn <<<"${programs[$i]}"
      "$fn"
      start=$EPOCHREALTIME
      env $envs /usr/bin/time -o "$out" -f "%M" "${cmd[@]}" >/dev/null 2>&1 || true
      end=$EPOCHREALTIME
      walls[$i]+="$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.1f", (b - a) * 1000}') "
      mems[$i]+="$(tail -n1 "$out") "
    done
  done
  rm -f "$out"
  local wall mem
  for ((i = 0; i < n; ++i)); do
    IFS='|' read -r label audio envs fn <<<"${programs[$i]}"
    wall=$(printf '%s\n' ${walls[$i]} | median)
    mem=$(printf '%s\n' ${mems[$i]} | median | awk '{printf "%.1f", $1 / 1024}')
    if [ "$i" -eq 0 ]; then bare_wall[$name]=$wall bare_mem[$name]=$mem; fi
    printf '| %-12s | %-8s | %-5s | %11.1f ms | x%5.2f | %8.1f MB | x%5.2f |\n' "$label" "$name" \
      "$audio" "$wall" "$(awk -v a="$wall" -v b="${bare_wall[$name]}" 'BEGIN {print a / b}')" \
      "$mem" "$(awk -v a="$mem" -v b="${bare_mem[$name]}" 'BEGIN {print a / b}')"
  done
}
bare_start() { cmd=("$bare"); }
game_start() { cmd=("$game" --windowed 540x960 --frames 1 --data-dir "$data"); }
# A first start: no sprite copies on disk yet, every picture rasterised from its SVG.
first_start() {
  cmd=(sh -c 'export TG_CACHE_DIR="$(mktemp -d -p "$1")"; exec "$0" --windowed 540x960 --frames 1 --data-dir "$(mktemp -d -p "$1")"' "$game" "$first")
}

software="SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0"
gl="SDL_RENDER_DRIVER=opengl"
sound="SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null"
if wanted "$sections" start; then
  echo "Targets: first frame at most x1.1 the bare window, peak memory at it at most x1.5."
  echo
  echo "| program      | renderer | sound | to first frame | x bare | peak memory | x bare |"
  echo "|--------------|----------|-------|----------------|--------|-------------|--------|"
  # The game's first start of all keeps its pictures and its first frame on disk, as a player's
  # does: every start measured below finds them there.
  game_start; env $software "${cmd[@]}" >/dev/null 2>&1 || true
  env $gl "${cmd[@]}" >/dev/null 2>&1 || true
  starts_by_turns software "bare SDL2|off|$software|bare_start" \
    "tigers-goats|off|$software|game_start" "tigers-goats|on|$software $sound|game_start" \
    "first start|off|$software|first_start"
  starts_by_turns opengl "bare SDL2|off|$gl|bare_start" "tigers-goats|off|$gl|game_start" \
    "tigers-goats|on|$gl $sound|game_start"
fi

# Processor time of a process and its threads so far, in nanoseconds (/proc/PID/task/*/schedstat):
# a still screen costs a few milliseconds a second, below what clock ticks can tell apart.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s}'; }
# The processor share of a process over SECONDS, in percent of a core.
one_share() {
  local a b
  a=$(cpu_ns "$1"); sleep "$2"; b=$(cpu_ns "$1")
  awk -v a="$a" -v b="$b" -v s="$2" 'BEGIN {printf "%.3f", (b - a) / 1e7 / s}'
}
# The processor share of a process over SECONDS, the median of three equal slices.
cpu_share() {
  local pid=$1 seconds=$2 shares=()
  local slice; slice=$(awk -v s="$seconds" 'BEGIN {print s / 3}')
  for _ in 1 2 3; do shares+=("$(one_share "$pid" "$slice")"); done
  printf '%s\n' "${shares[@]}" | median
}
# The shares of the game and of a bare window that stays as the game's loop does
# (tools/bare_window.cpp --wake or --redraw, under the same renderer, placed where it covers no
# part of the game's window), taken by turns over the same stretch of time: in each of `pairs`
# pairs of slices one runs while the other is stopped (SIGSTOP), then the other way round, the
# first of a pair taken in turn, so that a drift of the shared machine falls on both. Prints the
# game's median share, the bare window's and the median of the pairs' ratios. The game's window is
# $wid.
pairs=5
paired_share() {
  local pid=$1 envs=$2 seconds=$3; shift 3
  env $envs "$bare" --at "$bare_at" "$@" 3600 >/dev/null 2>&1 &
  local bpid=$! games=() bares=() ratios=() g b k
  sleep 1.5
  local slice; slice=$(awk -v s="$seconds" -v n="$pairs" 'BEGIN {print s / n}')
  alone() { kill -STOP "$2"; kill -CONT "$1"; one_share "$1" "$slice"; }
  for k in $(seq "$pairs"); do
    if [ $((k % 2)) -eq 1 ]; then g=$(alone "$pid" "$bpid"); b=$(alone "$bpid" "$pid")
    else b=$(alone "$bpid" "$pid"); g=$(alone "$pid" "$bpid"); fi
    games+=("$g") bares+=("$b")
    ratios+=("$(awk -v g="$g" -v b="$b" 'BEGIN {printf "%.3f", g / b}')")
  done
  kill -CONT "$pid"
  kill "$bpid" 2>/dev/null; kill -CONT "$bpid" 2>/dev/null || true; wait "$bpid" 2>/dev/null || true
  # The bare window took the keyboard's focus as it opened, and left none as it closed.
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  echo "$(printf '%s\n' "${games[@]}" | median) $(printf '%s\n' "${bares[@]}" | median)" \
    "$(printf '%s\n' "${ratios[@]}" | median)"
}
# The frame-log lines between the log's lines "NAME begins" and "NAME ends".
log_during() { awk -v from="$2 begins" -v to="$2 ends" '$0 == from {on = 1; next}
  $0 == to {on = 0} on && /^frame log:/' "$1"; }
# The median of FIELD (px: the pixels drawn a frame, areas: the areas they lay in) over those
# lines.
drawn_during() {
  log_during "$1" "$2" | awk -v field="$3" '{for (i = 1; i <= NF; ++i) if ($i == field) print $(i - 1)}' |
    median
}
# Whether all those lines drew the same pixels: the share was taken of one screen, not of a glide
# or a change of it.
steady_during() {
  [ "$(log_during "$1" "$2" | awk '{for (i = 1; i <= NF; ++i) if ($i == "px") print $(i - 1)}' |
    sort -u | wc -l)" -eq 1 ]
}
# A row of the processor table: the game's share, and beside it the bare window's and the median
# of the pairs' ratios, where it was taken by turns with one.
row() {
  [ -n "$4" ] || return 0  # a screen not measured this run
  local screen=$1 renderer=$2 sound=$3 share=$4 ref=$5 bare_pct=$6 ratio=${7:--}
  [ "$ratio" != "-" ] && ratio=$(awk -v r="$ratio" 'BEGIN {printf "%.2fx", r}')
  [ "$bare_pct" != "-" ] && bare_pct="$bare_pct%"
  rows+=("$(printf '| %-26s | %-8s | %-5s | %8s%% | %-26s | %8s | %5s |' "$screen" "$renderer" \
    "$sound" "$share" "$ref" "$bare_pct" "$ratio")")
}

# One run on a renderer: the idle menu, with sound on a second's drag of the music slider, then a
# still game (four tigers, no goat in danger), a game with the threat lights pulsing and a move with
# the reply; the processor shares, and the peak memory of the whole run. Without sound each share
# is taken by turns with a bare window's that wakes as often (20 a second when still, 30 while the
# lights pulse) and draws as many areas of as many pixels a frame. The pulsing lights are measured on one
# screen: the three tigers' opening as it comes in, no goat selected, each of the four threatened
# goats' lights pulsing; its slice begins once the fade has ended and the lights' pictures are made,
# and the frame log must show the same pixels drawn at every second of it.
session() {
  local renderer=$1 with_sound=$2
  local envs=$software
  [ "$renderer" = opengl ] && envs=$gl
  [ "$with_sound" = on ] && envs="$envs $sound"
  # The run before was killed in a game, which kept it: no question of taking it up here.
  rm -f "$data/SavedGame.txt"
  log=$(mktemp)
  env $envs TG_FRAME_LOG=1 "$game" --windowed 540x960 --data-dir "$data" --seed 3 --verbose 2>>"$log" &
  pid=$!
  for _ in $(seq 100); do grep -q "scene MenuScreen shown" "$log" && break; sleep 0.1; done
  sleep 1
  wid=$(xdotool search --name "Tigers & Goats" | head -n1)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  # Silent, each share is taken by turns with a bare window's beside it, right of the game's.
  bare_at="$((X + WIDTH)),$Y"
  local idle bare_idle="-" idle_ratio="" still bare_still="-" still_ratio=""
  local playing bare_pulse="-" pulse_ratio="" ref="-"
  if ! wanted "$screens" idle; then
    idle=""
  elif [ "$with_sound" = off ]; then
    read -r idle bare_idle idle_ratio < <(paired_share "$pid" "$envs" "$share_seconds" --wake 20)
  else
    idle=$(cpu_share "$pid" "$share_seconds")
  fi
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
  # Escape closes the sound card, wherever its close button stands.
  if [ "$with_sound" = on ]; then xdotool key Escape; sleep 0.5; fi
  # Four tigers stand where no goat is in danger: nothing moves, nothing pulses. Escape and Leave
  # go back to the menu.
  tap 540 800; sleep 0.5; tap 540 1315
  for _ in $(seq 100); do grep -q "scene GamePlayMain shown" "$log" && break; sleep 0.1; done
  sleep 1
  if ! wanted "$screens" still; then
    still=""
  elif [ "$with_sound" = off ]; then
    read -r still bare_still still_ratio < <(paired_share "$pid" "$envs" "$share_seconds" --wake 20)
  else
    still=$(cpu_share "$pid" "$share_seconds")
  fi
  xdotool key Escape; sleep 0.5; tap 310 1110
  for _ in $(seq 100); do [ "$(grep -c "scene MenuScreen shown" "$log")" -ge 2 ] && break; sleep 0.1; done
  sleep 0.5
  tap 540 800; sleep 0.5; tap 540 1120
  for _ in $(seq 100); do [ "$(grep -c "scene GamePlayMain shown" "$log")" -ge 2 ] && break; sleep 0.1; done
  # The threat lights pulsing, no goat selected; then a goat selected, a move and the reply.
  sleep 1.5
  echo "pulsing begins" >>"$log"
  if ! wanted "$screens" pulsing; then
    playing=""
  elif [ "$with_sound" = off ]; then
    # The bare window draws as many square areas as the lights drew in the second before, each
    # of their pixels.
    sleep 1.1
    local px areas side
    px=$(drawn_during "$log" pulsing px) areas=$(drawn_during "$log" pulsing areas)
    side=$(awk -v p="$px" -v n="$areas" 'BEGIN {printf "%d", sqrt(p / n) + 0.5}')
    ref="$areas areas ${side}x${side}, 30 a second"
    read -r playing bare_pulse pulse_ratio < <(paired_share "$pid" "$envs" "$share_seconds" \
      --redraw "${side}x${side}x${areas}" 30)
  else
    playing=$(cpu_share "$pid" "$share_seconds")
  fi
  # The frame log's line of the last second measured comes within a second.
  sleep 1.1
  echo "pulsing ends" >>"$log"
  steady_during "$log" pulsing ||
    echo "measure-window: the pulsing screen drew other pixels during its slice" >&2
  tap 340 820; sleep 1
  tap 140 620
  moving=""
  wanted "$screens" moving && moving=$(cpu_share "$pid" 5)
  peak=$(awk '/^VmHWM:/ {printf "%.1f MB", $2 / 1024}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  if [ "$with_sound" = on ] && ! grep -q "^sound on" "$log"; then
    echo "measure-window: the sound device did not open" >&2
  fi
  local s; s=$(printf '%-5s' "$with_sound")
  row "idle menu" "$renderer" "$with_sound" "$idle" "waking 20 a second" "$bare_idle" "$idle_ratio"
  row "still game" "$renderer" "$with_sound" "$still" "waking 20 a second" "$bare_still" \
    "$still_ratio"
  row "game, lights pulsing" "$renderer" "$with_sound" "$playing" "$ref" "$bare_pulse" \
    "$pulse_ratio"
  row "game, a move and the reply" "$renderer" "$with_sound" "$moving" "" "-"
  [ "$renderer" = software ] && peaks+=("| $s | $peak | $(times_bare "$peak") | $drag |")
  rm -f "$log"
}
# The menu, the sound card and both games seen once, the move and the reply with them, as by a
# player's first start: their pictures and texts are drawn from their sources and kept on disk, so
# the sessions below find them there as every later start does (only the statistics' numbers are
# new at each start). Its peak is the first visit's row of the memory table.
first_visit() {
  rm -f "$data/SavedGame.txt"
  log=$(mktemp)
  env $software "$game" --windowed 540x960 --data-dir "$data" --seed 3 --verbose 2>>"$log" &
  pid=$!
  for _ in $(seq 100); do grep -q "scene MenuScreen shown" "$log" && break; sleep 0.1; done
  sleep 1
  wid=$(xdotool search --name "Tigers & Goats" | head -n1)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  tap() { xdotool mousemove $((X + $1 / 2)) $((Y + $2 / 2)) click 1; }
  tap 970 110; sleep 1; xdotool key Escape; sleep 0.5
  tap 540 800; sleep 0.5; tap 540 1315
  for _ in $(seq 100); do grep -q "scene GamePlayMain shown" "$log" && break; sleep 0.1; done
  sleep 1; xdotool key Escape; sleep 0.5; tap 310 1110
  for _ in $(seq 100); do [ "$(grep -c "scene MenuScreen shown" "$log")" -ge 2 ] && break; sleep 0.1; done
  sleep 0.5; tap 540 800; sleep 0.5; tap 540 1120
  for _ in $(seq 100); do [ "$(grep -c "scene GamePlayMain shown" "$log")" -ge 2 ] && break; sleep 0.1; done
  # The goat's move and the tigers' reply as well: what they show is then on disk for the sessions.
  tap 340 820; sleep 1; tap 140 620; sleep 5
  first_peak=$(awk '/^VmHWM:/ {printf "%.1f MB", $2 / 1024}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  rm -f "$log"
}
# A peak beside the bare window's at its first frame, on the software renderer.
times_bare() {
  awk -v a="${1% MB}" -v b="${bare_mem[software]:-}" 'BEGIN {if (b > 0) printf "x%.2f", a / b; else printf "-"}'
}
share_seconds=${SHARE_SECONDS:-12}
rows=() peaks=()
first_visit
wanted "$sections" software && session software off
wanted "$sections" software-sound && session software on
wanted "$sections" opengl && session opengl off
echo
echo "| screen                     | renderer | sound | processor | bare window beside it      | bare     | ratio |"
echo "|----------------------------|----------|-------|-----------|----------------------------|----------|-------|"
printf '%s\n' "${rows[@]}"
if [ ${#peaks[@]} -gt 0 ]; then
  echo
  echo "Target: over a menu and a game at most x2 the bare window's peak at its first frame."
  echo
  echo "| sound | peak memory, menu and a game | x bare | music slider dragged for a second |"
  echo "|-------|------------------------------|--------|-----------------------------------|"
  echo "| first visit, off | $first_peak | $(times_bare "$first_peak") | - |"
  printf '%s\n' "${peaks[@]}"
fi
rm -rf "$data" "$TG_CACHE_DIR" "$first"
