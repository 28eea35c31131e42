#!/usr/bin/env python3
"""Judges a match that XBoard played with Quor, from what the match left in its
folder (xboard-match.sh runs it when XBoard has ended):

    judge_match.py OUT GAMES XBOARD_STATUS [QUOR_COMMAND [PROTOCOL]]

OUT           the match's folder: xboard-debug.log, engine-runs.txt, games.pgn,
              and with PROTOCOL uci polyglot.log
GAMES         the number of games the match was to play
XBOARD_STATUS XBoard's exit status
QUOR_COMMAND  the command XBoard starts Quor with (the wrapper that notes its
              exit status); its start in the log begins Quor's start-up text
PROTOCOL      xboard (default) or uci: Quor behind polyglot

Prints each game, Quor's score, the notes (the opponent's faults, XBoard's
remarks) and Quor's faults, then "RESULT: PASS" or "RESULT: FAIL". Exit status
0 when Quor had no fault, 1 otherwise, 2 on a usage error. A fault is a game Quor lost by an
illegal move, a false claim or its flag, a game that did not finish, a line
Quor wrote that the protocol has no place for, or a run of Quor that ended
with any status but 0 (a crash shows as 128 + the signal).
"""
import re
import sys
from pathlib import Path

# After its start-up text (up to the console prompt) Quor may only write
# feature lines, moves, pongs, thinking lines and result lines; anything else
# ("Illegal move.", "Error ...") answers a command it should have taken.
XBOARD_THINKING = re.compile(r"-?\d+ -?\d+ -?\d+ -?\d+( [a-h][1-8][a-h][1-8][nbrq]?)*")
XBOARD_ALLOWED = re.compile(
    r"|feature .*|move [a-h][1-8][a-h][1-8][nbrq]?|pong \d+|" + XBOARD_THINKING.pattern + r"|"
    r"1-0 \{White mates\}|0-1 \{Black mates\}|"
    r"1/2-1/2 \{(Stalemate|Draw by repetition|Draw by fifty move rule)\}")
# With Quor behind polyglot, the first engine's lines to XBoard are the
# adapter's (its banner, feature lines, moves, pongs, thinking lines whose
# line is in SAN); Quor's own lines are read from polyglot's log.
POLYGLOT_THINKING = re.compile(r"-?\d+ [-+]?\d+ \d+ \d+( .*)?")
POLYGLOT_ALLOWED = re.compile(r"|PolyGlot .*|feature .*|move [a-h][1-8][a-h][1-8][nbrq]?|pong \d+|"
                              + POLYGLOT_THINKING.pattern + r"|(1-0|0-1|1/2-1/2) \{.*\}")
# In UCI mode, after its start-up text Quor may only write the handshake,
# "readyok", info lines of its search or of a book move, the progress line
# of a long search, and bestmove; any other info string reports a command it
# could not apply.
UCI_MOVE = r"[a-h][1-8][a-h][1-8][nbrq]?"
UCI_ALLOWED = re.compile(r"|id .*|option .*|uciok|readyok|info depth .*|info nodes \d+ nps \d+ time \d+"
                         + r"|info string book move " + UCI_MOVE
                         + r"|bestmove (0000|" + UCI_MOVE + r")( ponder " + UCI_MOVE + r")?|EOF")
# XBoard's codes for a game ended on the board: White wins, Black wins, a draw.
GAME_ENDS = {"26": "1-0", "27": "0-1", "28": "1/2-1/2"}
# Endings that are chess, not faults: mate, resignation, draw rules and
# XBoard's adjudication of them.
NORMAL = re.compile(r"mate|resign|stalemate|repetition|50-move|fifty move|insufficient|"
                    r"bare king|trivial draw|draw agreed|draw claim", re.I)
BAD = re.compile(r"false|illegal|invalid|forfeit", re.I)


class Match:
    """What the logs tell: the games, Quor's faults (each fails the match), the
    notes (the opponent's and XBoard's, reported only) and a few counts."""

    def __init__(self):
        self.games = []
        self.faults = []
        self.notes = []
        self.thinking_lines = 0
        self.lowest_clock_cs = None
        self.uci_info_lines = 0
        self.runs = 0


def increment_ms(text):
    """The increment of a "level" command in milliseconds, as Quor reads it."""
    whole, _, fraction = text.partition(".")
    sign = -1 if whole.startswith("-") else 1
    return sign * (abs(int(whole)) * 1000 + int((fraction + "000")[:3]))


def read_xboard_log(match, lines, quor_command, protocol):
    """The games from their start to their result (also a game that ended
    before its first move, for which XBoard saves no PGN), and Quor's lines:
    ">first" lines go to Quor, "<first" lines come from it."""
    thinking, allowed = ((POLYGLOT_THINKING, POLYGLOT_ALLOWED) if protocol == "uci"
                         else (XBOARD_THINKING, XBOARD_ALLOWED))
    game = None
    in_banner = False
    increment = 0
    for number, line in enumerate(lines, 1):
        if line.startswith("StartChildProcess") and line.endswith(quor_command):
            in_banner = True
            increment = 0
            continue
        m = re.match(r"New game \((\d+)\): .* \(([wb])\)$", line)
        if m:
            game = {"quor_white": m.group(2) == "w", "result": "*", "why": "(no result)",
                    "clock_cs": None, "increment_ms": increment, "moves": 0}
            match.games.append(game)
            continue
        m = re.search(r">first : level (-?\d+) (\d+(?::\d+)?) ([-+]?\d+(?:\.\d*)?)$", line)
        if m:
            increment = increment_ms(m.group(3))
        m = re.search(r">first : time (-?\d+)", line)
        if m and game:
            game["clock_cs"] = int(m.group(1))
            match.lowest_clock_cs = (game["clock_cs"] if match.lowest_clock_cs is None
                                     else min(match.lowest_clock_cs, game["clock_cs"]))
        m = re.search(r">first : result (\S+) \{(.*)\}", line)
        if m and game and game["result"] == "*":
            game["result"], game["why"] = m.group(1), m.group(2)
        m = re.match(r"GameEnds\((\d+), (.+), 4\)$", line)
        if m and game and game["result"] == "*" and m.group(1) in GAME_ENDS:
            game["result"], game["why"] = GAME_ENDS[m.group(1)], m.group(2)
        if re.search(r"first chess program .* exited unexpectedly", line):
            match.faults.append(f"xboard-debug.log:{number}: {line}")
        m = re.match(r"\d+ <first : (.*)$", line)
        if not m:
            continue
        text = m.group(1).rstrip("\r")
        if in_banner:
            in_banner = not text.startswith("quor>")
            continue
        if game and text.startswith("move "):
            game["moves"] += 1
        if thinking.fullmatch(text):
            match.thinking_lines += 1
        if not allowed.fullmatch(text):
            match.faults.append(f"xboard-debug.log:{number}: Quor wrote {text!r}")


def read_polyglot_log(match, lines):
    """Quor's own lines in polyglot's log ("Engine->Adapter"), after its
    start-up text in each run."""
    in_banner = True
    for number, line in enumerate(lines, 1):
        if "*** START ***" in line:
            in_banner = True
        m = re.match(r"[\d.]+ Engine->Adapter: (.*)$", line)
        if not m:
            continue
        text = m.group(1).rstrip()
        if in_banner:
            in_banner = not text.startswith("quor>")
            continue
        if text.startswith("info depth"):
            match.uci_info_lines += 1
        if not UCI_ALLOWED.fullmatch(text):
            match.faults.append(f"polyglot.log:{number}: Quor wrote {text!r}")


def quor_won(game):
    return (game["result"] == "1-0") == game["quor_white"]


def judge_endings(match):
    """A game that ended other than by chess (a forfeit on time, an illegal
    move, a false claim, an engine that left) is the fault of the side that
    lost it; a draw of that kind is only noted."""
    for n, g in enumerate(match.games, 1):
        result = g["result"]
        if result != "*" and NORMAL.search(g["why"]) and not BAD.search(g["why"]):
            continue
        line = f"game {n}: {result} {{{g['why']}}}"
        if result == "*":
            match.faults.append(f"game {n} did not finish: {{{g['why']}}}")
        elif result == "1/2-1/2":
            match.notes.append(line)
        elif not quor_won(g):
            if re.search(r"on time|flag", g["why"], re.I) and g["clock_cs"] is not None:
                budget_ms = min(g["clock_cs"] // 20 * 10 + g["increment_ms"], g["clock_cs"] * 10 // 2)
                line += (f"; Quor's clock before its last move: {g['clock_cs'] * 10} ms,"
                         f" its budget for the move: {budget_ms} ms")
            match.faults.append(line)
        else:
            match.notes.append(line + " (the opponent's fault)")


def read_engine_runs(match, lines):
    """How each run of Quor ended, from the wrapper's "start PID ..." and
    "exit PID STATUS ..." lines."""
    starts, exits = {}, {}
    for line in lines:
        f = line.split()
        if f[0] == "start":
            starts[f[1]] = True
        elif f[0] == "exit":
            exits[f[1]] = int(f[2])
    match.runs = len(starts)
    for pid in starts:
        if pid not in exits:
            match.faults.append(f"Quor's run (pid {pid}) left no exit status")
        elif exits[pid] != 0:
            match.faults.append(f"Quor's run (pid {pid}) ended with status {exits[pid]}"
                                + (f" (signal {exits[pid] - 128})" if exits[pid] > 128 else ""))


def lines_of(path):
    return path.read_text(errors="replace").splitlines() if path.exists() else []


def judge(out, games_wanted, xboard_status, quor_command="/quor", protocol="xboard"):
    """The match in folder `out`, judged: (the report's lines, passed)."""
    match = Match()
    read_xboard_log(match, lines_of(out / "xboard-debug.log"), quor_command, protocol)
    if protocol == "uci":
        if not (out / "polyglot.log").exists():
            match.faults.append("polyglot left no log")
        read_polyglot_log(match, lines_of(out / "polyglot.log"))
    pgn_path = out / "games.pgn"
    saved = len(re.findall(r"^\[Event ", pgn_path.read_text(errors="replace"), re.M)) if pgn_path.exists() else 0

    report = [f"{'game':>4}  {'Quor':<6} {'result':<8} {'Quor moves':>10}  why"]
    points = 0.0
    score = {"win": 0, "loss": 0, "draw": 0}
    for n, g in enumerate(match.games, 1):
        if g["result"] == "1/2-1/2":
            score["draw"] += 1
            points += 0.5
        elif g["result"] in ("1-0", "0-1"):
            score["win" if quor_won(g) else "loss"] += 1
            points += 1.0 if quor_won(g) else 0.0
        colour = "white" if g["quor_white"] else "black"
        report.append(f"{n:>4}  {colour:<6} {g['result']:<8} {g['moves']:>10}  {{{g['why']}}}")
    judge_endings(match)
    if len(match.games) < games_wanted:
        match.faults.append(f"only {len(match.games)} of {games_wanted} games were played"
                            f" (XBoard exit status {xboard_status})")
    if saved < len(match.games):
        match.notes.append(f"games.pgn holds {saved} of the {len(match.games)} games"
                           " (XBoard saves no game without moves)")
    if (out / "engine-runs.txt").exists():
        read_engine_runs(match, lines_of(out / "engine-runs.txt"))
    else:
        match.faults.append("engine-runs.txt is missing: how Quor's runs ended is unknown")

    report.append("")
    report.append(f"Quor: {points:g}/{len(match.games)}  (won {score['win']}, lost {score['loss']},"
                  f" drawn {score['draw']})")
    if protocol == "uci":
        report.append(f"Quor's UCI info lines (polyglot.log): {match.uci_info_lines}")
    lowest = match.lowest_clock_cs
    report.append(f"Quor ran {match.runs} time(s), thinking lines read: {match.thinking_lines}, "
                  f"lowest clock XBoard reported to Quor: "
                  + (f"{lowest / 100:.2f} s" if lowest is not None else "none"))
    report += ["note: " + n for n in match.notes]
    report += ["FAULT: " + f for f in match.faults]
    report.append("RESULT: " + ("FAIL" if match.faults else "PASS"))
    return report, not match.faults


def main(argv):
    if argv[:1] in (["-h"], ["--help"]):
        print(__doc__)
        return 0
    if not 3 <= len(argv) <= 5:
        print(__doc__, file=sys.stderr)
        return 2
    report, passed = judge(Path(argv[0]), int(argv[1]), int(argv[2]), *argv[3:])
    print("\n".join(report))
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
