#!/bin/bash
# Pages out against pages in: converts each PDF with the bench, renders the
# output to PDF with LibreOffice and prints one line per file and format:
#   FILE<TAB>FORMAT<TAB>PAGES_IN<TAB>PAGES_OUT[<TAB>MORE]
# MORE marks an output with more pages than its source. At most JOBS
# (default 3) LibreOffice processes run at once, each with a profile of its
# own, since two instances cannot share one.
set -euo pipefail

usage() {
  echo "usage: $0 [-f FORMAT]... [-j JOBS] [-o OUTDIR] FILE.pdf..." >&2
  exit 2
}

formats=()
jobs=3
outdir=""
while getopts "f:j:o:" option; do
  case "$option" in
    f) formats+=("$OPTARG") ;;
    j) jobs="$OPTARG" ;;
    o) outdir="$OPTARG" ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || usage
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || usage
[ ${#formats[@]} -gt 0 ] || formats=(docx rtf)

bench="${REZIREZU_BENCH:-$(dirname "$0")/../build/bin/rezirezu-bench}"
[ -x "$bench" ] || { echo "$0: no bench at $bench" >&2; exit 2; }
command -v soffice >/dev/null || { echo "$0: soffice not found" >&2; exit 2; }

if [ -z "$outdir" ]; then
  outdir="$(mktemp -d)"
  trap 'rm -rf -- "$outdir"' EXIT
fi
mkdir -p -- "$outdir"

# One file and format in slot $1 (its LibreOffice profile).
count_one() {
  local slot="$1" pdf="$2" format="$3"
  local name work pages_in pages_out output
  name="$(basename -- "$pdf" .pdf)"
  work="$outdir/$name.$format"
  mkdir -p -- "$work"
  pages_in="$(pdfinfo -- "$pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')"
  output="$("$bench" convert -f "$format" -o "$work" "$pdf" 2>/dev/null | cut -f4)" || true
  pages_out="-"
  if [ -n "$output" ] && [ -f "$output" ]; then
    soffice "-env:UserInstallation=file://$outdir/lo-$slot" --headless \
      --convert-to pdf --outdir "$work/pdf" "$output" >/dev/null 2>&1 || true
    local rendered="$work/pdf/$(basename -- "${output%.*}").pdf"
    [ -f "$rendered" ] &&
      pages_out="$(pdfinfo -- "$rendered" 2>/dev/null | awk '/^Pages:/ {print $2}')"
  fi
  local more=""
  if [ "$pages_out" != "-" ] && [ "${pages_out:-0}" -gt "${pages_in:-0}" ]; then more=$'\tMORE'; fi
  printf '%s\t%s\t%s\t%s%s\n' "$name" "$format" "${pages_in:--}" "${pages_out:--}" "$more"
}

# Each slot works through every JOBS-th task, so no two share a profile.
tasks=()
for pdf in "$@"; do
  for format in "${formats[@]}"; do tasks+=("$pdf"$'\t'"$format"); done
done
for ((slot = 0; slot < jobs; ++slot)); do
  (
    for ((i = slot; i < ${#tasks[@]}; i += jobs)); do
      IFS=$'\t' read -r pdf format <<<"${tasks[$i]}"
      count_one "$slot" "$pdf" "$format"
    done
  ) &
done
wait
