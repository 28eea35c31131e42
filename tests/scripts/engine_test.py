"""The engine driver the scripts share (scripts/engine.py), on a small fake
engine: lines that come several in one write or one in several writes, a
line that never comes, and an engine that ends.
Run: python3 -m unittest tests/scripts/engine_test.py
"""
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
from engine import Engine, EngineEnded  # noqa: E402

# Answers "uci" with three lines in one write, "go" with a bestmove written
# in two halves, and ends on "quit".
FAKE = r"""
import sys, time
for line in sys.stdin:
    word = line.strip()
    if word == "uci":
        sys.stdout.write("id name Fake\nuciok\nreadyok\n"); sys.stdout.flush()
    elif word == "go":
        sys.stdout.write("info depth 1\nbestm"); sys.stdout.flush()
        time.sleep(0.2)
        sys.stdout.write("ove e2e4\n"); sys.stdout.flush()
    elif word == "quit":
        break
"""


class EngineDriver(unittest.TestCase):
    def setUp(self):
        self.engine = Engine([sys.executable, "-c", FAKE])

    def tearDown(self):
        self.engine.quit()

    def test_lines_as_they_were_written(self):
        self.assertEqual(self.engine.uci(), ["id name Fake", "uciok"])
        # The line after "uciok" came in the same write and waits for the next read.
        self.assertEqual(self.engine.read_until("readyok", timeout=5), ["readyok"])
        self.engine.send("go")
        self.assertEqual(self.engine.read_until("bestmove", timeout=5), ["info depth 1", "bestmove e2e4"])

    def test_a_line_that_never_comes_and_an_engine_that_ends(self):
        self.engine.uci()
        with self.assertRaises(TimeoutError):
            self.engine.read_until("bestmove", timeout=0.2)
        self.engine.send("quit")
        with self.assertRaises(EngineEnded):
            self.engine.read_until("bestmove", timeout=5)


if __name__ == "__main__":
    unittest.main()
