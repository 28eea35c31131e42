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
import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from engine import Engine  # noqa: E402

WAIT_S = 60.0  # the longest wait for any answer


def seconds_to_answer(quor, prefix, sent):
    """Waits for the line that begins with `prefix`; the seconds from `sent` to it."""
    quor.read_until(prefix, timeout=WAIT_S)
    return quor.arrived - sent


MIDDLE_GAME = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4"


def uci_figures(path, tries, figures):
    quor = Engine(path, cwd="/tmp")
    quor.uci()
    for _ in range(tries):
        quor.send("position startpos", "go infinite")
        quor.read_until("info depth 4 ", timeout=WAIT_S)
        time.sleep(random.uniform(0.005, 0.05))
        sent = time.monotonic()
        quor.send("isready")
        figures["UCI isready -> readyok"].append(seconds_to_answer(quor, "readyok", sent))
        time.sleep(random.uniform(0.005, 0.05))
        sent = time.monotonic()
        quor.send("stop")
        figures["UCI stop -> bestmove"].append(seconds_to_answer(quor, "bestmove", sent))
    quor.quit()


def xboard_figures(path, tries, figures):
    quor = Engine(path, cwd="/tmp")
    quor.xboard()
    quor.send("force")
    for n in range(1, tries + 1):
        quor.send("new", "force", "analyze")
        quor.read_until("4 ", timeout=WAIT_S)
        time.sleep(random.uniform(0.005, 0.05))
        sent = time.monotonic()
        quor.send("exit", f"ping {n}")
        figures["XBoard analyze exit -> pong"].append(seconds_to_answer(quor, f"pong {n}", sent))
        # The engine's own move, out of the book, under a day's budget.
        quor.send("force", f"setboard {MIDDLE_GAME}", "st 86400", "go")
        quor.read_until("4 ", timeout=WAIT_S)
        time.sleep(random.uniform(0.005, 0.05))
        sent = time.monotonic()
        quor.send("?")
        figures["XBoard ? -> move"].append(seconds_to_answer(quor, "move ", sent))
    quor.quit()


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
