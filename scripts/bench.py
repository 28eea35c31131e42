#!/usr/bin/env python3
"""Runs the built-in benchmark of each edition several times and prints, per
edition, the node count and the median and spread of the nodes per second.

Usage: scripts/bench.py [--runs N] [--build-dir DIR]
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile


def run_bench(program, workdir):
    out = subprocess.run([program], input="bench\nquit\n", capture_output=True,
                         text=True, cwd=workdir, check=True).stdout
    nodes = int(re.search(r"^Nodes: (\d+)$", out, re.M).group(1))
    speed = re.search(r"^Nodes per second: (\d+) \(Score: ([\d.]+)\)$", out, re.M)
    if not speed:
        sys.exit(f"{program}: no speed line in the benchmark output")
    return nodes, int(speed.group(1))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--build-dir", default="build")
    args = parser.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    print(f"{'edition':>7}  {'nodes':>9}  {'median nps':>10}  {'min nps':>9}  {'max nps':>9}  {'spread':>6}")
    # The benchmark reopens book.txt when it ends; run where the book is.
    for edition in (1, 2, 3):
        program = os.path.join(root, args.build_dir, f"quor{edition}")
        results = [run_bench(program, root) for _ in range(args.runs)]
        node_counts = {nodes for nodes, _ in results}
        if len(node_counts) != 1:
            sys.exit(f"quor{edition}: node counts differ between runs: {sorted(node_counts)}")
        speeds = sorted(nps for _, nps in results)
        median = statistics.median(speeds)
        spread = (speeds[-1] - speeds[0]) / median * 100
        print(f"{edition:>7}  {results[0][0]:>9}  {median:>10.0f}  {speeds[0]:>9}  {speeds[-1]:>9}  {spread:>5.1f}%")


if __name__ == "__main__":
    main()
