# Sourced by the tests that drive the real program under Xvfb.
# Finds the program's main window by its title (the program also has a
# 1 x 1 window of that title, and a busy machine shows the main window
# before it has its size) and sets `window`, X, Y, WIDTH and HEIGHT once it
# is laid out; false when none is within a minute, or at once when the
# program given as PID has ended.
#   main_window_geometry [PID]
main_window_geometry() {
  local candidate program=${1:-}
  for _ in $(seq 600); do
    for candidate in $(xdotool search --name '^Rezirezu$' 2>/dev/null); do
      X=-1 Y=-1 WIDTH=0 HEIGHT=0
      eval "$(xdotool getwindowgeometry --shell "$candidate" 2>/dev/null)"
      if ((WIDTH >= 100 && X >= 0 && Y >= 0)); then
        window=$candidate
        return 0
      fi
    done
    [[ -z $program ]] || kill -0 "$program" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Why no main window appeared, read from the program's error output: a
# program that never reached the display is not a window that went missing.
#   missing_window_reason STDERR_FILE
missing_window_reason() {
  if grep -q "could not connect to display" "$1" 2>/dev/null; then
    echo "the program could not connect to display ${DISPLAY:-(none)}"
  else
    echo "the main window did not appear"
  fi
}
