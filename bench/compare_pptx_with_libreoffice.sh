#!/usr/bin/env bash
# Sets rezirezu-bench's .pptx beside LibreOffice's own PDF import
# (--infilter=impress_pdf_import) on the same files, as a user would see
# both: each presentation is shown by LibreOffice (exported to PDF) and
# compared with the original PDF.
#
#   bench/compare_pptx_with_libreoffice.sh FILE...
#
# Per file and program it prints the slides made, the text fidelity (F1 of
# the words MuPDF reads from the original and from the shown presentation,
# as multisets) and the re-rendered similarity (F1 of the ink pixels of
# each page at 24 dpi, a pixel counting as matched when the other page has
# ink within one pixel of it; a missing page counts 0), both in percent.
# Set REZIREZU_BENCH to use another build of the bench.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bench=${REZIREZU_BENCH:-$root/build/bin/rezirezu-bench}
if [[ $# -eq 0 ]]; then
  echo "usage: $0 FILE..." >&2
  exit 2
fi
for tool in "$bench" soffice mutool /usr/bin/python3; do
  if ! command -v "$tool" >/dev/null; then echo "missing: $tool" >&2; exit 2; fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
office=(soffice "-env:UserInstallation=file://$work/profile" --headless)

# Shows a presentation as LibreOffice does: its PDF export, or nothing.
show() {
  local pptx=$1 outdir=$2
  timeout 600 "${office[@]}" --convert-to pdf --outdir "$outdir" "$pptx" >/dev/null 2>&1 || true
}

# Words and ink pixels of a PDF: NAME.txt and NAME-N.pgm in the folder.
extract() {
  local pdf=$1 folder=$2
  mkdir -p "$folder"
  [[ -f $pdf ]] || return 0
  mutool draw -q -F txt -o "$folder/text.txt" "$pdf" 2>/dev/null || true
  mutool draw -q -r 24 -c gray -o "$folder/page-%d.pgm" "$pdf" 2>/dev/null || true
}

score() {
  /usr/bin/python3 - "$@" <<'PY'
import collections, glob, os, sys

def words(folder):
    path = os.path.join(folder, "text.txt")
    if not os.path.exists(path):
        return collections.Counter()
    with open(path, encoding="utf-8", errors="replace") as f:
        return collections.Counter(f.read().split())

def f1(matched_a, total_a, matched_b, total_b):
    if total_a == 0 and total_b == 0:
        return 1.0
    p = matched_b / total_b if total_b else 0.0
    r = matched_a / total_a if total_a else 0.0
    return 2 * p * r / (p + r) if p + r else 0.0

def read_pgm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:pos + 1 + width * height]
    return width, height, {(i % width, i // width) for i, v in enumerate(pixels) if v < 128}

def near(ink, other):
    return sum(1 for (x, y) in ink
               if any((x + dx, y + dy) in other for dx in (-1, 0, 1) for dy in (-1, 0, 1)))

def pages(folder):
    found = glob.glob(os.path.join(folder, "page-*.pgm"))
    return sorted(found, key=lambda p: int(p.rsplit("-", 1)[1].split(".")[0]))

original, shown = sys.argv[1], sys.argv[2]
a, b = words(original), words(shown)
common = sum((a & b).values())
text = f1(common, sum(a.values()), common, sum(b.values()))
ours, theirs = pages(original), pages(shown)
scores = []
for k in range(max(len(ours), len(theirs))):
    if k >= len(ours) or k >= len(theirs):
        scores.append(0.0)
        continue
    _, _, ink_a = read_pgm(ours[k])
    _, _, ink_b = read_pgm(theirs[k])
    scores.append(f1(near(ink_a, ink_b), len(ink_a), near(ink_b, ink_a), len(ink_b)))
similarity = sum(scores) / len(scores) if scores else 0.0
print(f"{len(theirs)} {100 * text:.1f} {100 * similarity:.1f}")
PY
}

printf '%-32s %6s | %6s %7s %7s | %6s %7s %7s\n' file pages \
  slides text_% image_% slides text_% image_%
printf '%-32s %6s | %-22s | %-22s\n' "" "" "rezirezu" "LibreOffice import"
for file in "$@"; do
  name=$(basename "${file%.*}")
  dir=$work/$name
  mkdir -p "$dir/ours" "$dir/lo" "$dir/shown-ours" "$dir/shown-lo"
  extract "$file" "$dir/original"
  pages=$(ls "$dir/original"/page-*.pgm 2>/dev/null | wc -l)

  "$bench" convert -f pptx -o "$dir/ours" "$file" >/dev/null 2>&1 || true
  timeout 600 "${office[@]}" --infilter=impress_pdf_import --convert-to pptx \
    --outdir "$dir/lo" "$file" >/dev/null 2>&1 || true
  for who in ours lo; do
    [[ -f $dir/$who/$name.pptx ]] && show "$dir/$who/$name.pptx" "$dir/shown-$who"
    extract "$dir/shown-$who/$name.pdf" "$dir/shown-$who/extract"
  done
  read -r ours_slides ours_text ours_image < <(score "$dir/original" "$dir/shown-ours/extract")
  read -r lo_slides lo_text lo_image < <(score "$dir/original" "$dir/shown-lo/extract")
  printf '%-32s %6s | %6s %7s %7s | %6s %7s %7s\n' "$(basename "$file")" "$pages" \
    "$ours_slides" "$ours_text" "$ours_image" "$lo_slides" "$lo_text" "$lo_image"
done
