#!/usr/bin/env bash
# Every speed and memory target in one run, each beside its peer command:
#
#   bench/compare_speed.sh [--dpi N] [FILE...]
#
# 1. start-up: a run with no work (`rezirezu-bench` with no arguments)
#    beside `mutool` with none, median of 21 starts (target under 15 ms);
#    every time is taken around the command's own process
#    (bench/timed_run.py), and comparisons are medians of runs that take
#    turns;
# 2. .docx beside `mutool draw -F stext` on every FILE (compare_with_mutool.sh;
#    target at most 2x on each file);
# 3. memory: 10 pages of 20,000 squares and 1000 text pages to .docx
#    (targets under 300 MB and under 80 MB peak);
# 4. page images beside `pdftoppm -jpeg` at the same resolution (default
#    150 dpi; target at most 1.5x), with the bytes each wrote;
# 5. OCR of one page beside `tesseract` on the same rendering, one thread
#    each (rezirezu-bench-render --compare; target at most 1.2x).
#
# FILEs default to the fixture library (tests/data and what
# rezirezu-fixture-library writes). Set REZIREZU_BUILD to measure another
# build folder (default build/).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${REZIREZU_BUILD:-$root/build}
bench=$build/bin/rezirezu-bench
render_bench=$build/bin/rezirezu-bench-render
library=$build/bin/rezirezu-fixture-library
dpi=150
files=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --dpi) dpi=$2; shift 2 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) files+=("$1"); shift ;;
  esac
done
for tool in "$bench" "$render_bench" "$library" mutool pdftoppm tesseract python3 /usr/bin/time bc; do
  if ! command -v "$tool" >/dev/null; then echo "missing: $tool" >&2; exit 2; fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [[ ${#files[@]} -eq 0 ]]; then
  mkdir -p "$work/library"
  cp "$root"/tests/data/*.pdf "$work/library/"
  "$library" "$work/library" >/dev/null
  files=("$work"/library/*.pdf)
fi

timed_run=$root/bench/timed_run.py

# Median wall-clock milliseconds of 21 runs of a command (the clock covers
# the command's own process).
median_ms() {
  local i
  for i in $(seq 21); do python3 "$timed_run" -- "$@"; done |
    sort -n | sed -n 11p | awk '{printf "%.1f", $1 * 1000}'
}

echo "== start-up: a run with no work (target under 15 ms)"
printf '%-28s %8s\n' command median_ms
printf '%-28s %8s\n' "rezirezu-bench" "$(median_ms "$bench")"
printf '%-28s %8s\n' "mutool" "$(median_ms mutool)"

echo
echo "== .docx beside mutool draw -F stext (target at most 2x on every file)"
REZIREZU_BENCH=$bench "$root/bench/compare_with_mutool.sh" -f docx "${files[@]}"

echo
echo "== memory on long and dense documents (targets: squares under 300 MB, text under 80 MB)"
python3 "$root/bench/make_load_pdfs.py" "$work/load"
REZIREZU_BENCH=$bench "$root/bench/compare_with_mutool.sh" -f docx "$work/load/squares-10.pdf" \
  "$work/load/text-1000.pdf"

echo
echo "== page images at $dpi dpi beside pdftoppm -jpeg (target at most 1.5x)"
printf '%-40s %9s %9s %7s %10s %10s\n' file bench_s pdftoppm_s ratio bench_KiB pdftoppm_KiB
total_bench=0
total_peer=0
for file in "${files[@]}"; do
  rm -rf "$work/jpeg" "$work/ppm"
  mkdir -p "$work/jpeg" "$work/ppm"
  # The median of five runs each, taking turns.
  bench_times=() peer_times=()
  for run in 1 2 3 4 5; do
    rm -rf "$work/jpeg" "$work/ppm"
    mkdir -p "$work/jpeg" "$work/ppm"
    bench_times+=("$(python3 "$timed_run" -- "$bench" convert -f jpeg --dpi "$dpi" -o "$work/jpeg" \
      "$file" | cut -d' ' -f1)")
    peer_times+=("$(python3 "$timed_run" -- pdftoppm -jpeg -r "$dpi" "$file" "$work/ppm/page" |
      cut -d' ' -f1)")
  done
  bench_s=$(printf '%s\n' "${bench_times[@]}" | sort -n | sed -n 3p)
  peer_s=$(printf '%s\n' "${peer_times[@]}" | sort -n | sed -n 3p)
  ratio=$(echo "if ($peer_s > 0) $bench_s / $peer_s else 0" | bc -l)
  bench_kib=$(du -sk "$work/jpeg" | cut -f1)
  peer_kib=$(du -sk "$work/ppm" | cut -f1)
  printf '%-40s %9.3f %9.3f %7.2f %10s %10s\n' "$(basename "$file")" "$bench_s" "$peer_s" "$ratio" \
    "$bench_kib" "$peer_kib"
  total_bench=$(echo "$total_bench + $bench_s" | bc -l)
  total_peer=$(echo "$total_peer + $peer_s" | bc -l)
done
printf '%-40s %9.3f %9.3f %7.2f\n' total "$total_bench" "$total_peer" \
  "$(echo "if ($total_peer > 0) $total_bench / $total_peer else 0" | bc -l)"

echo
echo "== OCR of a page beside tesseract on the same rendering, one thread each (target at most 1.2x)"
# The first page of the letter when the fixture library is measured, else
# of the first file.
page_file=${files[0]}
for file in "${files[@]}"; do
  [[ $(basename "$file") == letter.pdf ]] && page_file=$file
done
echo "file: $(basename "$page_file")"
"$render_bench" --pages 1 --ocr eng --compare "$page_file"
