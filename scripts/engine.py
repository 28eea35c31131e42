"""Drives a chess engine through its standard input and output, for the scripts
that play Quor or measure it: lines sent, lines read up to the one that begins
a given way (with a time limit, if wanted), the handshake of UCI ("uci" up to
"uciok") and of the XBoard protocol ("xboard", "protover 2" up to
"feature done=1"), and "quit".

A script in a folder of scripts/ imports it with

    sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
    from engine import Engine

The output is read straight from the pipe, without Python's buffering, so
that the time a line arrived (Engine.arrived) is the time it could be read:
the latency measure relies on it.
"""
import os
import select
import subprocess
import time


class EngineEnded(RuntimeError):
    """The engine closed its output before the line waited for."""


class Engine:
    def __init__(self, program, cwd=None, stderr=subprocess.DEVNULL):
        """Starts `program` (a path, or a command as a list) in folder `cwd`."""
        command = [os.path.abspath(program)] if isinstance(program, str) else list(program)
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=stderr,
                                        cwd=cwd)
        self.buffer = b""
        self.arrived = None  # time.monotonic() when the last line waited for was read

    def send(self, *lines):
        """Writes the lines, each with its line end, at once."""
        self.process.stdin.write("".join(line + "\n" for line in lines).encode())
        self.process.stdin.flush()

    def read_until(self, prefix, timeout=None):
        """The lines up to and including the first that begins with `prefix`,
        without their line ends; the lines after it stay for the next read.
        Raises TimeoutError after `timeout` seconds (None: no limit) and
        EngineEnded when the engine's output ends first."""
        deadline = None if timeout is None else time.monotonic() + timeout
        fd = self.process.stdout.fileno()
        lines = []
        while True:
            while b"\n" in self.buffer:
                raw, self.buffer = self.buffer.split(b"\n", 1)
                line = raw.decode(errors="replace").rstrip("\r")
                lines.append(line)
                if line.startswith(prefix):
                    self.arrived = time.monotonic()
                    return lines
            left = None if deadline is None else deadline - time.monotonic()
            if left is not None and left <= 0:
                raise TimeoutError(f"no line starting with {prefix!r} within {timeout} s")
            ready, _, _ = select.select([fd], [], [], left)
            if ready:
                chunk = os.read(fd, 65536)
                if not chunk:
                    raise EngineEnded(f"the engine ended before a line starting with {prefix!r}")
                self.buffer += chunk

    def uci(self):
        """UCI's handshake; returns the engine's lines up to "uciok"."""
        self.send("uci")
        return self.read_until("uciok")

    def xboard(self):
        """The XBoard protocol's handshake, version 2, with the thinking lines
        on ("post"); returns the lines up to "feature done=1"."""
        self.send("xboard", "protover 2", "post")
        return self.read_until("feature done=1")

    def quit(self, timeout=10):
        """Sends "quit" and waits for the engine to end; kills it when it does
        not end within `timeout` seconds or its input is already closed."""
        try:
            self.send("quit")
            self.process.wait(timeout=timeout)
        except (OSError, subprocess.TimeoutExpired):
            self.process.kill()
            self.process.wait()
