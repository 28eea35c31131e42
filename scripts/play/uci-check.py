#!/usr/bin/env python3
"""Plays Quor against itself over UCI, as a match runner does, and checks each
move the way strict match runners check it:

- the answer comes after an info line with a score (book moves included);
- the last "info ... pv" line before "bestmove" begins with the move played;
- the move is legal (by "go perft 1" of another Quor process, the referee);
- every line Quor writes has a form UCI knows.

    scripts/play/uci-check.py [--games N] [--tc MS] [--inc MS] [--program PATH]

The games alternate colours and start from a few plies chosen at random
(seeded), so that they differ. Exit status 0 when every move passed, 1 with
the faults listed otherwise.
"""
import argparse
import random
import re
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from engine import Engine  # noqa: E402

INFO = re.compile(r"info depth \d+ score (cp|mate) -?\d+ nodes \d+ nps \d+ time \d+( pv( \S+)+)?")
PROGRESS = re.compile(r"info nodes \d+ nps \d+ time \d+")
KNOWN = [INFO, PROGRESS, re.compile(r"info string .*"), re.compile(r"bestmove \S+( ponder \S+)?"),
         re.compile(r"readyok"), re.compile(r"[a-h][1-8][a-h][1-8][nbrq]?: \d+"), re.compile(r"Nodes searched: \d+"),
         re.compile(r"")]


def legal_moves(referee, moves):
    """The legal moves after `moves` from the start, by Quor's own "go perft 1"."""
    referee.send("position startpos moves " + " ".join(moves) if moves else "position startpos")
    referee.send("go perft 1")
    lines = referee.read_until("Nodes searched")
    return {line.split(":")[0] for line in lines if re.fullmatch(r"[a-h][1-8][a-h][1-8][nbrq]?: \d+", line)}


def uci_engine(program, cwd):
    engine = Engine(program, cwd=cwd, stderr=None)
    engine.uci()
    return engine


def play_game(engines, referee, rng, tc, inc, own_book, faults, game_no):
    moves = []
    for _ in range(rng.randrange(0, 5)):
        legal = sorted(legal_moves(referee, moves))
        moves.append(rng.choice(legal))
    clock = [tc, tc]
    for e in engines:
        e.send("ucinewgame")
        e.send("setoption name OwnBook value " + ("true" if own_book else "false"))
    checked = 0
    while len(moves) < 300:
        legal = legal_moves(referee, moves)
        if not legal:
            return checked, "no legal move"
        side = len(moves) % 2
        e = engines[side]
        e.send("position startpos moves " + " ".join(moves) if moves else "position startpos")
        start = time.monotonic()
        e.send(f"go wtime {clock[0]} btime {clock[1]} winc {inc} binc {inc}")
        lines = e.read_until("bestmove")
        clock[side] += inc - int((time.monotonic() - start) * 1000)
        best = lines[-1].split()[1]
        where = f"game {game_no} ply {len(moves) + 1} ({best})"
        for line in lines:
            if not any(k.fullmatch(line) for k in KNOWN):
                faults.append(f"{where}: unknown line {line!r}")
        infos = [line for line in lines if INFO.fullmatch(line)]
        if not infos:
            faults.append(f"{where}: no score line")
        pvs = [line for line in infos if " pv " in line]
        if not pvs or pvs[-1].split(" pv ")[1].split()[0] != best:
            faults.append(f"{where}: last pv {pvs[-1] if pvs else None!r} does not begin with {best}")
        if best not in legal:
            faults.append(f"{where}: illegal move")
            return checked, "illegal move"
        if clock[side] < 0:
            faults.append(f"{where}: out of time")
            return checked, "time forfeit"
        moves.append(best)
        checked += 1
    return checked, "300 plies"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--games", type=int, default=6)
    parser.add_argument("--tc", type=int, default=10000, help="base time per side in ms")
    parser.add_argument("--inc", type=int, default=100)
    parser.add_argument("--program", default="build/quor3")
    parser.add_argument("--book-dir", default=".", help="working folder (holds book.txt)")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    faults = []
    total = 0
    referee = uci_engine(args.program, args.book_dir)
    for g in range(args.games):
        engines = [uci_engine(args.program, args.book_dir), uci_engine(args.program, args.book_dir)]
        checked, end = play_game(engines, referee, rng, args.tc, args.inc, g % 2 == 1, faults, g + 1)
        total += checked
        print(f"game {g + 1}: {checked} moves checked, ended by {end}, book {'on' if g % 2 else 'off'}")
        for e in engines:
            e.quit()
    referee.quit()
    print(f"{total} moves checked, {len(faults)} faults")
    for f in faults[:50]:
        print("  " + f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
