#!/usr/bin/python3
"""Where a rendered presentation's words stand against the source PDF's.

    bench/slide_positions.py SOURCE.pdf RENDERED.pdf [--lines] [--baselines]

Both files are read with `pdftotext -bbox`; the words of each page are
paired with the source page's in reading order (the longest common
sequence of their texts). Per page it prints, tab-separated: the page,
the source's and the rendering's last line bottom (the lowest word
bottom, points), how much lower the rendering's is, the words paired,
and the share of paired words whose top-left corner stands more than
6 pt from the source's (percent). Unpaired words count as far.
With --lines it also prints each source line with the rendering's
vertical offset of its words.

With --baselines the words are read with `mutool draw -F stext` and a
word's top and bottom are both its first character's baseline: a word
box comes from its file's font descriptor, and LibreOffice's exported
faces reach deeper below the baseline than most sources' (a .134 of the
size for Liberation Serif), so bottoms set on the same baseline stand
apart by that much.
"""
import difflib
import html
import re
import subprocess
import sys

FAR = 6.0
WORD = re.compile(
    r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>')


def pages(pdf):
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True,
                         check=True).stdout
    result = []
    for chunk in out.split("<page ")[1:]:
        words = []
        for m in WORD.finditer(chunk):
            x0, y0, x1, y1 = (float(m.group(i)) for i in range(1, 5))
            words.append((html.unescape(m.group(5)), x0, y0, x1, y1))
        result.append(words)
    return result


CHAR = re.compile(r'<char quad="([^"]*)" x="([\d.\-]+)" y="([\d.\-]+)"[^>]* c="(.*?)"/>')


def baseline_pages(pdf):
    result = []
    count = subprocess.run(["mutool", "info", pdf], capture_output=True, text=True).stdout
    pages_found = re.search(r"Pages: (\d+)", count)
    for n in range(1, int(pages_found.group(1)) + 1 if pages_found else 1):
        out = subprocess.run(["mutool", "draw", "-q", "-F", "stext", "-o", "-", pdf, str(n)],
                             capture_output=True, text=True).stdout
        words = []
        for line in out.split("<line ")[1:]:
            word = None
            for m in CHAR.finditer(line):
                c = html.unescape(m.group(4))
                quad = [float(v) for v in m.group(1).split()]
                if c.isspace():
                    if word:
                        words.append(tuple(word))
                    word = None
                    continue
                if word is None:
                    y = float(m.group(3))
                    word = [c, float(m.group(2)), y, max(quad[2], quad[6]), y]
                else:
                    word[0] += c
                    word[3] = max(quad[2], quad[6])
            if word:
                words.append(tuple(word))
        result.append(words)
    return result


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    show_lines = "--lines" in sys.argv
    read = baseline_pages if "--baselines" in sys.argv else pages
    if len(args) != 2:
        sys.exit(__doc__)
    source, rendered = read(args[0]), read(args[1])
    print("page\tsource_bottom\trendered_bottom\tlower\tmost_lowered\tpaired\tfar_percent")
    for n, src in enumerate(source):
        out = rendered[n] if n < len(rendered) else []
        matcher = difflib.SequenceMatcher(None, [w[0] for w in src], [w[0] for w in out],
                                          autojunk=False)
        pairs = []
        for block in matcher.get_matching_blocks():
            pairs += [(src[block.a + k], out[block.b + k]) for k in range(block.size)]
        far = sum(1 for a, b in pairs if max(abs(a[1] - b[1]), abs(a[4] - b[4])) > FAR)
        far += len(src) - len(pairs)
        src_bottom = max((w[4] for w in src), default=0)
        out_bottom = max((w[4] for w in out), default=0)
        drop = max((b[4] - a[4] for a, b in pairs), default=0)
        share = 100.0 * far / len(src) if src else 0.0
        print(f"{n + 1}\t{src_bottom:.1f}\t{out_bottom:.1f}\t{out_bottom - src_bottom:+.1f}\t"
              f"{drop:+.1f}\t{len(pairs)}\t{share:.1f}")
        if show_lines:
            lines = {}
            for a, b in pairs:
                lines.setdefault(round(a[4], 0), []).append((a, b))
            for bottom in sorted(lines):
                row = sorted(lines[bottom], key=lambda p: p[0][1])
                dy = [p[1][4] - p[0][4] for p in row]
                text = " ".join(p[0][0] for p in row)
                print(f"  {bottom:6.1f}  dy {min(dy):+6.1f}..{max(dy):+6.1f}  {text[:90]}")


if __name__ == "__main__":
    main()
