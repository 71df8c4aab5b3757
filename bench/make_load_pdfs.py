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
text-100.pdf: the first 100 text pages (slides of text).
scan-20.pdf: 20 A4 pages, each one colour JPEG of 2500 x 3500 pixels of a
text page and nothing else (a scanned document without recognised text).
photos-30.pdf: 30 A4 pages, each a colour JPEG of 1500 x 1000 pixels above a
line of caption (a photo book).
pixels-40000.pdf, pixels-100000.pdf, pixels-160000.pdf: one A4 page of a line
of text and 40,000, 100,000 or 160,000 inline pictures of one pixel, each of its own colour (a chart or a
halftone drawn as pictures).
cut-scans-20.pdf: 20 A4 pages, each a colour JPEG of 2000 x 2800 pixels of a
text page cut at 60 % of its bytes (scans whose files were cut short).
background-40.pdf: 40 A4 pages, each a line of text over one and the same colour
JPEG of 5000 x 4000 pixels, one picture object all pages draw (a scanned
letterhead or background repeated on every page).

The pictures are drawn by pdftoppm (poppler-utils), as a scanner or a camera
would hand them over: every page its own JPEG, so none is decoded once for
several pages, except the background every page shares.
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib


def write_pdf(path, page_streams, pictures=None):
    """A PDF of A4 pages with the given content streams and one Helvetica.

    pictures: for each page, None or a JPEG file's bytes the page draws as
    /Im1; pages given the same bytes object share one picture object."""
    objects = []

    def add(body):
        objects.append(body)
        return len(objects)

    catalog = add(None)
    pages = add(None)
    font = add(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>")
    kids = []
    shared = {}
    for number, stream in enumerate(page_streams):
        data = zlib.compress(stream)
        content = add(b"<< /Length %d /Filter /FlateDecode >>\nstream\n" % len(data) + data + b"\nendstream")
        picture = pictures[number] if pictures else None
        resources = b"/Font << /F1 %d 0 R >>" % font
        if picture is not None:
            image = shared.get(id(picture))
            if image is None:
                width, height, components = jpeg_size(picture)
                space = b"/DeviceGray" if components == 1 else b"/DeviceRGB"
                image = add(b"<< /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace %s "
                            b"/BitsPerComponent 8 /Filter /DCTDecode /Length %d >>\nstream\n"
                            % (width, height, space, len(picture)) + picture + b"\nendstream")
                shared[id(picture)] = image
            resources += b" /XObject << /Im1 %d 0 R >>" % image
        kids.append(add(b"<< /Type /Page /Parent %d 0 R /MediaBox [0 0 595 842] "
                        b"/Resources << %s >> /Contents %d 0 R >>"
                        % (pages, resources, content)))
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


def jpeg_size(data):
    """(width, height, components) from a JPEG's frame header."""
    at = 2
    while at < len(data):
        marker, length = data[at + 1], struct.unpack(">H", data[at + 2:at + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            height, width = struct.unpack(">HH", data[at + 5:at + 9])
            return width, height, data[at + 9]
        at += 2 + length
    raise ValueError("no frame header in the JPEG")


def photo_page(seed):
    """A landscape page of overlapping colour discs: a picture with the
    colours and edges of a photo once drawn as a JPEG."""
    parts = []
    state = seed * 7919 + 17
    for _ in range(300):
        state = (state * 1103515245 + 12345) % 2**31
        x, y, r = state % 720, (state // 720) % 480, 10 + (state // 345600) % 80
        red, green, blue = ((state >> shift) % 100 / 100 for shift in (3, 9, 15))
        k = 0.5523 * r
        parts.append(b"%.2f %.2f %.2f rg %d %d m %.1f %d %d %.1f %d %d c %d %.1f %.1f %d %d %d c "
                     b"%.1f %d %d %.1f %d %d c %d %.1f %.1f %d %d %d c f"
                     % (red, green, blue, x + r, y, x + r, y + k, x + k, y + r, x, y + r,
                        x - k, y + r, x - r, y + k, x - r, y, x - r, y - k, x - k, y - r,
                        x, y - r, x + k, y - r, x + r, y - k, x + r, y))
    return b"\n".join(parts)


def render_jpegs(folder, name, page_streams, media_box, pdftoppm_args):
    """Each page drawn by pdftoppm as a JPEG; their bytes in page order."""
    source = os.path.join(folder, name + ".pdf")
    write_pdf(source, page_streams)
    with open(source, "rb") as f:
        pdf = f.read().replace(b"/MediaBox [0 0 595 842]", media_box)
    with open(source, "wb") as f:
        f.write(pdf)
    prefix = os.path.join(folder, name)
    subprocess.run(["pdftoppm", "-jpeg", "-jpegopt", "quality=85"] + pdftoppm_args + [source, prefix],
                   check=True)
    files = sorted(f for f in os.listdir(folder) if f.startswith(name + "-") and f.endswith(".jpg"))
    pictures = []
    for file in files:
        with open(os.path.join(folder, file), "rb") as f:
            pictures.append(f.read())
    return pictures


def pixels_page(count):
    """A line of text and `count` one-pixel inline pictures in rows, each
    colour its own: bytes from 0x80 up, so that no data reads as "EI"."""
    parts = [b"BT /F1 11 Tf 56 800 Td (Pixels) Tj ET"]
    for n in range(count):
        colour = bytes((0x80 + (n >> shift) % 128) for shift in (0, 7, 14))
        parts.append(b"q 1 0 0 1 %d %d cm BI /W 1 /H 1 /BPC 8 /CS /RGB ID %s EI Q"
                     % (40 + n % 500, 40 + n // 500 % 700, colour))
    return b"\n".join(parts)


def write_picture_pdfs(folder):
    with tempfile.TemporaryDirectory() as scratch:
        scans = render_jpegs(scratch, "scan", [text_page(n) for n in range(20)],
                             b"/MediaBox [0 0 595 842]",
                             ["-scale-to-x", "2500", "-scale-to-y", "3500"])
        cut_scans = render_jpegs(scratch, "cut", [text_page(n + 20) for n in range(20)],
                                 b"/MediaBox [0 0 595 842]",
                                 ["-scale-to-x", "2000", "-scale-to-y", "2800"])
        photos = render_jpegs(scratch, "photo", [photo_page(n) for n in range(30)],
                              b"/MediaBox [0 0 720 480]", ["-scale-to-x", "1500", "-scale-to-y", "1000"])
        background = render_jpegs(scratch, "background", [photo_page(99)], b"/MediaBox [0 0 720 480]",
                                  ["-scale-to-x", "5000", "-scale-to-y", "4000"])[0]
    write_pdf(os.path.join(folder, "scan-20.pdf"), [b"q 595 0 0 842 0 0 cm /Im1 Do Q"] * 20, scans)
    write_pdf(os.path.join(folder, "cut-scans-20.pdf"), [b"q 595 0 0 842 0 0 cm /Im1 Do Q"] * 20,
              [jpeg[:len(jpeg) * 6 // 10] for jpeg in cut_scans])
    for count in (40000, 100000, 160000):
        write_pdf(os.path.join(folder, "pixels-%d.pdf" % count), [pixels_page(count)])
    captions = [b"q 515 0 0 343 40 420 cm /Im1 Do Q BT /F1 11 Tf 40 400 Td (Photo %d: %s) Tj ET"
                % (n + 1, " ".join(WORDS[n % 8:n % 8 + 6]).encode("ascii")) for n in range(30)]
    write_pdf(os.path.join(folder, "photos-30.pdf"), captions, photos)
    # One picture object drawn by every page.
    backgrounds = [b"q 595 0 0 842 0 0 cm /Im1 Do Q BT /F1 11 Tf 56 800 Td (Page %d) Tj ET" % (n + 1)
                   for n in range(40)]
    write_pdf(os.path.join(folder, "background-40.pdf"), backgrounds, [background] * 40)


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
    write_pdf(os.path.join(folder, "text-100.pdf"), [text_page(n) for n in range(100)])
    write_picture_pdfs(folder)
    return 0


if __name__ == "__main__":
    sys.exit(main())
