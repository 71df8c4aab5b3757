# Sourced by the tests that drive the real program under Xvfb.
# Sets X, Y, WIDTH and HEIGHT of window $1 once it is laid out: a busy
# machine shows the window before it has its size and place, and a click
# computed from those went to a negative place.
window_geometry() {
  WIDTH=0
  for _ in $(seq 300); do
    eval "$(xdotool getwindowgeometry --shell "$1")"
    ((WIDTH >= 100 && X >= 0 && Y >= 0)) && return 0
    sleep 0.1
  done
  return 1
}
