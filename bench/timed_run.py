#!/usr/bin/env python3
"""Runs a command once and prints "SECONDS PEAK_KIB": its wall-clock
seconds, taken around the command's own process (not this interpreter's
start), or with --cpu the CPU seconds (user and system) of the command and
the processes it waited for, and, with --peak, its peak resident memory in
KiB, else 0. With --cpu a third field follows: the wall-clock seconds of
the same run. With --faults the minor page faults of the command and the
processes it waited for come last (as GNU time's %R counts them): memory
that is given back to the system and taken again costs a fault a page,
which an instruction count does not see.

The peak comes from GNU time wrapped around the command (a child forked from
this interpreter would report the interpreter's size when that is larger);
the wrapper's start then counts in the seconds, so time runs without
--peak. The command's stdout and stderr go to the files named by --stdout
and --stderr (default: discarded).

    timed_run.py [--cpu] [--peak] [--faults] [--stdout FILE] [--stderr FILE] -- COMMAND [ARG...]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cpu", action="store_true")
    parser.add_argument("--peak", action="store_true")
    parser.add_argument("--faults", action="store_true")
    parser.add_argument("--stdout", default=os.devnull)
    parser.add_argument("--stderr", default=os.devnull)
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no command")
    with tempfile.NamedTemporaryFile("r") as peak_file, open(args.stdout, "wb") as out, \
            open(args.stderr, "wb") as err:
        if args.peak:
            command = ["/usr/bin/time", "-f", "%M", "-o", peak_file.name] + command
        start = time.perf_counter()
        try:
            process = subprocess.Popen(command, stdout=out, stderr=err)
        except OSError as error:
            print(f"timed_run.py: {error}", file=sys.stderr)
            return 2
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
        wall = time.perf_counter() - start
        seconds = usage.ru_utime + usage.ru_stime if args.cpu else wall
        peaks = [word for word in peak_file.read().split() if word.isdigit()]
    line = f"{seconds:.6f} {peaks[-1] if peaks else 0}"
    if args.cpu:
        line += f" {wall:.6f}"
    if args.faults:
        line += f" {usage.ru_minflt}"
    print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
