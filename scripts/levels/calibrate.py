#!/usr/bin/env python3
"""Measures the playing strength of Quor's levels in Elo and writes the table
that the engine maps UCI_Elo with.

Every game is played by the real XBoard program in match mode on its own
virtual X server, through scripts/play/xboard-match.sh: Quor as a UCI engine under
polyglot, the opponent either Stockfish from Debian with UCI_LimitStrength and
UCI_Elo (1350 to 2850, the range its authors calibrated against a public
rating list), or Quor itself at another level. Below 1350 the ladder goes on
against Quor's own levels that were measured already.

A match is written PLAYER@REFERENCE:
  PLAYER     full (the default search), rK (Skill Level K) or eX
             (UCI_LimitStrength with UCI_Elo X: checks the table)
  REFERENCE  sfX (Stockfish at UCI_Elo X), rK, eX or full (Quor); a Quor
             reference counts with the Elo measured for it so far (rK, full)
             or with its nominal Elo (eX)

Usage:
  scripts/levels/calibrate.py match MATCH... --games N --tc 10+0.1 [--parallel 6] [--openings 50]
  scripts/levels/calibrate.py fit [--joint [--start-offset]] [--degree 3] [--step RUNG]... [--table FILE]
  scripts/levels/calibrate.py bench [--table FILE]
  scripts/levels/calibrate.py report [--markdown FILE]

`match` plays N games for each MATCH (colours alternating, the games of all
matches spread over at most --parallel XBoard instances, one game each at a
time), adds the results to the record (scripts/levels/calibration-matches.json)
and prints the report. `fit` fits Elo over the rungs from the record and
writes the table, with the bench count of tests/signature.txt (edition 3, the
program the matches play); `bench` writes that count alone into the table, for
a change of the search known not to change the levels. `report` prints the
record, and with --markdown writes it as the committed report.

Elo: the score s of N games gives D = -400 log10(1/s - 1). Its 95% error bar
comes from the spread of the single game results (win 1, draw 1/2, loss 0)
about s: s +- 1.96 sqrt(var / N), each end turned into Elo. A score of 0 or
N is taken as half a game better or worse, and shown as a bound.
"""
import argparse
import csv
import datetime
import glob
import json
import math
import os
import re
import shutil
import subprocess
import sys
import threading

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RECORD = os.path.join(ROOT, "scripts", "levels", "calibration-matches.json")
TABLE = os.path.join(ROOT, "search", "level_table.h")
SIGNATURE = os.path.join(ROOT, "tests", "signature.txt")
MATCH_SCRIPT = os.path.join(ROOT, "scripts", "play", "xboard-match.sh")
NEED_PACKAGES = os.path.join(ROOT, "scripts", "need-packages.sh")  # installs them as root
PACKAGES = ["xboard", "xvfb", "xauth", "polyglot", "stockfish"]
COMMANDS = ["xboard", "xvfb-run", "Xvfb", "xauth", "polyglot", "stockfish"]
STOCKFISH_ELO_RANGE = (1350, 2850)
FULL_RUNG = 20
Z95 = 1.959964
FIRST_DISPLAY = 150  # virtual X servers :150 upwards, one per XBoard
OPENING_LINES = os.path.join(ROOT, "scripts", "book", "openings", "*.tsv")
OPENING_PLIES = 8
# Named lines left out of the suite: gambits, and the irregular first moves
# and odd defences that players meet rarely.
OPENING_LEFT_OUT = re.compile(r"Gambit|Pterodactyl|Rhamphorhynchus|Pteranodon|Folly|Bum|Gloria|St\. George")


# --- Elo from a score --------------------------------------------------------

def elo_from_score(score):
    """Elo difference that makes `score` (0 < score < 1) the expected score."""
    return -400.0 * math.log10(1.0 / score - 1.0)


def match_elo(wins, draws, losses):
    """(Elo difference, 95% error bar, bounded) of a match result.

    The error bar is half the width of the 95% interval of the score, taken
    through the Elo curve; `bounded` says that the score was 0 or all, so
    that the estimate is only a bound (half a game moved towards the middle).
    """
    games = wins + draws + losses
    if games == 0:
        raise ValueError("no games")
    points = wins + 0.5 * draws
    bounded = points in (0, games)
    if bounded:
        points = 0.5 if points == 0 else games - 0.5
    score = points / games
    variance = (wins * (1 - score) ** 2 + draws * (0.5 - score) ** 2 + losses * score ** 2) / games
    if bounded:  # a single game moved: at least that much spread
        variance = max(variance, score * (1 - score))
    half_width = Z95 * math.sqrt(variance / games)
    low = max(score - half_width, 0.5 / (games + 1))
    high = min(score + half_width, 1 - 0.5 / (games + 1))
    return elo_from_score(score), (elo_from_score(high) - elo_from_score(low)) / 2, bounded


def combine(estimates):
    """Inverse-variance mean of (elo, error95) pairs: (elo, error95)."""
    weights = [1.0 / (error * error) for _, error in estimates]
    total = sum(weights)
    mean = sum(w * elo for w, (elo, _) in zip(weights, estimates)) / total
    return mean, 1.0 / math.sqrt(total)


# --- The fit of Elo over the rungs -------------------------------------------

def solve(matrix, vector):
    """Solves a small linear system by Gaussian elimination with pivoting."""
    n = len(vector)
    a = [row[:] + [vector[i]] for i, row in enumerate(matrix)]
    for col in range(n):
        pivot = max(range(col, n), key=lambda r: abs(a[r][col]))
        if abs(a[pivot][col]) < 1e-12:
            raise ValueError("singular system: too few distinct rungs for the degree")
        a[col], a[pivot] = a[pivot], a[col]
        for r in range(n):
            if r != col:
                factor = a[r][col] / a[col][col]
                a[r] = [x - factor * y for x, y in zip(a[r], a[col])]
    return [a[i][n] / a[i][i] for i in range(n)]


def inverse(matrix):
    n = len(matrix)
    columns = [solve(matrix, [1.0 if i == j else 0.0 for i in range(n)]) for j in range(n)]
    return [[columns[j][i] for j in range(n)] for i in range(n)]


def basis(rung, degree, steps=()):
    """The terms of the model at `rung`: its powers up to `degree`, then a
    jump of 0 or 1 at each of `steps` (the rungs where the ladder's number
    of root lines changes, search/level.cpp, and its strength may jump)."""
    return [float(rung) ** p for p in range(degree + 1)] + [1.0 if rung >= step else 0.0 for step in steps]


def fit_rungs(points, degree, steps=()):
    """Weighted least squares of Elo = c0 + c1 k + ... (+ a jump at each of
    `steps`) over (rung, elo, error95).

    Returns (coefficients, covariance): the covariance is scaled up by the
    reduced chi-square when the points scatter more than their error bars say,
    so that a curve that does not fit shows in its error bars.
    """
    if len({k for k, _, _ in points}) <= degree + len(steps):
        raise ValueError(f"a fit of degree {degree} needs more than {degree + len(steps)} distinct rungs")
    for step in steps:
        if not any(k < step for k, _, _ in points) or not any(k >= step for k, _, _ in points):
            raise ValueError(f"a jump at rung {step:g} needs measured rungs on both sides of it")
    return least_squares([(basis(k, degree, steps), elo, error) for k, elo, error in points])


def least_squares(observations):
    """Weighted least squares over (row, value, error95): the coefficients c
    with sum(c_i row_i) = value as nearly as the errors allow, and their
    covariance, scaled up by the reduced chi-square when the observations
    scatter more than their error bars say."""
    sigma = [error / Z95 for _, _, error in observations]
    rows = [row for row, _, _ in observations]
    terms = len(rows[0])
    normal = [[sum(r[i] * r[j] / s ** 2 for r, s in zip(rows, sigma)) for j in range(terms)]
              for i in range(terms)]
    right = [sum(r[i] * value / s ** 2 for r, (_, value, _), s in zip(rows, observations, sigma))
             for i in range(terms)]
    coefficients = solve(normal, right)
    covariance = inverse(normal)
    free = len(observations) - terms
    if free > 0:
        chi2 = sum(((value - sum(c * x for c, x in zip(coefficients, row))) / s) ** 2
                   for (row, value, _), s in zip(observations, sigma))
        scale = max(1.0, chi2 / free)
        covariance = [[c * scale for c in row] for row in covariance]
    return coefficients, covariance


def evaluate(coefficients, rung, steps=()):
    x = basis(rung, len(coefficients) - 1 - len(steps), steps)
    return sum(c * t for c, t in zip(coefficients, x))


def fit_error95(covariance, rung, steps=()):
    x = basis(rung, len(covariance) - 1 - len(steps), steps)
    variance = sum(x[i] * covariance[i][j] * x[j] for i in range(len(x)) for j in range(len(x)))
    return Z95 * math.sqrt(max(variance, 0.0))


def level_table(points, degree, full=None, steps=()):
    """Rows (rung, elo, error95) for rungs 0..19 from the fit, and rung 20
    (full strength, the default search) from its own measurement `full`
    (elo, error95) when given. The Elo rises strictly with the rung, as the
    engine's interpolation needs, and no rung stands above full strength:
    from the top down a row is at most one less than the row above it. A
    jump at a step between two rungs shows as the steeper segment of the
    table between them."""
    return table_rows(*fit_rungs(points, degree, steps), steps, full)


def table_rows(coefficients, covariance, steps, full):
    rows = [(rung, int(round(evaluate(coefficients, rung, steps))),
             int(round(fit_error95(covariance, rung, steps))))
            for rung in range(FULL_RUNG)]
    if full is not None:
        rows.append((FULL_RUNG, int(round(full[0])), int(round(full[1]))))
    for i in range(len(rows) - 2, -1, -1):
        rung, elo, error = rows[i]
        rows[i] = (rung, min(elo, rows[i + 1][1] - 1), error)
    return rows


def calibrated_bench_nodes(path=SIGNATURE):
    """The benchmark's node count of edition 3, the program the matches are
    played with, as tests/signature.txt pins it ("result 3 bench N")."""
    found = re.search(r"^result 3 bench (\d+) ", read_text(path), re.M)
    if not found:
        raise ValueError(f"no edition 3 bench result in {os.path.relpath(path, ROOT)}")
    return int(found.group(1))


BENCH_LINE = "constexpr std::int64_t LEVEL_TABLE_BENCH_NODES = {};"


def table_header(rows, tc, note, bench_nodes):
    """search/level_table.h, the table the engine compiles in: one row per
    rung 0..20 in order, {rung, Elo, 95% error bar}, the Elo rising strictly
    (search/level.cpp checks that at compile time), and the bench count of the
    search the games were played with (the signature test compares it with
    tests/signature.txt)."""
    lines = [
        "// What each rung of the level ladder (search/level.cpp) is worth in Elo, on",
        "// the scale of Stockfish's UCI_Elo: measured in games under XBoard against",
        "// Stockfish with UCI_LimitStrength, and below its range against Quor's own",
        "// lower rungs. Written by scripts/levels/calibrate.py fit (the matches are in",
        "// scripts/levels/calibration.md); do not edit by hand.",
        f"// Time control of the games: {tc}. {note}".rstrip(),
        "//",
        "// Format, kept by the calibration script: one row per rung 0..20 in order,",
        "// {rung, Elo, error bar (95%, Elo; 0 when not measured)}, the Elo rising",
        "// strictly; LEVEL_TABLE_PROVISIONAL false once measured.",
        "#pragma once",
        "",
        '#include "search/level.h"',
        "",
        "namespace quor {",
        "",
        "constexpr bool LEVEL_TABLE_PROVISIONAL = false;",
        "",
        "// The bench node count (tests/signature.txt) of the quor3 that played the games.",
        BENCH_LINE.format(bench_nodes),
        "",
        "// clang-format off",
        "constexpr LevelTableRow LEVEL_TABLE[] = {",
        "    // rung, Elo, error bar",
    ]
    lines += [f"    {{{rung}, {elo}, {error}}}," for rung, elo, error in rows]
    lines += ["};", "// clang-format on", "", "}  // namespace quor", ""]
    return "\n".join(lines)


def rewrite_bench_line(path, bench_nodes):
    """Puts `bench_nodes` into a written table's bench line, every other byte
    as it was: for a change of the search known not to change the levels."""
    pattern = "^" + re.escape(BENCH_LINE).replace(r"\{\}", r"\d+") + "$"
    text, count = re.subn(pattern, BENCH_LINE.format(bench_nodes), read_text(path), flags=re.M)
    if count != 1:
        raise ValueError(f"{path} has no bench line; write the table with fit")
    with open(path, "w") as f:
        f.write(text)


# --- Match specifications ----------------------------------------------------

SIDE = re.compile(r"full|r(\d+)|e(\d+)|sf(\d+)")


def parse_side(text, reference):
    m = SIDE.fullmatch(text)
    if not m or (text.startswith("sf") and not reference):
        raise ValueError(f"not a {'reference' if reference else 'player'}: {text!r}")
    if m.group(1) is not None and not 0 <= int(m.group(1)) <= FULL_RUNG:
        raise ValueError(f"rung out of 0..{FULL_RUNG}: {text!r}")
    if m.group(3) is not None:
        low, high = STOCKFISH_ELO_RANGE
        if not low <= int(m.group(3)) <= high:
            raise ValueError(f"Stockfish's UCI_Elo runs from {low} to {high}: {text!r}")
    return text


def parse_spec(text):
    player, at, reference = text.partition("@")
    if not at:
        raise ValueError(f"a match is PLAYER@REFERENCE, not {text!r}")
    return parse_side(player, False), parse_side(reference, True)


# A level's pace (the time it takes over a move as a person would) adds no
# nodes and leaves its strength as its node budget makes it; the matches turn
# it off, so that a game of two low levels lasts seconds, not minutes.
PACE_OFF = "Human Pace=false"


def quor_options(side):
    """UCI options that set a Quor side."""
    if side == "full":
        return ""
    if side.startswith("r"):
        return f"Skill Level={int(side[1:])},{PACE_OFF}"
    return f"UCI_LimitStrength=true,UCI_Elo={int(side[1:])},{PACE_OFF}"


def parse_tc(text):
    """'10+0.1' -> (base seconds, increment seconds) and XBoard's -tc text."""
    m = re.fullmatch(r"(\d+(?:\.\d+)?)\+(\d+(?:\.\d+)?)", text)
    if not m:
        raise ValueError(f"time control is BASE+INC in seconds, not {text!r}")
    base, inc = float(m.group(1)), m.group(2)
    if base <= 0 or base != int(base):
        raise ValueError("the base time is a whole number of seconds")
    base = int(base)
    return f"{base // 60}:{base % 60:02d}", inc


# --- The record and the Elo of each side -------------------------------------

def load_record(path):
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return json.load(f)["matches"]


def save_record(path, matches):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump({"matches": matches}, f, indent=1)
        f.write("\n")


# --- The joint fit: every match a difference of two rungs ---------------------

def side_rung(side, match, reference=False):
    """The rung a side of `match` played at: rK and full; eX at the rung its
    UCI_Elo mapped to when the match was played, as recorded ("rung" for the
    player, "reference_rung" for the reference); None for Stockfish."""
    if side == "full":
        return FULL_RUNG
    if side.startswith("r"):
        return int(side[1:])
    if side.startswith("e"):
        return match.get("reference_rung" if reference else "rung")
    return None


def model_row(rung, degree, steps, drawn):
    """The model's terms at a rung. A level between two whole rungs whose
    line counts differ draws its count move by move when the match says
    "line_counts": "drawn" (search/level.cpp), and then plays as the straight
    line between the two rungs, as the engine reads the table; before that it
    searched the nearer rung's count, which the jumps at `steps` model."""
    low = math.floor(rung)
    if drawn and rung != low and low + 1 < FULL_RUNG:
        part = rung - low
        return [(1 - part) * a + part * b
                for a, b in zip(basis(low, degree, steps), basis(low + 1, degree, steps))]
    return basis(rung, degree, steps)


def joint_observations(matches, degree, steps, start_offset=False):
    """One observation a match of a rung below full strength: against
    Stockfish, the rung's Elo is Stockfish's setting plus the match's
    difference; against another rung, the difference of the two rungs' Elo
    is the match's. So a Quor reference counts with the curve's own value
    for it, not with an estimate carried up a chain of matches.

    With `start_offset`, a match against Stockfish played from the start
    position rather than from the opening suite has one more term, the same
    for all of them: how much better a level scores from the start position.
    The curve is then the levels' strength from the suite."""
    observations = []
    for m in matches:
        player = side_rung(m["player"], m)
        reference = m["reference"]
        if m["games"] == 0 or player is None or player >= FULL_RUNG:
            continue
        diff, error, _ = match_elo(m["wins"], m["draws"], m["losses"])
        drawn = m.get("line_counts") == "drawn"
        row = model_row(player, degree, steps, drawn)
        if start_offset:
            row = row + [1.0 if reference.startswith("sf") and not m.get("openings") else 0.0]
        if reference.startswith("sf"):
            observations.append((row, float(reference[2:]) + diff, error))
            continue
        other = side_rung(reference, m, reference=True)
        if other is None or other >= FULL_RUNG:
            continue
        other_row = model_row(other, degree, steps, drawn) + ([0.0] if start_offset else [])
        observations.append(([a - b for a, b in zip(row, other_row)], diff, error))
    return observations


def joint_table(matches, degree, steps, full, start_offset=False):
    """Rows as level_table gives them, from the joint fit of `matches`, and
    the number of matches; with `start_offset` also the fitted offset of the
    start position (elo, error95), else None."""
    observations = joint_observations(matches, degree, steps, start_offset)
    if not any(m["reference"].startswith("sf") and side_rung(m["player"], m) not in (None, FULL_RUNG)
               for m in matches):
        raise ValueError("the joint fit needs a match of a rung against Stockfish, which fixes the scale")
    if len(observations) <= degree + 1 + len(steps):
        raise ValueError("too few matches for the fit")
    coefficients, covariance = least_squares(observations)
    offset = None
    if start_offset:
        offset = (coefficients[-1], Z95 * math.sqrt(covariance[-1][-1]))
        coefficients = coefficients[:-1]
        covariance = [row[:-1] for row in covariance[:-1]]
    return table_rows(coefficients, covariance, steps, full), len(observations), offset


def rung_of(side, match=None):
    """The rung a side plays at: rK and full; eX at the (fractional) rung
    its UCI_Elo mapped to when the match was played, as recorded."""
    if side == "full":
        return FULL_RUNG
    if side.startswith("r"):
        return int(side[1:])
    return match.get("rung") if match is not None and side.startswith("e") else None


def rung_for_elo(table, elo):
    """The rung, to the hundredth, that the engine plays at for UCI_Elo
    `elo` (search/level.cpp): linear between the rows of the table."""
    rows = sorted(table.items())
    if elo <= rows[0][1][0]:
        return float(rows[0][0])
    for (low_rung, (low, _)), (high_rung, (high, _)) in zip(rows, rows[1:]):
        if elo < high:
            return low_rung + round(100.0 * (high_rung - low_rung) * (elo - low) / (high - low)) / 100.0
    return float(rows[-1][0])


def measured_rungs(matches):
    """Elo (elo, error95) of every rung measured, from the matches of rungs
    (and of UCI_Elo settings, at the rung they played at), Stockfish
    references first, then Quor references, lowest last, so that a rung is
    measured through rungs above it."""
    known = {}
    pending = [m for m in matches if rung_of(m["player"], m) is not None]
    for _ in range(FULL_RUNG + 2):
        estimates = {}
        for m in pending:
            ref = reference_elo(m["reference"], known)
            if ref is None or m["games"] == 0:
                continue
            diff, error, _ = match_elo(m["wins"], m["draws"], m["losses"])
            estimates.setdefault(rung_of(m["player"], m), []).append(
                (ref[0] + diff, math.hypot(error, ref[1])))
        updated = {rung: combine(e) for rung, e in estimates.items()}
        if updated == known:
            break
        known = updated
    return known


def reference_elo(side, known, table=None):
    """(elo, error95) of a reference: Stockfish's setting; a Quor rung as
    measured (`known`), or as the table has it when `table` is given (a
    check of the table plays against the calibrated levels)."""
    if side.startswith("sf"):
        return float(side[2:]), 0.0
    if side.startswith("e"):
        return float(side[1:]), 0.0
    if table is not None and rung_of(side) in table:
        return table[rung_of(side)]
    return known.get(rung_of(side))


def calibration_tc(matches):
    """The time control the table is fitted at: the one most games were
    played at. Matches at other clocks show how the levels behave there and
    are reported, but not fitted."""
    games = {}
    for m in matches:
        games[m["tc"]] = games.get(m["tc"], 0) + m["games"]
    return max(sorted(games), key=lambda tc: games[tc]) if games else None


def at_tc(matches, tc):
    return [m for m in matches if m["tc"] == tc]


def read_table(path):
    """{rung: (elo, error95)} of a written level table; {} when there is none."""
    rows = re.findall(r"^\s*\{(\d+), (\d+), (\d+)\},", read_text(path), re.M)
    return {int(k): (float(e), float(x)) for k, e, x in rows}


# --- Playing ---------------------------------------------------------------

def ensure_packages():
    def missing():
        path = os.environ.get("PATH", "") + ":/usr/games"
        return [p for p in COMMANDS if not shutil.which(p, path=path)]
    if missing():
        subprocess.run(["sh", NEED_PACKAGES, " ".join(COMMANDS)] + PACKAGES)
    if missing():
        sys.exit("calibrate.py needs the Debian packages " + " ".join(PACKAGES)
                 + " (missing: " + " ".join(missing()) + ")")


def chunks(games, parallel):
    """Splits a match into at most `parallel` parts of whole pairs of games
    (each pair one game with each colour)."""
    pairs = (games + 1) // 2
    parts = min(parallel, pairs)
    return [2 * (pairs // parts + (1 if i < pairs % parts else 0)) for i in range(parts)]


# --- The opening suite ------------------------------------------------------

def opening_suite(count):
    """`count` opening lines of OPENING_PLIES half-moves, spread evenly over
    the named lines of scripts/book/openings (in the order of their ECO
    codes), each a list of SAN moves. Only lines that begin 1. e4, 1. d4,
    1. c4 or 1. Nf3 are taken, and none whose name OPENING_LEFT_OUT matches."""
    lines = []
    for path in sorted(glob.glob(OPENING_LINES)):
        with open(path, newline="") as f:
            for row in csv.DictReader(f, delimiter="\t"):
                moves = [w for w in row["pgn"].split() if not re.fullmatch(r"\d+\.", w)]
                if (len(moves) == OPENING_PLIES and moves[0] in ("e4", "d4", "c4", "Nf3")
                        and not OPENING_LEFT_OUT.search(row["name"])):
                    lines.append((row["name"], moves))
    if not 1 <= count <= len(lines):
        raise ValueError(f"the suite takes 1 to {len(lines)} openings, not {count}")
    return [lines[i * len(lines) // count] for i in range(count)]


def write_openings(path, lines):
    """The lines as a PGN file that XBoard loads one after another."""
    with open(path, "w") as f:
        for name, moves in lines:
            text = " ".join((f"{i // 2 + 1}. " if i % 2 == 0 else "") + m for i, m in enumerate(moves))
            f.write(f'[Event "{name}"]\n[Result "*"]\n\n{text} *\n\n')


def play_part(job, program, out, display, tc, openings=None):
    player, reference, games = job
    tc_text, inc = tc
    env = dict(os.environ, PROTOCOL="uci", QUOR_OPTIONS=quor_options(player), QUOR_NAME=f"quor-{player}",
               OPPONENT_NAME=reference if reference.startswith("sf") else f"quor-{reference}",
               XVFB_SERVER=str(display), TC=tc_text, INC=inc, OUT=out, INSTALL="0")
    if reference.startswith("sf"):
        env.update(OPPONENT="stockfish",
                   OPPONENT_OPTIONS=f"UCI_LimitStrength=true,UCI_Elo={int(reference[2:])}")
    else:
        env.update(OPPONENT=program, OPPONENT_OPTIONS=quor_options(reference))
    if openings:
        env["OPENINGS"] = os.path.join(out, "openings.pgn")
        write_openings(env["OPENINGS"], openings)
    env["PATH"] = env.get("PATH", "") + ":/usr/games"
    with open(os.path.join(out, "run.txt"), "w") as log:
        status = subprocess.run([MATCH_SCRIPT, str(games), program], env=env, stdout=log,
                                stderr=subprocess.STDOUT, cwd=ROOT).returncode
    return status


def read_text(path):
    if not os.path.exists(path):
        return ""
    with open(path, errors="replace") as f:
        return f.read()


def read_part(out, quor_name):
    """(wins, draws, losses, unfinished, faults) of Quor in one part's games."""
    wins = draws = losses = unfinished = 0
    pgn = os.path.join(out, "games.pgn")
    text = read_text(pgn)
    for game in re.split(r"(?=^\[Event )", text, flags=re.M):
        white = re.search(r'^\[White "(.*)"\]', game, re.M)
        result = re.search(r'^\[Result "(.*)"\]', game, re.M)
        if not white or not result:
            continue
        quor_white = white.group(1) == quor_name
        outcome = result.group(1)
        if outcome == "1/2-1/2":
            draws += 1
        elif outcome in ("1-0", "0-1"):
            if (outcome == "1-0") == quor_white:
                wins += 1
            else:
                losses += 1
        else:
            unfinished += 1
    summary = os.path.join(out, "summary.txt")
    if not os.path.exists(summary):
        return wins, draws, losses, unfinished, ["FAULT: the match left no summary"]
    faults = [line.strip() for line in read_text(summary).splitlines() if line.startswith("FAULT:")]
    return wins, draws, losses, unfinished, faults


def free_displays(count, first=FIRST_DISPLAY):
    """`count` display numbers from `first` up whose X server is not running.
    Two calibrations at once need ranges apart (--first-display), since one
    XBoard's server stops for a moment between its parts."""
    displays, n = [], first
    while len(displays) < count:
        if not os.path.exists(f"/tmp/.X{n}-lock"):
            displays.append(n)
        n += 1
    return displays


def play(specs, games, tc_text, parallel, program, out_root, suite=None, first_display=FIRST_DISPLAY):
    """Plays the matches; with a `suite` of openings, the pairs of games of
    each match go through it in order, one opening a pair."""
    tc = parse_tc(tc_text)
    jobs = []
    for player, reference in specs:
        first_pair = 0
        for index, part in enumerate(chunks(games, parallel)):
            openings = None
            if suite:
                openings = [suite[(first_pair + k) % len(suite)] for k in range(part // 2)]
            jobs.append((player, reference, part, index, openings))
            first_pair += part // 2
    displays = free_displays(parallel, first_display)
    lock = threading.Lock()
    queue = list(jobs)
    done = []

    def worker(display):
        while True:
            with lock:
                if not queue:
                    return
                player, reference, part, index, openings = queue.pop(0)
            out = os.path.join(out_root, f"{player}@{reference}-{index}")
            os.makedirs(out, exist_ok=True)
            status = play_part((player, reference, part), program, out, display, tc, openings)
            result = read_part(out, f"quor-{player}")
            with lock:
                done.append((player, reference, status, result))
                w, d, l, u, _ = result
                print(f"  {player}@{reference} part {index}: +{w} ={d} -{l}"
                      + (f" unfinished {u}" if u else "") + ("" if status == 0 else f" (status {status})"),
                      flush=True)

    threads = [threading.Thread(target=worker, args=(d,)) for d in displays[:min(parallel, len(jobs))]]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    matches = []
    for player, reference in specs:
        parts = [r for p, q, _, r in done if (p, q) == (player, reference)]
        matches.append({
            "player": player, "reference": reference, "tc": tc_text,
            "wins": sum(r[0] for r in parts), "draws": sum(r[1] for r in parts),
            "losses": sum(r[2] for r in parts), "unfinished": sum(r[3] for r in parts),
            "games": sum(r[0] + r[1] + r[2] for r in parts),
            "faults": [f for r in parts for f in r[4]][:20],
            "date": datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC"),
        })
        if suite:
            matches[-1]["openings"] = len(suite)
    return matches


# --- Reports -----------------------------------------------------------------

def match_lines(matches, known, table):
    rows = []
    for m in matches:
        if m["games"] == 0:
            rows.append((m, None))
            continue
        diff, error, bounded = match_elo(m["wins"], m["draws"], m["losses"])
        checks_table = m["player"].startswith("e")
        ref = reference_elo(m["reference"], known, table if checks_table else None)
        if checks_table and "reference_elo" in m:  # the table the match was played with
            ref = tuple(m["reference_elo"])
        rows.append((m, (diff, error, bounded, ref)))
    return rows


def format_matches(matches, markdown, known, table):
    """The matches, a Quor reference counted with its Elo in `known` (the
    measured rungs of the whole record), or in the level table `table` when
    the match checks the table (the player is eX)."""
    head = ["match", "TC", "games", "+ = -", "score", "Elo diff (95%)", "player Elo (95%)", "faults"]
    out = []
    for m, figures in match_lines(matches, known, table):
        wdl = f"+{m['wins']} ={m['draws']} -{m['losses']}"
        if figures is None:
            out.append([f"{m['player']}@{m['reference']}", m["tc"], "0", wdl, "-", "-", "-", ""])
            continue
        diff, error, bounded, ref = figures
        points = m["wins"] + 0.5 * m["draws"]
        sign = (">" if diff > 0 else "<") if bounded else ""
        player = "-" if ref is None else f"{sign}{ref[0] + diff:.0f} +- {math.hypot(error, ref[1]):.0f}"
        tc = m["tc"] + (f", {m['openings']} openings" if m.get("openings") else "")
        out.append([f"{m['player']}@{m['reference']}", tc, str(m["games"]), wdl,
                    f"{points:g}/{m['games']} ({100 * points / m['games']:.1f}%)",
                    f"{sign}{diff:+.0f} +- {error:.0f}", player,
                    str(len(m["faults"]) + m.get("unfinished", 0)) or ""])
    return table_text(head, out, markdown)


def table_text(head, rows, markdown):
    if markdown:
        lines = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
        return "\n".join(lines + ["| " + " | ".join(r) + " |" for r in rows])
    widths = [max(len(str(x)) for x in column) for column in zip(head, *rows)]
    return "\n".join("  ".join(str(x).ljust(w) for x, w in zip(r, widths)).rstrip()
                     for r in [head] + rows)


def format_rungs(matches, markdown):
    known = measured_rungs(matches)
    rows = [[("full" if k == FULL_RUNG else f"{k:g}"), f"{e:.0f}", f"{err:.0f}"]
            for k, (e, err) in sorted(known.items())]
    return table_text(["rung", "Elo", "95% +-"], rows, markdown)


# --- Commands ----------------------------------------------------------------

def command_match(args):
    specs = [parse_spec(s) for s in args.specs]
    parse_tc(args.tc)
    if not 1 <= args.parallel <= 12:
        sys.exit("--parallel runs from 1 to 12")
    suite = opening_suite(args.openings) if args.openings else None
    ensure_packages()
    program = os.path.abspath(args.program)
    if not os.access(program, os.X_OK):
        subprocess.run(["make", "-C", ROOT, "build", "JOBS=6"], check=True, stdout=subprocess.DEVNULL)
    stamp = datetime.datetime.now().strftime("%Y%m%d-%H%M%S")
    out_root = os.path.join(ROOT, "scripts", "out", f"calibrate-{stamp}-{os.getpid()}")  # two at once apart
    print(f"Playing {args.games} games for each of {', '.join(args.specs)} at {args.tc}"
          f" ({args.parallel} at a time); games in {out_root}", flush=True)
    matches = play(specs, args.games, args.tc, args.parallel, program, out_root, suite, args.first_display)
    table = read_table(TABLE)
    for m in matches:
        m["line_counts"] = "drawn"  # between two rungs (search/level.cpp)
        if m["player"].startswith("e") and table:
            m["rung"] = rung_for_elo(table, int(m["player"][1:]))
            if rung_of(m["reference"]) in table:
                m["reference_elo"] = list(table[rung_of(m["reference"])])
        if m["reference"].startswith("e") and table:
            m["reference_rung"] = rung_for_elo(table, int(m["reference"][1:]))
    record = load_record(args.record) + matches
    if not args.dry:
        save_record(args.record, record)
    print()
    known = measured_rungs(at_tc(record, calibration_tc(record)))
    print(format_matches(matches, False, known, read_table(TABLE)))
    for m in matches:
        for f in m["faults"]:
            print(f"{m['player']}@{m['reference']}: {f}")


def command_fit(args):
    matches = load_record(args.record)
    tc = args.tc or calibration_tc(matches)
    parse_tc(tc)
    known = measured_rungs(at_tc(matches, tc))
    points = [(k, e, err) for k, (e, err) in sorted(known.items()) if k != FULL_RUNG]
    if not points:
        sys.exit(f"calibrate.py: no rung was measured at {tc}")
    # Full strength plays on the clock, so its row is measured on the machine
    # of the calibration: a match that studies another speed ("speed_study",
    # with the nodes a second it ran at) is reported but not in the row.
    full = measured_rungs([m for m in at_tc(matches, tc) if not m.get("speed_study")]).get(FULL_RUNG)
    steps = sorted(args.step or [])
    jumps = f" with a jump at rung {', '.join(f'{x:g}' for x in steps)}" if steps else ""
    if args.joint:
        rows, count, offset = joint_table(at_tc(matches, tc), args.degree, steps, full, args.start_offset)
        note = (f"Fit: degree {args.degree}{jumps}, joint over {count} matches\n"
                f"// (each a difference of two rungs, or a rung against Stockfish).")
        if offset:
            note += (f"\n// The Elo from the opening suite; from the start position a level scored"
                     f"\n// {offset[0]:+.0f} +- {offset[1]:.0f} better against Stockfish.")
            print(f"start position against the opening suite: {offset[0]:+.0f} +- {offset[1]:.0f} Elo")
    else:
        rows = level_table(points, args.degree, full, steps)
        note = (f"Fit: degree {args.degree}{jumps} over {len(points)} points,\n"
                f"// rungs {points[0][0]:g} to {points[-1][0]:g} (fractional ones from checks by UCI_Elo).")
    header = table_header(rows, tc, note, calibrated_bench_nodes())
    with open(args.table, "w") as f:
        f.write(header)
    print(table_text(["rung", "Elo", "95% +-"], [[str(r), str(e), str(x)] for r, e, x in rows], False))
    print(f"written: {os.path.relpath(args.table, ROOT)}")


def command_bench(args):
    nodes = calibrated_bench_nodes()
    rewrite_bench_line(args.table, nodes)
    print(f"written: {os.path.relpath(args.table, ROOT)} (bench {nodes}, the rows as they were)")


def command_report(args):
    matches = load_record(args.record)
    tc = calibration_tc(matches)
    known = measured_rungs(at_tc(matches, tc))
    table = read_table(TABLE)
    rows = [["full" if k == FULL_RUNG else str(k), f"{e:.0f}", f"{x:.0f}"] for k, (e, x) in sorted(table.items())]
    text = ("## Matches\n\n" + format_matches(matches, True, known, table) + f"\n\n## Measured rungs (matches at {tc})\n\n"
            + format_rungs(at_tc(matches, tc), True) + "\n\n## The table (search/level_table.h)\n\n"
            + table_text(["rung", "Elo", "95% +-"], rows, True) + "\n")
    if args.markdown:
        with open(args.markdown) as f:
            old = f.read()
        marker = "<!-- calibrate.py report -->"
        keep = old.split(marker)[0] if marker in old else old + "\n"
        with open(args.markdown, "w") as f:
            f.write(keep + marker + "\n" + text)
        print(f"written: {os.path.relpath(args.markdown, ROOT)}")
    else:
        print(format_matches(matches, False, known, table))
        print()
        print(format_rungs(at_tc(matches, tc), False))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--record", default=RECORD, help="the record of matches (JSON)")
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("match", help="play matches")
    p.add_argument("specs", nargs="+", metavar="PLAYER@REFERENCE")
    p.add_argument("--games", type=int, required=True, help="games of each match (made even)")
    p.add_argument("--tc", required=True, help="time control BASE+INC in seconds, e.g. 10+0.1")
    p.add_argument("--parallel", type=int, default=6,
                   help="games at a time (1..12, default 6; leave cores for the engines' own work)")
    p.add_argument("--openings", type=int, default=0, metavar="N",
                   help="play from N opening lines of the suite, each with both colours (default: the start position)")
    p.add_argument("--program", default=os.path.join(ROOT, "build", "quor3"))
    p.add_argument("--first-display", type=int, default=FIRST_DISPLAY,
                   help=f"the first virtual X display to use (default {FIRST_DISPLAY})")
    p.add_argument("--dry", action="store_true", help="do not add the results to the record")
    p.set_defaults(run=command_match)
    p = sub.add_parser("fit", help="fit Elo over the rungs, write the table")
    p.add_argument("--degree", type=int, default=3)
    p.add_argument("--step", type=float, action="append",
                   help="a rung where the number of root lines changes and the Elo may jump (repeatable)")
    p.add_argument("--joint", action="store_true",
                   help="fit every match as a difference of the two rungs' Elo (default: each rung's Elo"
                        " carried from the references measured before it)")
    p.add_argument("--start-offset", action="store_true",
                   help="with --joint: fit the table to the opening suite, with one offset for the matches"
                        " against Stockfish played from the start position")
    p.add_argument("--table", default=TABLE)
    p.add_argument("--tc", help="fit the matches at this time control (default: the one most games were played at)")
    p.set_defaults(run=command_fit)
    p = sub.add_parser("bench", help="record tests/signature.txt's bench count in the table, its rows unchanged")
    p.add_argument("--table", default=TABLE)
    p.set_defaults(run=command_bench)
    p = sub.add_parser("report", help="print the record")
    p.add_argument("--markdown", help="write the report into this file, after its own text")
    p.set_defaults(run=command_report)
    args = parser.parse_args(argv)
    if args.command == "match" and args.games < 1:
        parser.error("--games must be at least 1")
    try:
        args.run(args)
    except ValueError as e:
        sys.exit(f"calibrate.py: {e}")


if __name__ == "__main__":
    main(sys.argv[1:])
