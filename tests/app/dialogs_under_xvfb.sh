#!/usr/bin/env bash
# Pictures of the program's windows on a virtual X display, in English and
# in German: main_window_list_<lang>.png, about_<lang>.png,
# area_tips_<lang>.png, update_<lang>.png and update_no_internet_<lang>.png.
#   dialogs_under_xvfb.sh PICTURE_PROGRAM ARTEFACT_FOLDER
set -euo pipefail
program=$1 artefacts=$2
skip=77

if [[ -z "${REZIREZU_UNDER_XVFB:-}" ]]; then
  for tool in xauth; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit $skip; }
  done
  exec env REZIREZU_UNDER_XVFB=1 "$(dirname "$0")/own_display.sh" "$0" "$@"
fi

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
mkdir -p "$artefacts"
failed=0
# Interface language identifiers as the program stores them.
for pair in en:1033 de:1031; do
  lang=${pair%%:*} id=${pair#*:}
  "$program" "$id" "$lang" "$artefacts" || { echo "$lang: pictures failed"; failed=1; }
done
exit "$failed"
