#!/usr/bin/env bash
# The .xlsx and .csv outputs against `mutool draw -F stext` on the same
# generated files in one run: a 30-page text document and one wide table
# by data structure, 100 pages of ruled tables by their borders.
#
#   bench/sheet/compare_sheets.sh [xlsx|csv]...      (default: both)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/build/bin/rezirezu-bench-sheet" pdfs "$work"
formats=("$@")
[[ ${#formats[@]} -eq 0 ]] && formats=(xlsx csv)
for format in "${formats[@]}"; do
  echo "== $format"
  "$root/bench/compare_with_mutool.sh" -f "$format" "$work/text-30.pdf" "$work/wide-table.pdf"
  echo "== $format, tables by borders"
  "$root/bench/compare_with_mutool.sh" -f "$format" --tables borders "$work/ruled-tables-100.pdf"
done
