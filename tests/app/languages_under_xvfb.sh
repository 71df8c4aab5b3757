#!/usr/bin/env bash
# Starts the real program on a virtual X display once per interface language
# and saves a picture of its main window in each (main_window_<lang>.png), so
# the translated texts can be looked at; each run must end cleanly.
#   languages_under_xvfb.sh PROGRAM SCREEN_GRAB ARTEFACT_FOLDER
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

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
mkdir -p "$artefacts"
failed=0
# Interface language identifiers as the program stores them.
for pair in en:1033 zh_CN:2052 zh_TW:1028 fr:1036 de:1031 it:1040 es:3082 pt:2070; do
  lang=${pair%%:*} id=${pair#*:}
  # A home of its own per run, holding only the stored language.
  home=$(mktemp -d)
  export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  mkdir -p "$XDG_CONFIG_HOME/Zaverav Software"
  printf '[General]\nLanguage=%s\n' "$id" >"$XDG_CONFIG_HOME/Zaverav Software/Rezirezu.conf"

  "$program" 2>"$artefacts/main_window_$lang.stderr" &
  pid=$!
  if ! main_window_geometry "$pid"; then  # window X Y WIDTH HEIGHT
    echo "$lang: $(missing_window_reason "$artefacts/main_window_$lang.stderr")"
    kill "$pid" 2>/dev/null || true
    failed=1; rm -rf "$home"; continue
  fi
  sleep 1  # let it paint
  "$grab" "$artefacts/main_window_$lang.png"
  # The close button sits at the right end of the caption band.
  xdotool mousemove $((X + WIDTH - 16)) $((Y + 15)) click 1
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "$lang: the program did not end after its window was closed"
    kill "$pid"; failed=1
  fi
  status=0
  wait "$pid" || status=$?
  [[ $status -eq 0 ]] || { echo "$lang: exit status $status"; failed=1; }
  echo "$lang: screenshot $artefacts/main_window_$lang.png"
  rm -rf "$home"
done
exit "$failed"
