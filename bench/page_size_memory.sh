#!/usr/bin/env bash
# Peak memory of one page by page size: a page of text and a drawing at
# 612, 3600 and 14400 points a side, converted to each text format by
# rezirezu-bench, beside MuPDF's own text extraction (`mutool draw -F txt`)
# of the same file in the same run.
#
#   bench/page_size_memory.sh [FORMAT...]      (default: txt docx)
#
# Prints per size and format: the bench's wall-clock seconds and peak
# resident memory (MiB, from /usr/bin/time), and mutool's. For text formats
# the bench's peak stays about the same whatever the page size: the capture
# rendering is lowered only for pages beyond its pixel cap. Set
# REZIREZU_BENCH to use another build of the bench.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bench=${REZIREZU_BENCH:-$root/build/bin/rezirezu-bench}
formats=("$@")
[[ ${#formats[@]} -gt 0 ]] || formats=(txt docx)
for tool in "$bench" /usr/bin/time mutool; do
  if ! command -v "$tool" >/dev/null; then echo "missing: $tool" >&2; exit 2; fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "seconds peak-KiB" of a command, its output thrown away.
measure() {
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>&1 || true
  cat "$work/time"
}

printf '%-7s %-6s %10s %10s %12s %12s\n' size format bench_s bench_MiB mutool_s mutool_MiB
for size in 612 3600 14400; do
  page="$work/page-$size.txt"
  {
    echo "%%MediaBox 0 0 $size $size"
    echo "%%Font F1 Helvetica"
    echo "BT /F1 12 Tf 72 $((size - 72)) Td (A line of text near the top of the page) Tj ET"
    echo "BT /F1 12 Tf 72 72 Td (A line of text near the bottom) Tj ET"
    echo "100 100 300 200 re S"
  } >"$page"
  pdf="$work/page-$size.pdf"
  mutool create -o "$pdf" "$page"
  read -r peer_s peer_k < <(measure mutool draw -F txt -o "$work/peer.txt" "$pdf")
  for format in "${formats[@]}"; do
    out="$work/out-$size-$format"
    mkdir -p "$out"
    read -r s k < <(measure "$bench" convert -f "$format" -o "$out" "$pdf")
    printf '%-7s %-6s %10s %10d %12s %12d\n' "$size" "$format" "$s" $((k / 1024)) \
      "$peer_s" $((peer_k / 1024))
  done
done
