#!/usr/bin/env bash
# Runs a command on a virtual X display of its own and stops the display
# when the command ends, passing on its exit status. Xvfb takes the first
# free display number itself and writes it to us once it accepts clients
# (-displayfd), so no two test runs, nor other X servers started at the
# same moment, can race for one number; a guess from the lock files in /tmp
# can.
#   own_display.sh COMMAND [ARGUMENTS...]
set -euo pipefail
skip=77
for tool in Xvfb xauth; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit $skip; }
done

folder=$(mktemp -d)
server=
stop_display() {
  if [[ -n $server ]]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$folder"
}
trap stop_display EXIT
# Ended by a signal (a test's time limit), the display goes too.
trap 'exit 143' TERM
trap 'exit 130' INT

# The server reads every cookie of its file whatever display it names; the
# clients look theirs up by the number, known only once the server has it.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
export XAUTHORITY=$folder/Xauthority
: >"$XAUTHORITY"
xauth -q add :0 . "$cookie"
mkfifo "$folder/display"
# No reset when the last client leaves: the tests' window searches come and
# go while the program connects, and a connection that meets a reset fails.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset -auth "$XAUTHORITY" \
  3>"$folder/display" 2>"$folder/Xvfb.log" &
server=$!
number=
read -r number <"$folder/display" || true
if [[ ! $number =~ ^[0-9]+$ ]]; then
  echo "the virtual X display did not start:"
  cat "$folder/Xvfb.log"
  exit 1
fi
xauth -q add ":$number" . "$cookie"
export DISPLAY=:$number

status=0
"$@" || status=$?
exit "$status"
