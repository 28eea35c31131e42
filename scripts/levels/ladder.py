#!/usr/bin/env python3
"""What each rung of the level ladder spends on a move, and how often it varies.

    python3 scripts/levels/ladder.py [--program build/quor3] [--rungs 0,5,10,15,19,20]
                                    [--clock 10000+100] [--tries 3] [--pace on|off]

For each rung ("Skill Level" 0..20) Quor plays one move in each of a few
positions (openings, middlegames, an ending) as in a game at the given clock
(time left + increment, in milliseconds, for both sides), --tries times each.
Printed per rung: the median and largest time from "go" to "bestmove" (as
this script sees it through the pipes), the median depth and nodes of the
last line reported, and how many of the positions got more than one move over
the tries. The book is off; "Human Pace" is as --pace says (on, the
engine's default: a level takes a person's time over its move; off: the
time of its search alone). This is a measurement, not a test: a busy machine
shows in the times.
"""
import argparse
import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from engine import Engine, EngineEnded  # noqa: E402

POSITIONS = [
    "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2",
    "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4",
    "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R1BQKB1R w KQ - 0 8",
    "1rb2rk1/p4ppp/1p1qp1n1/3n2N1/2pP4/2P3P1/PPQ2PBP/R1B1R1K1 w - - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
]


def last_info(lines):
    for line in reversed(lines):
        words = line.split()
        if words[:2] == ["info", "depth"]:
            return int(words[2]), int(words[words.index("nodes") + 1])
    return 0, 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", default="build/quor3")
    parser.add_argument("--rungs", default="0,2,4,6,8,10,12,14,16,18,19,20")
    parser.add_argument("--clock", default="10000+100", help="time left + increment, ms")
    parser.add_argument("--tries", type=int, default=3)
    parser.add_argument("--pace", choices=["on", "off"], default="on")
    args = parser.parse_args()
    left, increment = (int(x) for x in args.clock.split("+"))
    engine = Engine(args.program, cwd="/tmp")
    engine.uci()
    engine.send("setoption name OwnBook value false",
                f"setoption name Human Pace value {'true' if args.pace == 'on' else 'false'}")
    print(f"clock {left} ms + {increment} ms, {len(POSITIONS)} positions x {args.tries} tries, pace {args.pace}")
    print("rung  median ms  max ms  median depth  median nodes  positions varied")
    for rung in (int(r) for r in args.rungs.split(",")):
        engine.send(f"setoption name Skill Level value {rung}")
        times, depths, nodes, varied = [], [], [], 0
        for fen in POSITIONS:
            moves = set()
            for _ in range(args.tries):
                engine.send(f"position fen {fen}")
                start = time.monotonic()
                engine.send(f"go wtime {left} btime {left} winc {increment} binc {increment}")
                lines = engine.read_until("bestmove")
                times.append((time.monotonic() - start) * 1000)
                depth, count = last_info(lines)
                depths.append(depth)
                nodes.append(count)
                moves.add(lines[-1].split()[1])
            varied += len(moves) > 1
        print(f"{rung:4d}  {statistics.median(times):9.0f}  {max(times):6.0f}  {statistics.median(depths):12.0f}"
              f"  {statistics.median(nodes):12.0f}  {varied:d} of {len(POSITIONS)}")
    engine.quit()


if __name__ == "__main__":
    try:
        main()
    except EngineEnded:
        sys.exit("the program ended")
