#!/usr/bin/env bash
# Peak memory of Word conversions on pages crowded with drawings: makes a
# PDF of PAGES pages holding SQUARES small filled squares each (default 10
# and 20000), converts it to .docx with rezirezu-bench and prints pages,
# wall-clock seconds, peak resident memory (MiB, from /usr/bin/time -v) and
# the size of the .docx, beside `mutool draw -F stext` on the same file.
#
#   bench/docx_drawing_memory.sh [PAGES [SQUARES]]
#
# Set REZIREZU_BENCH to use another build of the bench.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bench=${REZIREZU_BENCH:-$root/build/bin/rezirezu-bench}
pages=${1:-10}
squares=${2:-20000}
for tool in "$bench" /usr/bin/time python3 mutool; do
  if ! command -v "$tool" >/dev/null; then echo "missing: $tool" >&2; exit 2; fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One content stream per page: squares of 3 points, 2 apart, in colours
# that change from square to square, each drawn as three lines and a close
# (so each stays a shape rather than joining its neighbours in a picture).
python3 - "$work/squares.pdf" "$pages" "$squares" <<'PY'
import sys
path, pages, squares = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
objects = []
def add(body):
    objects.append(body)
    return len(objects)
catalog = add(None)
tree = add(None)
kids = []
for p in range(pages):
    ops = []
    for i in range(squares):
        x = 10 + (i % 118) * 5
        y = 10 + (i // 118 % 170) * 5
        ops.append("%.2f %.2f %.2f rg %d %d m %d %d l %d %d l %d %d l h f"
                   % ((i % 7) / 7, (i % 11) / 11, (i % 13) / 13,
                      x, y, x + 3, y, x + 3, y + 3, x, y + 3))
    stream = ("\n".join(ops)).encode()
    content = add(b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"\nendstream")
    kids.append(add(b"<< /Type /Page /Parent %d 0 R /MediaBox [0 0 600 870] /Contents %d 0 R >>" % (tree, content)))
objects[catalog - 1] = b"<< /Type /Catalog /Pages %d 0 R >>" % tree
objects[tree - 1] = b"<< /Type /Pages /Kids [%s] /Count %d >>" % (b" ".join(b"%d 0 R" % k for k in kids), len(kids))
out = bytearray(b"%PDF-1.4\n")
offsets = []
for n, body in enumerate(objects, 1):
    offsets.append(len(out))
    out += b"%d 0 obj\n" % n + body + b"\nendobj\n"
xref = len(out)
out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
for offset in offsets:
    out += b"%010d 00000 n \n" % offset
out += b"trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, catalog, xref)
open(path, "wb").write(out)
PY

# Runs a command under /usr/bin/time -v; prints "seconds peak_mib".
measure() {
  local log=$work/time.log
  /usr/bin/time -v -o "$log" "$@" >/dev/null 2>&1 || true
  awk -F': ' '/Elapsed \(wall clock\)/ {split($2, t, ":"); s = t[length(t)] + 60 * t[length(t) - 1]}
              /Maximum resident set size/ {kib = $2}
              END {printf "%.2f %.0f\n", s, kib / 1024}' "$log"
}

mkdir -p "$work/out"
read -r bench_seconds bench_mib < <(measure "$bench" convert -f docx -o "$work/out" "$work/squares.pdf")
read -r mutool_seconds mutool_mib < <(measure mutool draw -F stext -o "$work/out/squares.stext" "$work/squares.pdf")
docx_mib=$(du -m "$work/out/squares.docx" 2>/dev/null | cut -f1)
printf "pages %d, squares per page %d\n" "$pages" "$squares"
printf "rezirezu-bench docx: %6.2f s  peak %5d MiB  output %s MiB\n" "$bench_seconds" "$bench_mib" "${docx_mib:-none}"
printf "mutool draw stext:   %6.2f s  peak %5d MiB\n" "$mutool_seconds" "$mutool_mib"
