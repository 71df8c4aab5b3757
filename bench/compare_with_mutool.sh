#!/usr/bin/env bash
# Measures rezirezu-bench against MuPDF's own parse and text extraction
# (`mutool draw -F stext`), the floor of what any conversion costs, on the
# same files in one run.
#
#   bench/compare_with_mutool.sh [-f FORMAT] [-p PAGES] [--password PW]
#                                [--tables borders|data] FILE...
#
# Prints, per file and in total: pages, wall-clock seconds of each program,
# the ratio bench / mutool, and the peak resident memory of each (MiB, from
# /usr/bin/time -v). Set REZIREZU_BENCH to use another build of the bench.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bench=${REZIREZU_BENCH:-$root/build/bin/rezirezu-bench}
format=docx
pages=
password=
tables=
files=()
while [[ $# -gt 0 ]]; do
  case $1 in
    -f) format=$2; shift 2 ;;
    -p) pages=$2; shift 2 ;;
    --password) password=$2; shift 2 ;;
    --tables) tables=$2; shift 2 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) files+=("$1"); shift ;;
  esac
done
if [[ ${#files[@]} -eq 0 ]]; then
  echo "usage: $0 [-f FORMAT] [-p PAGES] [--password PW] [--tables borders|data] FILE..." >&2
  exit 2
fi
for tool in "$bench" /usr/bin/time mutool; do
  if ! command -v "$tool" >/dev/null; then echo "missing: $tool" >&2; exit 2; fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs a command under /usr/bin/time -v; prints "seconds peak_kib".
measure() {
  local log=$work/time.log start end
  start=$(date +%s.%N)
  /usr/bin/time -v -o "$log" "$@" >"$work/stdout" 2>"$work/stderr" || true
  end=$(date +%s.%N)
  local peak
  peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$log")
  echo "$(echo "$end - $start" | bc -l) ${peak:-0}"
}

printf '%-40s %6s %9s %9s %7s %9s %9s\n' file pages bench_s mutool_s ratio bench_MiB mutool_MiB
total_bench=0
total_mutool=0
for file in "${files[@]}"; do
  out=$work/out
  rm -rf "$out"; mkdir -p "$out"
  args=(convert -f "$format" -o "$out")
  [[ -n $pages ]] && args+=(-p "$pages")
  [[ -n $password ]] && args+=(--password "$password")
  [[ -n $tables ]] && args+=(--tables "$tables")
  read -r bench_s bench_kib < <(measure "$bench" "${args[@]}" "$file")
  bench_pages=$(cut -f2 "$work/stdout" | head -n1)
  status=$(cut -f1 "$work/stdout" | head -n1)

  mutool_args=(draw -F stext -o /dev/null -q)
  [[ -n $password ]] && mutool_args+=(-p "$password")
  mutool_args+=("$file")
  [[ -n $pages ]] && mutool_args+=("$pages")
  read -r mutool_s mutool_kib < <(measure mutool "${mutool_args[@]}")

  ratio=$(echo "if ($mutool_s > 0) $bench_s / $mutool_s else 0" | bc -l)
  printf '%-40s %6s %9.3f %9.3f %7.2f %9.1f %9.1f %s\n' "$(basename "$file")" "${bench_pages:-0}" \
    "$bench_s" "$mutool_s" "$ratio" "$(echo "$bench_kib / 1024" | bc -l)" \
    "$(echo "$mutool_kib / 1024" | bc -l)" "${status:-failed}"
  total_bench=$(echo "$total_bench + $bench_s" | bc -l)
  total_mutool=$(echo "$total_mutool + $mutool_s" | bc -l)
done
ratio=$(echo "if ($total_mutool > 0) $total_bench / $total_mutool else 0" | bc -l)
printf '%-40s %6s %9.3f %9.3f %7.2f\n' total "" "$total_bench" "$total_mutool" "$ratio"
