"""The arithmetic of scripts/levels/calibrate.py: Elo from a score, its error bars,
the fit of Elo over the rungs, the table the engine compiles, and the reading
of XBoard's game file. Run: python3 -m unittest tests/scripts/calibrate_test.py
"""
import importlib.util
import math
import os
import re
import shutil
import subprocess
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
_spec = importlib.util.spec_from_file_location("calibrate", os.path.join(ROOT, "scripts", "levels", "calibrate.py"))
calibrate = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(calibrate)


class EloFromScore(unittest.TestCase):
    def test_logistic_curve(self):
        # Expected score 1 / (1 + 10^(-D/400)): 3:1 odds is 400 log10 3.
        for score, elo in [(0.5, 0.0), (0.75, 400 * math.log10(3)), (0.9, 400 * math.log10(9)),
                           (0.25, -400 * math.log10(3))]:
            self.assertAlmostEqual(calibrate.elo_from_score(score), elo, places=6)

    def test_error_bar_of_a_hundred_decisive_games(self):
        # 50 wins, 50 losses: score 0.5, standard error 0.05; the 95% interval
        # 0.402..0.598 is +-69 Elo, the "+-70 for 100 games" of the goal.
        diff, error, bounded = calibrate.match_elo(50, 0, 50)
        self.assertAlmostEqual(diff, 0.0)
        high = 0.5 + 1.959964 * 0.05
        self.assertAlmostEqual(error, 400 * math.log10(high / (1 - high)), places=6)
        self.assertFalse(bounded)

    def test_draws_narrow_the_bar_and_colours_mirror(self):
        _, decisive, _ = calibrate.match_elo(30, 0, 10)
        diff, drawn, _ = calibrate.match_elo(20, 20, 0)  # the same score, 75%
        self.assertAlmostEqual(diff, 400 * math.log10(3))
        self.assertLess(drawn, decisive)
        mirrored, mirrored_error, _ = calibrate.match_elo(10, 0, 30)
        self.assertAlmostEqual(mirrored, -400 * math.log10(3))
        self.assertAlmostEqual(mirrored_error, decisive)

    def test_all_won_or_all_lost_is_a_finite_bound(self):
        for wins, losses, sign in [(12, 0, 1), (0, 12, -1)]:
            diff, error, bounded = calibrate.match_elo(wins, 0, losses)
            self.assertTrue(bounded)
            self.assertTrue(math.isfinite(diff) and math.isfinite(error))
            self.assertAlmostEqual(diff, sign * calibrate.elo_from_score(11.5 / 12))

    def test_combining_two_equal_measurements(self):
        elo, error = calibrate.combine([(1500, 100), (1600, 100)])
        self.assertAlmostEqual(elo, 1550)
        self.assertAlmostEqual(error, 100 / math.sqrt(2))


class Fit(unittest.TestCase):
    def test_exact_points_give_their_curve(self):
        line = [(k, 800 + 60 * k, 50) for k in (0, 5, 10, 15)]
        coefficients, _ = calibrate.fit_rungs(line, 1)
        self.assertAlmostEqual(coefficients[0], 800)
        self.assertAlmostEqual(coefficients[1], 60)
        curve = [(k, 700 + 90 * k - 1.5 * k * k, 40) for k in (0, 4, 8, 12, 19)]
        coefficients, _ = calibrate.fit_rungs(curve, 2)
        for got, want in zip(coefficients, [700, 90, -1.5]):
            self.assertAlmostEqual(got, want, places=6)

    def test_error_bars_grow_with_the_scatter_and_away_from_the_points(self):
        tight = [(k, 800 + 60 * k, 50) for k in (4, 8, 12)]
        scattered = [(4, 1040 + 200, 50), (8, 1280 - 200, 50), (12, 1520 + 200, 50)]
        _, tight_cov = calibrate.fit_rungs(tight, 1)
        _, loose_cov = calibrate.fit_rungs(scattered, 1)
        self.assertGreater(calibrate.fit_error95(loose_cov, 8), calibrate.fit_error95(tight_cov, 8))
        self.assertGreater(calibrate.fit_error95(tight_cov, 0), calibrate.fit_error95(tight_cov, 8))

    def test_too_few_rungs_for_the_degree(self):
        with self.assertRaises(ValueError):
            calibrate.fit_rungs([(3, 1000, 50), (3, 1100, 50)], 1)

    def test_a_jump_where_the_lines_change(self):
        # A line with a jump of 150 at rung 9.5: the fit finds both, and
        # the table's rows 9 and 10 straddle the jump.
        jumping = [(k, 800 + 60 * k + (150 if k >= 9.5 else 0), 40) for k in (0, 4, 8, 9, 9.4, 10, 10.7, 14)]
        coefficients, _ = calibrate.fit_rungs(jumping, 1, [9.5])
        for got, want in zip(coefficients, [800, 60, 150]):
            self.assertAlmostEqual(got, want, places=6)
        rows = calibrate.level_table(jumping, 1, steps=[9.5])
        self.assertEqual(rows[10][1] - rows[9][1], 60 + 150)
        self.assertEqual(rows[9][1] - rows[8][1], 60)
        # A jump needs measured rungs on each side of it.
        with self.assertRaises(ValueError):
            calibrate.fit_rungs([(k, 800 + 60 * k, 40) for k in (0, 4, 8)], 1, [9.5])

    def test_table_rises_and_ends_with_full_strength(self):
        # A curve that turns down at the top (it peaks at rung 15, 1500):
        # the table still rises there, by the least step, as the engine's
        # interpolation needs, and full strength stays the top.
        points = [(k, 600 + 120 * k - 4 * k * k, 40) for k in (0, 5, 10, 15)]
        rows = calibrate.level_table(points, 2, full=(1850, 45))
        self.assertEqual([r[0] for r in rows], list(range(21)))
        self.assertTrue(all(a[1] < b[1] for a, b in zip(rows, rows[1:])))
        self.assertEqual(rows[10][1], 600 + 1200 - 400)
        self.assertEqual(rows[-1], (20, 1850, 45))
        # A fit that ends above the full strength measured is held below it.
        high = [(k, 1000 + 60 * k, 40) for k in (0, 10, 19)]
        rows = calibrate.level_table(high, 1, full=(1900, 50))
        self.assertEqual([r[1] for r in rows[17:]], [1897, 1898, 1899, 1900])
        self.assertEqual(rows[10][1], 1600)


class TableFile(unittest.TestCase):
    @unittest.skipUnless(shutil.which("c++"), "no C++ compiler")
    def test_header_compiles_with_its_rows(self):
        # Against the engine's own row type when the tree has it, else the
        # same declaration on its own.
        rows = [(0, 700, 80), (1, 760, 70), (20, 1850, 45)]
        with tempfile.TemporaryDirectory() as tmp:
            os.makedirs(os.path.join(tmp, "search"))
            with open(os.path.join(tmp, "search", "level_table.h"), "w") as f:
                f.write(calibrate.table_header(rows, "10+0.1", "Test rows.", 2996013))
            include = ROOT
            if not os.path.exists(os.path.join(ROOT, "search", "level.h")):
                include = tmp
                with open(os.path.join(tmp, "search", "level.h"), "w") as f:
                    f.write("#pragma once\n#include <cstdint>\nnamespace quor {\n"
                            "struct LevelTableRow { int rung; int elo; int error_elo; };\n}\n")
            source = os.path.join(tmp, "check.cpp")
            with open(source, "w") as f:
                f.write('#include "search/level_table.h"\n'
                        "static_assert(sizeof quor::LEVEL_TABLE / sizeof quor::LEVEL_TABLE[0] == 3);\n"
                        "static_assert(quor::LEVEL_TABLE[1].elo == 760);\n"
                        "static_assert(quor::LEVEL_TABLE[2].rung == 20);\n"
                        "static_assert(quor::LEVEL_TABLE[2].error_elo == 45);\n"
                        "static_assert(!quor::LEVEL_TABLE_PROVISIONAL);\n"
                        "static_assert(quor::LEVEL_TABLE_BENCH_NODES == 2996013);\n")
            done = subprocess.run(["c++", "-std=c++17", "-Wall", "-Wextra", "-Werror", "-fsyntax-only",
                                   "-I", tmp, "-I", include, source], capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stderr)

    def test_the_written_table_reads_back(self):
        # A check of the table plays against the calibrated levels as the
        # table has them: the file must give back the rows written.
        rows = [(0, 491, 211), (7, 1062, 73), (20, 1887, 58)]
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "level_table.h")
            with open(path, "w") as f:
                f.write(calibrate.table_header(rows, "10+0.1", "", 2996013))
            table = calibrate.read_table(path)
        self.assertEqual(table, {0: (491, 211), 7: (1062, 73), 20: (1887, 58)})
        self.assertEqual(calibrate.reference_elo("r7", {7: (1000.0, 150.0)}, table), (1062, 73))
        self.assertEqual(calibrate.reference_elo("r7", {7: (1000.0, 150.0)}), (1000.0, 150.0))
        self.assertEqual(calibrate.reference_elo("sf1600", {}, table), (1600.0, 0.0))

    def test_the_committed_table_is_as_fit_writes_it(self):
        # "Do not edit by hand": the committed file is what the writer gives for
        # its rows, note and bench count, byte for byte, so a hand edit of its
        # text or layout shows here (the rows come from the record).
        with open(calibrate.TABLE) as f:
            committed = f.read()
        head = re.search(r"^// Time control of the games: (\S+)\. (.*?)\n//\n", committed, re.M | re.S)
        bench = re.search(r"LEVEL_TABLE_BENCH_NODES = (\d+);", committed)
        self.assertTrue(head and bench, "search/level_table.h lacks its time control or bench line")
        rows = [(k, int(e), int(x)) for k, (e, x) in sorted(calibrate.read_table(calibrate.TABLE).items())]
        self.assertEqual(calibrate.table_header(rows, head.group(1), head.group(2), int(bench.group(1))),
                         committed)

    def test_bench_rewrites_its_line_alone(self):
        rows = [(0, 491, 211), (20, 1887, 58)]
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "level_table.h")
            signature = os.path.join(tmp, "signature.txt")
            with open(path, "w") as f:
                f.write(calibrate.table_header(rows, "10+0.1", "Fit: a note.", 2996013))
            with open(signature, "w") as f:
                f.write("result 1 bench 5508352 g2e4 c8d7\nresult 3 bench 3000001 g2e4 c8d7\n")
            calibrate.rewrite_bench_line(path, calibrate.calibrated_bench_nodes(signature))
            with open(path) as f:
                self.assertEqual(f.read(), calibrate.table_header(rows, "10+0.1", "Fit: a note.", 3000001))
            with open(path, "w") as f:
                f.write("constexpr bool LEVEL_TABLE_PROVISIONAL = false;\n")
            with self.assertRaises(ValueError):
                calibrate.rewrite_bench_line(path, 3000001)

    def test_elo_maps_to_a_rung_as_the_engine_does(self):
        # Linear between rows, to the hundredth; the ends clamp.
        table = {0: (500, 0), 1: (600, 0), 2: (800, 0), 20: (1900, 0)}
        for elo, rung in [(400, 0), (500, 0), (550, 0.5), (650, 1.25), (800, 2), (1350, 11), (2000, 20)]:
            self.assertAlmostEqual(calibrate.rung_for_elo(table, elo), rung)


class Matches(unittest.TestCase):
    def test_parts_are_whole_pairs(self):
        for games, parallel in [(40, 6), (7, 6), (2, 6), (100, 1), (13, 4)]:
            parts = calibrate.chunks(games, parallel)
            self.assertLessEqual(len(parts), parallel)
            self.assertEqual(sum(parts), games + games % 2)
            self.assertTrue(all(p > 0 and p % 2 == 0 for p in parts))
            self.assertLessEqual(max(parts) - min(parts), 2)

    def test_specs(self):
        self.assertEqual(calibrate.parse_spec("r12@sf1750"), ("r12", "sf1750"))
        self.assertEqual(calibrate.parse_spec("e1000@r3"), ("e1000", "r3"))
        for bad in ["r12", "sf1500@r3", "r21@sf1500", "r3@sf1200", "full@sf3000", "x@sf1500"]:
            with self.assertRaises(ValueError, msg=bad):
                calibrate.parse_spec(bad)
        self.assertEqual(calibrate.quor_options("r7"), "Skill Level=7,Human Pace=false")
        self.assertEqual(calibrate.quor_options("e1400"), "UCI_LimitStrength=true,UCI_Elo=1400,Human Pace=false")
        self.assertEqual(calibrate.parse_tc("10+0.1"), ("0:10", "0.1"))
        self.assertEqual(calibrate.parse_tc("90+1"), ("1:30", "1"))

    def test_games_are_counted_from_quor_side(self):
        pgn = "".join(
            f'[Event "match"]\n[White "{w}"]\n[Black "{b}"]\n[Result "{r}"]\n\n1. e4 e5 {r}\n\n'
            for w, b, r in [("quor-r5", "sf1500", "1-0"), ("sf1500", "quor-r5", "1-0"),
                            ("quor-r5", "sf1500", "1/2-1/2"), ("sf1500", "quor-r5", "0-1"),
                            ("quor-r5", "sf1500", "*")])
        with tempfile.TemporaryDirectory() as tmp:
            with open(os.path.join(tmp, "games.pgn"), "w") as f:
                f.write(pgn)
            with open(os.path.join(tmp, "summary.txt"), "w") as f:
                f.write("RESULT: FAIL\nFAULT: game 5 did not finish\n")
            self.assertEqual(calibrate.read_part(tmp, "quor-r5"),
                             (2, 1, 1, 1, ["FAULT: game 5 did not finish"]))

    def test_rungs_below_are_measured_through_rungs_above(self):
        matches = [
            {"player": "r10", "reference": "sf1500", "wins": 50, "draws": 0, "losses": 50, "games": 100},
            {"player": "r5", "reference": "r10", "wins": 25, "draws": 0, "losses": 75, "games": 100},
        ]
        known = calibrate.measured_rungs(matches)
        self.assertAlmostEqual(known[10][0], 1500)
        self.assertAlmostEqual(known[5][0], 1500 - 400 * math.log10(3))
        self.assertGreater(known[5][1], known[10][1])  # the reference's error adds
        # A UCI_Elo setting counts at the rung it played at.
        matches.append({"player": "e1400", "rung": 8.5, "reference": "r10", "wins": 25, "draws": 0,
                        "losses": 75, "games": 100})
        self.assertAlmostEqual(calibrate.measured_rungs(matches)[8.5][0], known[5][0])

    def test_the_joint_fit_counts_both_ends_of_every_match(self):
        # The ladder is the line 600 + 80 k. Each match's score is the one
        # that line gives (400 decisive games, so that the scores are nearly
        # exact): rung 10 against Stockfish fixes the scale, the rest are
        # rungs against rungs, UCI_Elo settings at their fractional rungs
        # among them, a reference setting at its recorded rung.
        def match(player, reference, diff, **rung):
            wins = round(400 / (1 + 10 ** (-diff / 400)))
            return dict(player=player, reference=reference, wins=wins, draws=0, losses=400 - wins,
                        games=400, **rung)
        elo = lambda k: 600 + 80 * k  # noqa: E731
        matches = [match("r10", "sf1400", 0), match("r4", "r10", elo(4) - elo(10)),
                   match("r7", "r4", elo(7) - elo(4)), match("r14", "r10", elo(14) - elo(10)),
                   match("e1000", "e1280", elo(5) - elo(8.5), rung=5, reference_rung=8.5)]
        rows, count, _ = calibrate.joint_table(matches, 1, [], (2300, 50))
        self.assertEqual(count, 5)
        for rung, value, _ in rows[:20]:
            self.assertAlmostEqual(value, elo(rung), delta=3)
        # A chain of matches with no anchor has no scale.
        with self.assertRaises(ValueError):
            calibrate.joint_table(matches[1:], 1, [], None)

    def test_a_level_between_rungs_plays_the_line_between_them_once_counts_are_drawn(self):
        # Before the line counts were drawn, rung 9.7 played as rung 10's
        # side of the jump at 9.5; since, it plays 70% of the way from 9 to 10.
        nearer = calibrate.model_row(9.7, 1, [9.5], drawn=False)
        drawn = calibrate.model_row(9.7, 1, [9.5], drawn=True)
        self.assertEqual(nearer, [1.0, 9.7, 1.0])
        for got, want in zip(drawn, [1.0, 9.7, 0.7]):
            self.assertAlmostEqual(got, want)
        self.assertEqual(calibrate.model_row(9, 1, [9.5], drawn=True), [1.0, 9.0, 0.0])

    def test_the_table_is_fitted_at_the_clock_most_games_were_played_at(self):
        matches = [
            {"player": "r10", "reference": "sf1500", "tc": "10+0.1", "wins": 50, "draws": 0, "losses": 50,
             "games": 100},
            {"player": "r10", "reference": "sf1500", "tc": "30+0.3", "wins": 40, "draws": 0, "losses": 0,
             "games": 40},
            {"player": "r12", "reference": "sf1600", "tc": "10+0.1", "wins": 20, "draws": 0, "losses": 20,
             "games": 40},
        ]
        tc = calibrate.calibration_tc(matches)
        self.assertEqual(tc, "10+0.1")
        # The slower match leaves rung 10 where the matches at 10+0.1 put it.
        self.assertAlmostEqual(calibrate.measured_rungs(calibrate.at_tc(matches, tc))[10][0], 1500)
        self.assertEqual(calibrate.calibration_tc([]), None)


if __name__ == "__main__":
    unittest.main()
