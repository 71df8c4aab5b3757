#!/usr/bin/env python3
"""Writes the PDFs the speed benchmarks load the program with.

    bench/make_load_pdfs.py FOLDER

squares-10.pdf: 10 A4 pages of 20,000 small filled squares each (a drawing
as dense as a map or a chart of many points).
text-1000.pdf: 1000 A4 pages of 48 lines of running text in Helvetica.
text-1.pdf: the first of those pages alone (what a small file costs).
text-30.pdf: the first 30 of those pages (a long book).
table-1.pdf: one page of a paragraph over a ruled table of 8 rows and 4 columns
(what a table costs where it is drawn as a picture, as in a book).
tables-30.pdf: 30 pages, every other one such a table page with figures of
its own (a long book with tables).
empty-1.pdf: one A4 page with nothing on it (what a run costs by itself).
"""
import os
import sys
import zlib


def write_pdf(path, page_streams):
    """A PDF of A4 pages with the given content streams and one Helvetica."""
    objects = []

    def add(body):
        objects.append(body)
        return len(objects)

    catalog = add(None)
    pages = add(None)
    font = add(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>")
    kids = []
    for stream in page_streams:
        data = zlib.compress(stream)
        content = add(b"<< /Length %d /Filter /FlateDecode >>\nstream\n" % len(data) + data + b"\nendstream")
        kids.append(add(b"<< /Type /Page /Parent %d 0 R /MediaBox [0 0 595 842] "
                        b"/Resources << /Font << /F1 %d 0 R >> >> /Contents %d 0 R >>"
                        % (pages, font, content)))
    objects[catalog - 1] = b"<< /Type /Catalog /Pages %d 0 R >>" % pages
    objects[pages - 1] = (b"<< /Type /Pages /Count %d /Kids [" % len(kids) +
                          b" ".join(b"%d 0 R" % k for k in kids) + b"] >>")
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += (b"trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n"
            % (len(objects) + 1, catalog, xref))
    with open(path, "wb") as f:
        f.write(out)


def squares_page(seed):
    # 200 x 100 squares of 2 points, 2.5 points apart, in changing greys.
    parts = []
    for row in range(200):
        for column in range(100):
            grey = ((row * 7 + column * 13 + seed) % 10) / 10
            parts.append(b"%.1f g %.1f %.1f 2 2 re f" % (grey, 40 + column * 5.1, 40 + row * 3.8))
    return b"\n".join(parts)


WORDS = ("the quick brown fox jumps over a lazy dog while seven wizards quietly "
         "judge boxing matches and packing crates of liquor jugs").split()


def text_page(number):
    lines = [b"BT /F1 11 Tf 14 TL 56 790 Td"]
    for line in range(48):
        words = [WORDS[(number * 5 + line * 3 + k) % len(WORDS)] for k in range(12)]
        lines.append(b"(" + " ".join(words).encode("ascii") + b") '")
    lines.append(b"ET")
    return b"\n".join(lines)


def table_page(number=0):
    left, top, width, height = 56, 700, 120, 20
    rows, columns = 8, 4
    parts = [b"BT /F1 11 Tf 14 TL 56 790 Td"]
    for line in range(4):
        words = [WORDS[(number * 5 + line * 3 + k) % len(WORDS)] for k in range(12)]
        parts.append(b"(" + " ".join(words).encode("ascii") + b") '")
    parts.append(b"ET 0.8 w")
    for row in range(rows + 1):
        y = top - row * height
        parts.append(b"%d %d m %d %d l S" % (left, y, left + columns * width, y))
    for column in range(columns + 1):
        x = left + column * width
        parts.append(b"%d %d m %d %d l S" % (x, top, x, top - rows * height))
    for row in range(rows):
        for column in range(columns):
            text = (WORDS[(number + row + column) % len(WORDS)] if column == 0
                    else "%d.%d" % (number * 101 + row * 37 + column * 11, (row + column) % 10))
            parts.append(b"BT /F1 10 Tf %d %d Td (%s) Tj ET"
                         % (left + column * width + 4, top - row * height - 14, text.encode("ascii")))
    return b"\n".join(parts)


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: make_load_pdfs.py FOLDER\n")
        return 2
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    write_pdf(os.path.join(folder, "squares-10.pdf"), [squares_page(n) for n in range(10)])
    write_pdf(os.path.join(folder, "text-1000.pdf"), [text_page(n) for n in range(1000)])
    write_pdf(os.path.join(folder, "text-1.pdf"), [text_page(0)])
    write_pdf(os.path.join(folder, "text-30.pdf"), [text_page(n) for n in range(30)])
    write_pdf(os.path.join(folder, "table-1.pdf"), [table_page()])
    write_pdf(os.path.join(folder, "tables-30.pdf"),
              [table_page(n) if n % 2 else text_page(n) for n in range(30)])
    write_pdf(os.path.join(folder, "empty-1.pdf"), [b""])
    return 0


if __name__ == "__main__":
    sys.exit(main())
