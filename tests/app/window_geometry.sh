# Sourced by the tests that drive the real program under Xvfb.
# Finds the program's main window by its title (the program also has a
# 1 x 1 window of that title, and a busy machine shows the main window
# before it has its size) and sets `window`, X, Y, WIDTH and HEIGHT once it
# is laid out; false when none is within a minute.
main_window_geometry() {
  local candidate
  for _ in $(seq 600); do
    for candidate in $(xdotool search --name '^Rezirezu$' 2>/dev/null); do
      X=-1 Y=-1 WIDTH=0 HEIGHT=0
      eval "$(xdotool getwindowgeometry --shell "$candidate" 2>/dev/null)"
      if ((WIDTH >= 100 && X >= 0 && Y >= 0)); then
        window=$candidate
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}
