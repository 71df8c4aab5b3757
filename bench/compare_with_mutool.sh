#!/usr/bin/env bash
# Measures rezirezu-bench against MuPDF's own parse and text extraction
# (`mutool draw -F stext`), the floor of what any conversion costs, on the
# same files in one run.
#
#   bench/compare_with_mutool.sh [-f FORMAT] [-p PAGES] [--password PW]
#                                [--tables borders|data] [--cpu] FILE...
#
# Prints, per file and in total: pages, wall-clock seconds (with --cpu, CPU
# seconds) of each program
# (the median of REZIREZU_RUNS runs, default 7, the two programs taking
# turns), the ratio bench / mutool, and the peak resident memory of each
# (MiB, from one further run under GNU time). Set REZIREZU_BENCH to use
# another build of the bench.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bench=${REZIREZU_BENCH:-$root/build/bin/rezirezu-bench}
format=docx
pages=
password=
tables=
clock=()
files=()
while [[ $# -gt 0 ]]; do
  case $1 in
    -f) format=$2; shift 2 ;;
    -p) pages=$2; shift 2 ;;
    --password) password=$2; shift 2 ;;
    --tables) tables=$2; shift 2 ;;
    --cpu) clock=(--cpu); shift ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) files+=("$1"); shift ;;
  esac
done
if [[ ${#files[@]} -eq 0 ]]; then
  echo "usage: $0 [-f FORMAT] [-p PAGES] [--password PW] [--tables borders|data] FILE..." >&2
  exit 2
fi
for tool in "$bench" python3 /usr/bin/time mutool bc; do
  if ! command -v "$tool" >/dev/null; then echo "missing: $tool" >&2; exit 2; fi
done
runs=${REZIREZU_RUNS:-7}
timed_run=$root/bench/timed_run.py

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The median seconds of a file of "seconds peak_kib" lines.
median_of() {
  sort -n "$1" | awk '{ s[NR] = $1 } END { printf "%s 0\n", s[int((NR + 1) / 2)] }'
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
  mutool_args=(draw -F stext -o /dev/null -q)
  [[ -n $password ]] && mutool_args+=(-p "$password")
  mutool_args+=("$file")
  [[ -n $pages ]] && mutool_args+=("$pages")
  : >"$work/bench.times"
  : >"$work/mutool.times"
  for ((run = 0; run < runs; run++)); do
    rm -rf "$out"; mkdir -p "$out"
    python3 "$timed_run" "${clock[@]}" --stdout "$work/stdout" -- "$bench" "${args[@]}" "$file" \
      >>"$work/bench.times"
    python3 "$timed_run" "${clock[@]}" -- mutool "${mutool_args[@]}" >>"$work/mutool.times"
  done
  read -r bench_s _ < <(median_of "$work/bench.times")
  read -r mutool_s _ < <(median_of "$work/mutool.times")
  # One more run of each for the memory, under GNU time.
  rm -rf "$out"; mkdir -p "$out"
  read -r _ bench_kib < <(python3 "$timed_run" --peak -- "$bench" "${args[@]}" "$file")
  read -r _ mutool_kib < <(python3 "$timed_run" --peak -- mutool "${mutool_args[@]}")
  bench_pages=$(cut -f2 "$work/stdout" | head -n1)
  status=$(cut -f1 "$work/stdout" | head -n1)

  ratio=$(echo "if ($mutool_s > 0) $bench_s / $mutool_s else 0" | bc -l)
  printf '%-40s %6s %9.3f %9.3f %7.2f %9.1f %9.1f %s\n' "$(basename "$file")" "${bench_pages:-0}" \
    "$bench_s" "$mutool_s" "$ratio" "$(echo "$bench_kib / 1024" | bc -l)" \
    "$(echo "$mutool_kib / 1024" | bc -l)" "${status:-failed}"
  total_bench=$(echo "$total_bench + $bench_s" | bc -l)
  total_mutool=$(echo "$total_mutool + $mutool_s" | bc -l)
done
ratio=$(echo "if ($total_mutool > 0) $total_bench / $total_mutool else 0" | bc -l)
printf '%-40s %6s %9.3f %9.3f %7.2f\n' total "" "$total_bench" "$total_mutool" "$ratio"
