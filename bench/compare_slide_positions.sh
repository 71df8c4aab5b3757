#!/usr/bin/env bash
# Where two builds' slides put the words in LibreOffice, against the
# source: each PDF is converted to .pptx by both benches, the presentations
# are shown by LibreOffice (exported to PDF) and bench/slide_positions.py
# compares every slide with its source page.
#
#   bench/compare_slide_positions.sh OLD_BENCH NEW_BENCH OUTDIR FILE...
#
# OUTDIR receives old/ and new/ with the presentations and their PDFs and
# slides.tsv: file, slide, then for old and new the rendered last line's
# drop below the source's, the most lowered word's drop (points) and the
# share of words more than 6 pt from their place (percent), all by the
# words' baselines (slide_positions.py --baselines). The last lines name
# every slide whose last line sits lower in the new build and farther from
# the source's, whose most lowered word sits lower and more than a point
# below its place, or whose share of far words rose. Three LibreOffice processes run at once, each with a profile
# of its own.
set -euo pipefail

if [[ $# -lt 4 ]]; then
  echo "usage: $0 OLD_BENCH NEW_BENCH OUTDIR FILE..." >&2
  exit 2
fi
old_bench=$1 new_bench=$2 out=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
for tool in "$old_bench" "$new_bench" soffice pdftotext mutool pdfseparate pdfunite /usr/bin/python3; do
  if ! command -v "$tool" >/dev/null; then echo "missing: $tool" >&2; exit 2; fi
done
mkdir -p "$out/old" "$out/new"
profiles=$(mktemp -d)
trap 'rm -rf "$profiles"' EXIT

show() {  # show SIDE PDF SLOT
  local side=$1 pdf=$2 slot=$3 name
  name=$(basename "$pdf" .pdf)
  rm -f "$out/$side/$name.pptx" "$out/$side/$name.pdf"
  local bench=$old_bench
  [[ $side == new ]] && bench=$new_bench
  "$bench" convert -f pptx -o "$out/$side" "$pdf" >/dev/null || return 0
  timeout 600 soffice "-env:UserInstallation=file://$profiles/lo-$slot" --headless \
    --convert-to pdf --outdir "$out/$side" "$out/$side/$name.pptx" >/dev/null 2>&1 || true
}

jobs_list=()
for pdf in "$@"; do
  jobs_list+=("old $pdf" "new $pdf")
done
slot=0
for job in "${jobs_list[@]}"; do
  # shellcheck disable=SC2086
  show $job $((slot % 3)) &
  slot=$((slot + 1))
  if (( slot % 3 == 0 )); then wait; fi
done
wait

{
  printf 'file\tslide\told_lower\told_most_lowered\told_far\tnew_lower\tnew_most_lowered\tnew_far\n'
  for pdf in "$@"; do
    name=$(basename "$pdf" .pdf)
    paste <(/usr/bin/python3 "$here/slide_positions.py" --baselines "$pdf" "$out/old/$name.pdf" 2>/dev/null |
              tail -n +2 | cut -f1,4,5,7) \
          <(/usr/bin/python3 "$here/slide_positions.py" --baselines "$pdf" "$out/new/$name.pdf" 2>/dev/null |
              tail -n +2 | cut -f4,5,7) |
      sed "s|^|$name\t|"
  done
} >"$out/slides.tsv"

/usr/bin/python3 - "$out/slides.tsv" <<'PY'
import sys
rows = [line.rstrip("\n").split("\t") for line in open(sys.argv[1])][1:]
worse = 0
for r in rows:
    if len(r) < 8:
        print("unreadable:", "\t".join(r))
        continue
    o_low, o_most, o_far, n_low, n_most, n_far = map(float, r[2:8])
    notes = []
    if n_low > o_low + 0.5 and abs(n_low) > abs(o_low):
        notes.append(f"last line {o_low:+.1f} -> {n_low:+.1f} pt")
    if n_most > o_most + 0.5 and n_most > 1.0:
        notes.append(f"most lowered {o_most:+.1f} -> {n_most:+.1f} pt")
    if n_far > o_far + 0.05: notes.append(f"far words {o_far:.1f} -> {n_far:.1f} %")
    if notes:
        worse += 1
        print(f"{r[0]} slide {r[1]}: " + "; ".join(notes))
better = sum(1 for r in rows if len(r) >= 8 and float(r[7]) < float(r[4]) - 0.05)
print(f"slides {len(rows)}  worse {worse}  fewer far words {better}")
PY
