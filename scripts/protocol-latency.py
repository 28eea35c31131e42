#!/usr/bin/env python3
"""How fast Quor answers the lines that must not wait for a search to end.

    python3 scripts/protocol-latency.py [--program build/quor3] [--tries 100] [--xboard-tries 20]

UCI mode, over --tries searches ("go infinite" from the start position, left
to run into depth 4 and a little longer):
  isready -> readyok   while the search runs
  stop    -> bestmove  the search ends and answers
XBoard mode, over --xboard-tries analyses ("analyze" from the start
position, into depth 4 and a little longer):
  exit + ping -> pong  the analysis ends, the ping is answered

Each figure is the time from writing the line to reading the answer, as this
script sees it through the pipes; the median and the maximum are printed in
milliseconds. The search polls its input every 1024 nodes, well under a
millisecond apart. This is a measurement, not a test: a shared, busy machine
shows in the maximum.
"""
import argparse
import os
import random
import select
import statistics
import subprocess
import sys
import time
from pathlib import Path


class Program:
    def __init__(self, path):
        self.process = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, cwd="/tmp")
        self.buffer = b""

    def send(self, text):
        self.process.stdin.write(text.encode())
        self.process.stdin.flush()

    def wait_for(self, prefix, timeout=60.0):
        """Reads lines until one starts with `prefix`; returns the time it came."""
        deadline = time.monotonic() + timeout
        fd = self.process.stdout.fileno()
        while True:
            while b"\n" in self.buffer:
                line, self.buffer = self.buffer.split(b"\n", 1)
                if line.decode(errors="replace").startswith(prefix):
                    return time.monotonic()
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError(f"no line starting with {prefix!r} within {timeout} s")
            ready, _, _ = select.select([fd], [], [], left)
            if ready:
                chunk = os.read(fd, 65536)
                if not chunk:
                    raise EOFError(f"the program ended before a line starting with {prefix!r}")
                self.buffer += chunk

    def close(self):
        try:
            self.send("quit\n")
            self.process.wait(timeout=10)
        except Exception:
            self.process.kill()


def report(name, samples):
    ms = [s * 1000 for s in samples]
    print(f"{name:<28} median {statistics.median(ms):6.2f} ms   max {max(ms):6.2f} ms   ({len(ms)} tries)")


def uci_figures(path, tries):
    quor = Program(path)
    quor.send("uci\n")
    quor.wait_for("uciok")
    ready, stop = [], []
    for _ in range(tries):
        quor.send("position startpos\ngo infinite\n")
        quor.wait_for("info depth 4 ")
        time.sleep(random.uniform(0.005, 0.05))
        sent = time.monotonic()
        quor.send("isready\n")
        ready.append(quor.wait_for("readyok") - sent)
        time.sleep(random.uniform(0.005, 0.05))
        sent = time.monotonic()
        quor.send("stop\n")
        stop.append(quor.wait_for("bestmove") - sent)
    quor.close()
    report("UCI isready -> readyok", ready)
    report("UCI stop -> bestmove", stop)


def xboard_figures(path, tries):
    quor = Program(path)
    quor.send("xboard\nprotover 2\npost\nforce\n")
    quor.wait_for("feature done=1")
    pong = []
    for n in range(1, tries + 1):
        quor.send("new\nforce\nanalyze\n")
        quor.wait_for("4 ")
        time.sleep(random.uniform(0.005, 0.05))
        sent = time.monotonic()
        quor.send(f"exit\nping {n}\n")
        pong.append(quor.wait_for(f"pong {n}") - sent)
    quor.close()
    report("XBoard analyze exit -> pong", pong)


def main():
    root = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", default=str(root / "build" / "quor3"))
    parser.add_argument("--tries", type=int, default=100)
    parser.add_argument("--xboard-tries", type=int, default=20)
    args = parser.parse_args()
    args.program = os.path.abspath(args.program)
    if not os.access(args.program, os.X_OK):
        sys.exit(f"no program at {args.program} (make build)")
    random.seed(1)
    print(f"{args.program}")
    uci_figures(args.program, args.tries)
    xboard_figures(args.program, args.xboard_tries)


if __name__ == "__main__":
    main()
