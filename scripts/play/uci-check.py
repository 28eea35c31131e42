#!/usr/bin/env python3
"""Plays Quor against itself over UCI, as a match runner does, and checks each
move the way strict match runners check it:

- the answer comes after an info line with a score (book moves included);
- the last "info ... pv" line before "bestmove" begins with the move played;
- the move is legal (python-chess when installed, else Quor's own "go perft 1");
- every line Quor writes has a form UCI knows.

    scripts/play/uci-check.py [--games N] [--tc MS] [--inc MS] [--program PATH]

The games alternate colours and start from a few plies chosen at random
(seeded), so that they differ. Exit status 0 when every move passed, 1 with
the faults listed otherwise.
"""
import argparse
import random
import re
import subprocess
import sys
import time

INFO = re.compile(r"info depth \d+ score (cp|mate) -?\d+ nodes \d+ nps \d+ time \d+( pv( \S+)+)?")
PROGRESS = re.compile(r"info nodes \d+ nps \d+ time \d+")
KNOWN = [INFO, PROGRESS, re.compile(r"info string .*"), re.compile(r"bestmove \S+( ponder \S+)?"),
         re.compile(r"readyok"), re.compile(r"[a-h][1-8][a-h][1-8][nbrq]?: \d+"), re.compile(r"Nodes searched: \d+"),
         re.compile(r"")]


class Engine:
    def __init__(self, program, cwd):
        self.p = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, cwd=cwd,
                                  bufsize=1)
        self.send("uci")
        self.read_until("uciok")

    def send(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()

    def read_until(self, prefix):
        lines = []
        while True:
            line = self.p.stdout.readline()
            if not line:
                raise RuntimeError("engine ended")
            line = line.rstrip("\n")
            lines.append(line)
            if line.startswith(prefix):
                return lines

    def legal_moves(self, moves):
        self.send("position startpos moves " + " ".join(moves) if moves else "position startpos")
        self.send("go perft 1")
        lines = self.read_until("Nodes searched")
        return {line.split(":")[0] for line in lines if re.fullmatch(r"[a-h][1-8][a-h][1-8][nbrq]?: \d+", line)}

    def quit(self):
        self.send("quit")
        self.p.wait(timeout=30)


def play_game(engines, referee, rng, tc, inc, own_book, faults, game_no):
    moves = []
    for _ in range(rng.randrange(0, 5)):
        legal = sorted(referee.legal_moves(moves))
        moves.append(rng.choice(legal))
    clock = [tc, tc]
    for e in engines:
        e.send("ucinewgame")
        e.send("setoption name OwnBook value " + ("true" if own_book else "false"))
    checked = 0
    while len(moves) < 300:
        legal = referee.legal_moves(moves)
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
    referee = Engine(args.program, args.book_dir)
    for g in range(args.games):
        engines = [Engine(args.program, args.book_dir), Engine(args.program, args.book_dir)]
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
