#!/usr/bin/env bash
# Peak memory of long spreadsheet conversions: a text document of PAGES
# pages (default 1000) to .xlsx and .csv by data structure, a sheet (a CSV
# file) per page and the whole document in one sheet, beside .docx of the
# same file in the same run.
#
#   bench/sheet/sheet_memory.sh [PAGES]
#
# Prints per output: pages per second and peak resident memory (MiB, from
# /usr/bin/time). A sheet per page holds nothing of a page once its sheet is
# written, so its peak stays about that of a short document however long
# the file; one sheet keeps what the stacked sheet will write of each cell.
# Set REZIREZU_BENCH to use another build of the bench.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
bench=${REZIREZU_BENCH:-$root/build/bin/rezirezu-bench}
pdfs=$root/build/bin/rezirezu-bench-sheet
pages=${1:-1000}
for tool in "$bench" "$pdfs" /usr/bin/time; do
  if ! command -v "$tool" >/dev/null; then echo "missing: $tool" >&2; exit 2; fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$pdfs" text "$pages" "$work/text.pdf"

printf '%-22s %6s %10s %10s\n' output pages pages_s peak_MiB
run() {
  local name=$1
  shift
  local out=$work/out-$name
  mkdir -p "$out"
  /usr/bin/time -f '%e %M' -o "$work/time" "$bench" convert -o "$out" "$@" "$work/text.pdf" \
    >"$work/line" 2>"$work/errors" || { echo "$name failed: $(cat "$work/line")" >&2; exit 1; }
  read -r seconds kib <"$work/time"
  printf '%-22s %6d %10.1f %10d\n' "$name" "$pages" "$(echo "$pages / $seconds" | bc -l)" \
    $((kib / 1024))
}
run xlsx-sheet-per-page -f xlsx
run xlsx-one-sheet -f xlsx --one-sheet
run csv-file-per-page -f csv
run csv-one-file -f csv --one-sheet
run docx -f docx
