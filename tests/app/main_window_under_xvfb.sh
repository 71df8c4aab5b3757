#!/usr/bin/env bash
# Starts the real program on a virtual X display, saves a picture of its main
# window, closes it with its close button and checks that it ended cleanly.
#   main_window_under_xvfb.sh PROGRAM SCREEN_GRAB ARTEFACT_FOLDER
set -euo pipefail
program=$1 grab=$2 artefacts=$3
skip=77
source "$(dirname "$0")/window_geometry.sh"

if [[ -z "${REZIREZU_UNDER_XVFB:-}" ]]; then
  for tool in xdotool xauth; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit $skip; }
  done
  exec env REZIREZU_UNDER_XVFB=1 "$(dirname "$0")/own_display.sh" "$0" "$@"
fi

# A home of its own: the run must not read or change the user's settings.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
mkdir -p "$artefacts"

"$program" 2>"$artefacts/main_window.stderr" &
pid=$!
main_window_geometry "$pid" || {  # window X Y WIDTH HEIGHT
  missing_window_reason "$artefacts/main_window.stderr"; kill "$pid" 2>/dev/null; exit 1; }
sleep 1  # let it paint
"$grab" "$artefacts/main_window.png"

# The close button sits at the right end of the caption band.
xdotool mousemove $((X + WIDTH - 16)) $((Y + 15)) click 1

for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the program did not end after its window was closed"
  kill "$pid"
  exit 1
fi
status=0
wait "$pid" || status=$?
echo "program exit status $status; screenshot $artefacts/main_window.png"
exit "$status"
