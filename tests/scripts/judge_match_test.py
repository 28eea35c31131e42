"""The judge of XBoard matches (scripts/play/judge_match.py) on small match
folders written here: a clean game passes; Quor's illegal move, its fallen
flag, its crash and a line the protocol has no place for each fail the match;
the opponent's faults are only noted. The logs have the form XBoard's debug
log and polyglot's log take (">first" is sent to Quor, "<first" comes from it).
Run: python3 -m unittest tests/scripts/judge_match_test.py
"""
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
JUDGE = ROOT / "scripts" / "play" / "judge_match.py"
_spec = importlib.util.spec_from_file_location("judge_match", JUDGE)
judge_match = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(judge_match)

QUOR = "/tmp/quor-xboard.test/quor"  # the wrapper XBoard starts Quor with

# Quor's start-up text, its handshake, and a game it plays as White to the
# end announced by GameEnds (26: White wins) and the result XBoard sends.
START = f"""StartChildProcess (dir="/work") {QUOR}
104 <first : Quor 3, a chess engine for the text console
104 <first : quor> 
104 <first : feature ping=1
104 <first : feature done=1
105 >first : level 0 1 0
"""
GAME = """New game (1): Quor-Opponent (w)
198 >first : time 6000
198 >first : otim 6000
198 >first : go
198 <first : 1 53 0 21 d2d4
340 <first : 8 20 14 700868 e2e4 e7e5 g1f3 b8c6 d2d4 e5d4 f3d4 g8f6
948 <first : move e2e4
950 >first : ping 3
950 <first : pong 3
"""
MATE = """GameEnds(26, Xboard adjudication: Checkmate, 4)
24679 >first : result 1-0 {Xboard adjudication: Checkmate}
"""
CLEAN_RUN = "start 101 1.0\nexit 101 0 2.0\n"
PGN = '[Event "Computer Chess Game"]\n[Result "1-0"]\n\n1. e4 1-0\n'


def write_match(folder, log, runs=CLEAN_RUN, pgn=PGN, polyglot=None):
    (folder / "xboard-debug.log").write_text(log)
    (folder / "engine-runs.txt").write_text(runs)
    (folder / "games.pgn").write_text(pgn)
    if polyglot is not None:
        (folder / "polyglot.log").write_text(polyglot)


def faults_of(report):
    return [line[len("FAULT: "):] for line in report.splitlines() if line.startswith("FAULT: ")]


class JudgeMatch(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory()
        self.out = Path(self._dir.name)

    def tearDown(self):
        self._dir.cleanup()

    def judged(self, games=1, protocol="xboard"):
        report, passed = judge_match.judge(self.out, games, 0, QUOR, protocol)
        return "\n".join(report), passed

    def test_a_clean_game_passes(self):
        write_match(self.out, START + GAME + MATE)
        report, passed = self.judged()
        self.assertTrue(passed, report)
        self.assertIn("Quor: 1/1  (won 1, lost 0, drawn 0)", report)
        self.assertTrue(report.endswith("RESULT: PASS"))

    def test_quor_s_faults_fail_the_match(self):
        # (what went wrong, the log, the runs, what the report must name)
        cases = [
            ("an illegal move", START + GAME
             + 'GameEnds(27, Illegal move "e2e5" from first machine, 4)\n', CLEAN_RUN,
             'game 1: 0-1 {Illegal move "e2e5" from first machine}'),
            ("a false claim", START + GAME + "GameEnds(27, False win claim: 1-0, 4)\n", CLEAN_RUN,
             "game 1: 0-1 {False win claim: 1-0}"),
            # Its flag fell with 0.6 s left and half a second of increment: a
            # twentieth of the clock plus the increment is 530 ms, but never
            # more than half of what is left, 300 ms.
            ("a time loss", START.replace("level 0 1 0", "level 0 1 0.5") + GAME.replace("time 6000", "time 60")
             + "GameEnds(27, White's flag fell, 4)\n", CLEAN_RUN,
             "game 1: 0-1 {White's flag fell}; Quor's clock before its last move: 600 ms,"
             " its budget for the move: 300 ms"),
            ("a crash", START + GAME + "first chess program (quor) exited unexpectedly\n"
             + "GameEnds(27, White's flag fell, 4)\n", "start 101 1.0\nexit 101 139 2.0\n",
             "Quor's run (pid 101) ended with status 139 (signal 11)"),
            ("a run that never ended", START + GAME + MATE, "start 101 1.0\n",
             "Quor's run (pid 101) left no exit status"),
            ("a refused command", START + GAME + "951 <first : Error (unknown command): hint\n" + MATE, CLEAN_RUN,
             "xboard-debug.log:16: Quor wrote 'Error (unknown command): hint'"),
            ("a game without a result", START + GAME, CLEAN_RUN, "game 1 did not finish: {(no result)}"),
        ]
        for what, log, runs, fault in cases:
            with self.subTest(what):
                write_match(self.out, log, runs)
                report, passed = self.judged()
                self.assertFalse(passed, report)
                self.assertTrue(any(fault in line for line in faults_of(report)), report)
                self.assertTrue(report.endswith("RESULT: FAIL"))

    def test_fewer_games_than_asked_fail(self):
        write_match(self.out, START + GAME + MATE)
        report, passed = self.judged(games=2)
        self.assertFalse(passed)
        self.assertIn("only 1 of 2 games were played (XBoard exit status 0)", faults_of(report))

    def test_the_opponent_s_faults_are_only_noted(self):
        # Quor has Black here; White's illegal move gives Black the game.
        log = (START + GAME.replace("(w)", "(b)")
               + 'GameEnds(27, Illegal move "e7e5" from second machine, 4)\n')
        write_match(self.out, log)
        report, passed = self.judged()
        self.assertTrue(passed, report)
        self.assertIn('note: game 1: 0-1 {Illegal move "e7e5" from second machine} (the opponent\'s fault)', report)

    def test_quor_s_own_lines_behind_polyglot(self):
        # In UCI mode polyglot speaks to XBoard; Quor's lines are in its log.
        polyglot_start = ("0.009 POLYGLOT *** START ***\n0.010 Engine->Adapter: Quor 3, a chess engine for the text console\n"
                          "0.011 Engine->Adapter: quor> \n0.012 Engine->Adapter: id name Quor 3\n"
                          "0.013 Engine->Adapter: uciok\n")
        search = ("0.500 Engine->Adapter: info depth 8 score cp 20 nodes 700868 nps 1 time 14 pv e2e4 e7e5\n"
                  "0.600 Engine->Adapter: bestmove e2e4\n")
        log = (f'StartChildProcess (dir="") polyglot -noini -log true -lf "polyglot.log" -ec "{QUOR}" -ed "/work"\n'
               "103 <first : PolyGlot 2.0.4\n107 <first : feature done=1\n107 >first : level 0 1 0\n" + GAME + MATE)
        for what, polyglot, fault in [
                ("clean", polyglot_start + search, None),
                ("an option refused", polyglot_start + "0.100 Engine->Adapter: info string no option Hash\n" + search,
                 "polyglot.log:6: Quor wrote 'info string no option Hash'")]:
            with self.subTest(what):
                write_match(self.out, log, polyglot=polyglot)
                report, passed = self.judged(protocol="uci")
                self.assertIn("Quor's UCI info lines (polyglot.log): 1", report)
                self.assertEqual(passed, fault is None, report)
                if fault:
                    self.assertIn(fault, faults_of(report))

    def test_the_exit_status_gives_the_verdict(self):
        # xboard-match.sh takes its exit status from the judge's.
        for log, status in [(START + GAME + MATE, 0), (START + GAME, 1)]:
            write_match(self.out, log)
            run = subprocess.run([sys.executable, str(JUDGE), str(self.out), "1", "0", QUOR, "xboard"],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, status, run.stdout + run.stderr)


if __name__ == "__main__":
    unittest.main()
