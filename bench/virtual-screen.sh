# Sourced by the window's measures: a virtual screen of their own when none is set.
#   start_virtual_screen DISPLAY_NUMBER   (DISPLAY unset: starts Xvfb there and waits for it)
#   stop_virtual_screen                   (ends the one started, if any)
xvfb_pid=""
start_virtual_screen() {
  [ -n "${DISPLAY:-}" ] && return 0
  export DISPLAY=:$1
  # -noreset: a server that resets as its last client leaves can drop the next start's connection.
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
}
stop_virtual_screen() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}
