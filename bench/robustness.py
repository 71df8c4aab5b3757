#!/usr/bin/env python3
"""Feeds mutated PDFs to rezirezu-bench in every output format and counts
what went wrong.

    bench/robustness.py [-n N] [--bench PATH] [--seeds FOLDER] [--seed S]
                        [--jobs J] [--batch B] [--quiet-for SECONDS]
                        [--keep FOLDER] [--formats LIST] [--stop-after SECONDS]

Makes N mutated PDFs from the seed files (random byte flips, random spans,
cuts, repeated and dropped chunks, numbers made huge or negative; the same N
and --seed give the same files) and converts each to docx, doc, rtf, pptx,
xlsx, csv, epub, txt and jpeg through the bench, best built with the
sanitizers (scripts/build build-asan -DREZIREZU_SANITIZE=address; the
default --bench). Files go to the bench in batches of B; a batch that stops
early goes on from the file after the one it stopped at. --stop-after starts
no batch after that many seconds and says how many runs were made.

Counted, per format:
  crashes        the bench ended by a signal, with a sanitizer report, or
                 with a status other than 0 and 1 (the file it was on)
  hangs          no line for --quiet-for seconds (default 120): the file is
                 given up and the bench killed
  false reports  a "done" whose output is missing, empty or not whole for
                 its format, or a "failed" that left something under its
                 output path
  leftovers      anything in the output folder that no "done" line names
                 (hidden temporary files and folders included), and private
                 temporary folders left in TMPDIR, after a bench that ended
                 by itself

Seeds: the PDFs in --seeds, else those rezirezu-fixture-library (beside the
bench, or in build/bin) writes, with tests/data/*.pdf. Files that showed a
fault are copied to --keep when given. Exit status 0 when nothing was
counted, 1 otherwise, 2 for a usage error.
"""
import argparse
import concurrent.futures
import os
import random
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import zipfile

FORMATS = ["docx", "doc", "rtf", "pptx", "xlsx", "csv", "epub", "txt", "jpeg"]
ZIP_FORMATS = {"docx", "pptx", "xlsx", "epub"}
FOLDER_FORMATS = {"csv", "jpeg"}
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer",
                   "AddressSanitizer:DEADLYSIGNAL")


def mutate(data, rng):
    """One to three random changes to the bytes of a PDF."""
    out = bytearray(data)
    for _ in range(rng.randint(1, 3)):
        kind = rng.randrange(7)
        size = len(out)
        if size < 16:
            break
        at = rng.randrange(size)
        if kind == 0:  # flip bytes
            for _ in range(rng.randint(1, 20)):
                out[rng.randrange(size)] = rng.randrange(256)
        elif kind == 1:  # a random span
            span = rng.randint(1, 256)
            out[at:at + span] = bytes(rng.randrange(256) for _ in range(span))
        elif kind == 2:  # cut off
            del out[max(16, at):]
        elif kind == 3:  # a chunk repeated
            span = rng.randint(1, 4096)
            out[at:at] = out[at:at + span]
        elif kind == 4:  # a chunk dropped
            del out[at:at + rng.randint(1, 4096)]
        else:  # a number made huge, negative or odd
            numbers = [m.span() for m in re.finditer(rb"(?<![A-Za-z#/])\d{1,6}(?![A-Za-z])", out)]
            if not numbers:
                continue
            start, end = rng.choice(numbers)
            out[start:end] = rng.choice([b"2147483647", b"-1", b"0", b"99999999999", b"1e308",
                                         b"-32768", b"4294967296", b"0.0000001"])
    return bytes(out)


def seed_files(args, scratch):
    if args.seeds:
        folder = args.seeds
    else:
        folder = os.path.join(scratch, "seeds")
        os.makedirs(folder)
        for library in (os.path.join(os.path.dirname(args.bench), "rezirezu-fixture-library"),
                        os.path.join(ROOT, "build", "bin", "rezirezu-fixture-library")):
            if os.access(library, os.X_OK):
                subprocess.run([library, folder], check=True, stdout=subprocess.DEVNULL)
                break
        data = os.path.join(ROOT, "tests", "data")
        for name in sorted(os.listdir(data)):
            if name.endswith(".pdf"):
                shutil.copy(os.path.join(data, name), folder)
    found = []
    for base, _, names in os.walk(folder):
        found += [os.path.join(base, n) for n in sorted(names) if n.lower().endswith(".pdf")]
    return sorted(found)


def output_is_whole(path, fmt):
    """True when a done output is there and whole for its format."""
    try:
        if fmt in FOLDER_FORMATS:
            return os.path.isdir(path) and not os.path.islink(path) and len(os.listdir(path)) > 0
        if not os.path.isfile(path) or os.path.getsize(path) == 0:
            return False
        if fmt in ZIP_FORMATS:
            with zipfile.ZipFile(path) as archive:
                return archive.testzip() is None
        with open(path, "rb") as f:
            data = f.read()
        if fmt == "txt":
            return data.startswith(b"\xef\xbb\xbf")
        if fmt in ("rtf", "doc"):
            return data.startswith(b"{\\rtf") and data.rstrip().endswith(b"}")
        return True
    except (OSError, zipfile.BadZipFile, RuntimeError, ValueError):
        return False


class Result:
    def __init__(self):
        self.crashes = []
        self.hangs = []
        self.false_reports = []
        self.leftovers = []
        self.runs = 0  # files through the bench
        self.done = 0
        self.failed = 0

    def merge(self, other):
        for name in ("crashes", "hangs", "false_reports", "leftovers"):
            getattr(self, name).extend(getattr(other, name))
        self.runs += other.runs
        self.done += other.done
        self.failed += other.failed


def run_batch(bench, fmt, files, quiet_for, scratch):
    """Runs the bench on `files`; returns the Result and how many files it got through."""
    result = Result()
    work = tempfile.mkdtemp(prefix="batch-", dir=scratch)
    out = os.path.join(work, "out")
    tmp = os.path.join(work, "tmp")
    os.makedirs(out)
    os.makedirs(tmp)
    env = dict(os.environ, TMPDIR=tmp,
               ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:exitcode=86",
               UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=87")
    env.pop("REZIREZU_BENCH_PAUSE_AT", None)
    errors_path = os.path.join(work, "stderr")
    with open(errors_path, "wb") as errors:
        process = subprocess.Popen([bench, "convert", "-f", fmt, "-o", out] + files,
                                   stdout=subprocess.PIPE, stderr=errors, env=env)
    lines = []
    pending = b""
    hung = False
    last = time.monotonic()
    while True:
        ready, _, _ = select.select([process.stdout], [], [], 1.0)
        if ready:
            chunk = os.read(process.stdout.fileno(), 65536)
            if not chunk:
                break
            pending += chunk
            while b"\n" in pending:
                line, pending = pending.split(b"\n", 1)
                lines.append(line.decode("utf-8", "replace"))
                last = time.monotonic()
        elif time.monotonic() - last > quiet_for:
            hung = True
            process.send_signal(signal.SIGKILL)
            break
    status = process.wait()
    with open(errors_path, "rb") as f:
        stderr = f.read().decode("utf-8", "replace")
    done_outputs = set()
    for index, line in enumerate(lines):
        fields = line.split("\t")
        source = files[index] if index < len(files) else "?"
        result.runs += 1
        if fields[0] == "done" and len(fields) >= 4:
            result.done += 1
            done_outputs.add(os.path.realpath(fields[3]))
            if not output_is_whole(fields[3], fmt):
                result.false_reports.append((fmt, source, "done but not whole: " + line))
        elif fields[0] == "failed" and len(fields) >= 5:
            result.failed += 1
            if fields[3] != "-" and os.path.lexists(fields[3]):
                result.false_reports.append((fmt, source, "failed but left " + fields[3]))
        else:
            result.false_reports.append((fmt, source, "unreadable line: " + line))
    stopped_at = len(lines)
    sanitizer = next((m for m in SANITIZER_MARKS if m in stderr), None)
    ended_badly = status < 0 or status not in (0, 1) or sanitizer is not None
    if hung:
        if stopped_at < len(files):
            result.hangs.append((fmt, files[stopped_at], "no report for %d s" % quiet_for))
            result.runs += 1
            stopped_at += 1
    elif ended_badly:
        culprit = files[stopped_at] if stopped_at < len(files) else files[-1]
        detail = sanitizer or ("signal %d" % -status if status < 0 else "status %d" % status)
        first = next((l for l in stderr.splitlines() if any(m in l for m in SANITIZER_MARKS)), "")
        result.crashes.append((fmt, culprit, (detail + " " + first).strip()))
        if stopped_at < len(files):
            result.runs += 1
            stopped_at += 1
    else:
        for name in sorted(os.listdir(out)):
            path = os.path.realpath(os.path.join(out, name))
            if path not in done_outputs:
                result.leftovers.append((fmt, ",".join(os.path.basename(f) for f in files),
                                         "left in the output folder: " + name))
        for name in sorted(os.listdir(tmp)):
            result.leftovers.append((fmt, ",".join(os.path.basename(f) for f in files),
                                     "left in TMPDIR: " + name))
    shutil.rmtree(work, ignore_errors=True)
    return result, stopped_at


def run_files(bench, fmt, files, quiet_for, scratch, deadline):
    """One batch of files in one format; nothing once the deadline passed."""
    result = Result()
    if deadline is not None and time.monotonic() > deadline:
        return fmt, result
    queue = list(files)
    while queue:
        got, through = run_batch(bench, fmt, queue, quiet_for, scratch)
        result.merge(got)
        # A batch that stopped early goes on after the file it stopped at.
        queue = queue[max(through, 1):]
    return fmt, result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("-n", type=int, default=100, help="mutated PDFs to make")
    parser.add_argument("--bench", default=os.path.join(ROOT, "build-asan", "bin", "rezirezu-bench"))
    parser.add_argument("--seeds", help="a folder of PDFs to mutate")
    parser.add_argument("--seed", type=int, default=1, help="of the random mutations")
    parser.add_argument("--jobs", type=int, default=2, help="bench processes at a time")
    parser.add_argument("--batch", type=int, default=25, help="files per bench process")
    parser.add_argument("--quiet-for", type=float, default=120.0, help="seconds that make a hang")
    parser.add_argument("--keep", help="a folder for the PDFs that showed a fault")
    parser.add_argument("--stop-after", type=float, default=0,
                        help="seconds after which no further batch starts (0: none)")
    parser.add_argument("--formats", default=",".join(FORMATS), help="comma list (default all nine)")
    args = parser.parse_args()
    formats = [f for f in args.formats.split(",") if f]
    if args.n < 1 or not os.access(args.bench, os.X_OK) or any(f not in FORMATS for f in formats):
        parser.print_usage(sys.stderr)
        print("robustness: need N >= 1, a built bench (%s) and known formats" % args.bench,
              file=sys.stderr)
        return 2

    scratch = tempfile.mkdtemp(prefix="rezirezu-robustness-")
    try:
        seeds = seed_files(args, scratch)
        if not seeds:
            print("robustness: no seed PDFs", file=sys.stderr)
            return 2
        rng = random.Random(args.seed)
        mutated_folder = os.path.join(scratch, "mutated")
        os.makedirs(mutated_folder)
        files = []
        for i in range(args.n):
            seed = seeds[i % len(seeds)]
            with open(seed, "rb") as f:
                data = f.read()
            path = os.path.join(mutated_folder, "m%05d-%s" % (i, os.path.basename(seed)))
            with open(path, "wb") as f:
                f.write(mutate(data, rng))
            files.append(path)
        print("robustness: %d mutated PDFs from %d seeds, %d formats, bench %s" %
              (len(files), len(seeds), len(formats), args.bench), flush=True)

        started = time.monotonic()
        total = Result()
        per_format = {}
        tasks = []
        deadline = started + args.stop_after if args.stop_after else None
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            # Batches of every format in turn, so that a run stopped early
            # has covered the formats alike.
            for first in range(0, len(files), args.batch):
                for fmt in formats:
                    tasks.append(pool.submit(run_files, args.bench, fmt,
                                             files[first:first + args.batch], args.quiet_for,
                                             scratch, deadline))
            for finished, task in enumerate(concurrent.futures.as_completed(tasks), 1):
                fmt, result = task.result()
                per_format.setdefault(fmt, Result()).merge(result)
                total.merge(result)
                if finished % 20 == 0:
                    print("robustness: %d of %d batches, %d runs, %d faults so far" %
                          (finished, len(tasks), total.runs,
                           len(total.crashes) + len(total.hangs) + len(total.false_reports) +
                           len(total.leftovers)), flush=True)
        elapsed = time.monotonic() - started
        if total.runs < len(files) * len(formats):
            print("robustness: stopped after %d s: %d of %d runs made" %
                  (args.stop_after, total.runs, len(files) * len(formats)))

        row = "%-6s %6s %6s %6s %8s %6s %14s %10s"
        print(row % ("format", "runs", "done", "failed", "crashes", "hangs", "false reports",
                     "leftovers"))
        for fmt, r in [(f, per_format.get(f, Result())) for f in formats] + [("all", total)]:
            print(row % (fmt, r.runs, r.done, r.failed, len(r.crashes), len(r.hangs),
                         len(r.false_reports), len(r.leftovers)))
        print("robustness: %.0f s" % elapsed)
        faults = total.crashes + total.hangs + total.false_reports + total.leftovers
        for fmt, source, detail in faults:
            print("%s\t%s\t%s" % (fmt, os.path.basename(source), detail))
            if args.keep and os.path.isfile(source):
                os.makedirs(args.keep, exist_ok=True)
                shutil.copy(source, args.keep)
        return 1 if faults else 0
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
