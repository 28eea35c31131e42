#!/usr/bin/env python3
"""How fast Quor answers the lines that must not wait for a search to end.

    python3 scripts/measure/protocol-latency.py [--program build/quor3] [--vs OTHER] [--tries 100] [--xboard-tries 20]

UCI mode, over --tries searches ("go infinite" from the start position, left
to run into depth 4 and a little longer):
  isready -> readyok   while the search runs
  stop    -> bestmove  the search ends and answers
XBoard mode, over --xboard-tries analyses ("analyze" from the start
position, into depth 4 and a little longer):
  exit + ping -> pong  the analysis ends, the ping is answered
and over as many game moves (a middle-game position, "st 86400", into depth
4 and a little longer):
  ?           -> move  the search ends and plays its best move so far
With --vs, a reference program (another commit's build) is measured in turn
with ours, round by round in the same run, and the ratio of the medians is
printed beside them.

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


MIDDLE_GAME = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4"


def uci_figures(path, tries, figures):
    quor = Program(path)
    quor.send("uci\n")
    quor.wait_for("uciok")
    for _ in range(tries):
        quor.send("position startpos\ngo infinite\n")
        quor.wait_for("info depth 4 ")
        time.sleep(random.uniform(0.005, 0.05))
        sent = time.monotonic()
        quor.send("isready\n")
        figures["UCI isready -> readyok"].append(quor.wait_for("readyok") - sent)
        time.sleep(random.uniform(0.005, 0.05))
        sent = time.monotonic()
        quor.send("stop\n")
        figures["UCI stop -> bestmove"].append(quor.wait_for("bestmove") - sent)
    quor.close()


def xboard_figures(path, tries, figures):
    quor = Program(path)
    quor.send("xboard\nprotover 2\npost\nforce\n")
    quor.wait_for("feature done=1")
    for n in range(1, tries + 1):
        quor.send("new\nforce\nanalyze\n")
        quor.wait_for("4 ")
        time.sleep(random.uniform(0.005, 0.05))
        sent = time.monotonic()
        quor.send(f"exit\nping {n}\n")
        figures["XBoard analyze exit -> pong"].append(quor.wait_for(f"pong {n}") - sent)
        # The engine's own move, out of the book, under a day's budget.
        quor.send(f"force\nsetboard {MIDDLE_GAME}\nst 86400\ngo\n")
        quor.wait_for("4 ")
        time.sleep(random.uniform(0.005, 0.05))
        sent = time.monotonic()
        quor.send("?\n")
        figures["XBoard ? -> move"].append(quor.wait_for("move ") - sent)
    quor.close()


FIGURES = ["UCI isready -> readyok", "UCI stop -> bestmove", "XBoard analyze exit -> pong", "XBoard ? -> move"]


def median_ms(samples):
    return statistics.median(samples) * 1000


def main():
    root = Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", default=str(root / "build" / "quor3"))
    parser.add_argument("--vs", help="a reference program, measured in turn with ours in the same run")
    parser.add_argument("--tries", type=int, default=100)
    parser.add_argument("--xboard-tries", type=int, default=20)
    parser.add_argument("--rounds", type=int, default=5, help="turns each program takes, the tries split among them")
    args = parser.parse_args()
    programs = [os.path.abspath(args.program)] + ([os.path.abspath(args.vs)] if args.vs else [])
    for program in programs:
        if not os.access(program, os.X_OK):
            sys.exit(f"no program at {program} (make build)")
    random.seed(1)
    figures = {program: {name: [] for name in FIGURES} for program in programs}
    for _ in range(args.rounds):
        for program in programs:
            uci_figures(program, max(1, args.tries // args.rounds), figures[program])
            xboard_figures(program, max(1, args.xboard_tries // args.rounds), figures[program])
    for i, program in enumerate(programs):
        print(f"{'ours' if i == 0 else 'reference'}: {program}")
    header = f"{'':<28} {'ours median':>12} {'max':>8}"
    if args.vs:
        header += f" {'ref median':>11} {'max':>8} {'ours/ref':>9}"
    print(header + "   (ms)")
    for name in FIGURES:
        ours = figures[programs[0]][name]
        row = f"{name:<28} {median_ms(ours):12.2f} {max(ours) * 1000:8.2f}"
        if args.vs:
            ref = figures[programs[1]][name]
            row += f" {median_ms(ref):11.2f} {max(ref) * 1000:8.2f} {median_ms(ours) / median_ms(ref):9.2f}"
        print(row)


if __name__ == "__main__":
    main()
