#!/usr/bin/env python3
"""Runs the built-in benchmark of each edition several times and prints, per
edition, the node count and the median and spread of the speed.

Every run is timed twice: by the CPU time the program's process used (user
and system, from getrusage of the finished child) and by the program's own
wall-clock figure (nodes per second of its best run). On a shared machine
the wall clock swings with whatever else runs; the CPU time holds steady,
so the CPU figures are the ones to judge by.

With --vs COMMIT it builds that commit's programs in a temporary git worktree
(outside the repository, removed afterwards) and runs the two programs of
each edition in turn, reference first, COMMIT and ours alternating
(A B A B ...), each pinned to the same core when taskset is there (--cpu; -1
for no pinning). It checks that both search the same tree (the same
thinking lines: depth, nodes, score and principal variation) and prints per
edition the ratio of the medians of the CPU time (the reference's over
ours: how many times faster ours is) with the lowest and highest ratio of
the pairs, and beside it the ratio of the medians of the wall-clock speed.

With --perft it also times a perft through each engine's own generator and
make_move: ours is tools/perft_speed.cpp; the reference's is its own perft
program, built from its own tree, and a reference without one is said so
and not compared.

Usage: scripts/measure/bench.py [--runs N] [--build-dir DIR] [--vs COMMIT] [--perft]
                        [--perft-runs N] [--editions 1,2,3] [--cpu N] [--jobs N]
"""
import argparse
import os
import re
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
THINKING_LINE = re.compile(r"^\s*\d+\s+\d+\s+-?\d+\s.*$", re.M)


def pinned(command, cpu):
    if cpu is None or cpu < 0 or not shutil.which("taskset"):
        return command
    return ["taskset", "-c", str(cpu)] + command


def timed_run(command, **kwargs):
    """Runs a command to its end; returns its stdout, its CPU seconds (user and
    system of the child, which taskset becomes) and its wall-clock seconds."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic()
    out = subprocess.run(command, capture_output=True, text=True, check=True, **kwargs).stdout
    wall = time.monotonic() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return out, cpu, wall


class BenchRun:
    """One benchmark run: its node count, CPU seconds, own nodes per second
    (wall clock, best of its runs) and thinking lines."""

    def __init__(self, nodes, cpu, nps, lines):
        self.nodes, self.cpu, self.nps, self.lines = nodes, cpu, nps, lines


def run_bench(program, workdir, cpu):
    out, cpu_seconds, _ = timed_run(pinned([program], cpu), input="bench\nquit\n", cwd=workdir)
    nodes = int(re.search(r"^Nodes: (\d+)$", out, re.M).group(1))
    speed = re.search(r"^Nodes per second: (\d+) \(Score: ([\d.]+)\)$", out, re.M)
    if not speed:
        sys.exit(f"{program}: no speed line in the benchmark output")
    return BenchRun(nodes, cpu_seconds, int(speed.group(1)), THINKING_LINE.findall(out))


def run_perft(program, cpu):
    """Returns ({name: (leaves, leaves per second)}, CPU seconds) from a perft tool."""
    out, cpu_seconds, _ = timed_run(pinned([program], cpu))
    figures = {}
    for name, leaves, lps in re.findall(r"^(\S+) depth \d+: (\d+) leaves, (\d+) leaves/s$", out, re.M):
        figures[name] = (int(leaves), int(lps))
    if not figures:
        sys.exit(f"{program}: no perft figures in its output")
    return figures, cpu_seconds


def spread(values):
    """(highest - lowest) / median, in per cent."""
    return (max(values) - min(values)) / statistics.median(values) * 100


def default_cpu():
    try:
        return max(os.sched_getaffinity(0))
    except (AttributeError, ValueError):
        return None


PERFT_TARGET = "quor_perft_speed"


def build_reference(commit, workdir, jobs, perft):
    """Builds `commit`'s programs (and its own perft program, when asked for and
    it has one) in a worktree under `workdir`, without its tests; returns the
    tree, its build folder and its perft program or None."""
    tree = os.path.join(workdir, "tree")
    subprocess.run(["git", "-C", ROOT, "worktree", "add", "--detach", "--quiet", tree, commit], check=True)
    build = os.path.join(tree, "build")
    quiet = dict(stdout=subprocess.DEVNULL, check=True)
    subprocess.run(["cmake", "-S", tree, "-B", build, "-DCMAKE_BUILD_TYPE=Release", "-DQUOR_TESTS=OFF"], **quiet)
    has_perft = perft and os.path.exists(os.path.join(tree, "tools", "perft_speed.cpp"))
    targets = ["quor1", "quor2", "quor3"] + ([PERFT_TARGET] if has_perft else [])
    subprocess.run(["cmake", "--build", build, "-j", str(jobs), "--target"] + targets, **quiet)
    return tree, build, os.path.join(build, PERFT_TARGET) if has_perft else None


def print_alone(args, editions, cpu):
    print(f"{'edition':>7}  {'nodes':>9}  {'median nps':>10}  {'min nps':>9}  {'max nps':>9}  {'spread':>6}")
    # The benchmark reopens book.txt when it ends; run where the book is.
    for edition in editions:
        program = os.path.join(ROOT, args.build_dir, f"quor{edition}")
        results = [run_bench(program, ROOT, cpu) for _ in range(args.runs)]
        node_counts = {run.nodes for run in results}
        if len(node_counts) != 1:
            sys.exit(f"quor{edition}: node counts differ between runs: {sorted(node_counts)}")
        speeds = sorted(run.nps for run in results)
        cpu_times = [run.cpu for run in results]
        print(f"{edition:>7}  {results[0].nodes:>9}  {statistics.median(speeds):>10.0f}  {speeds[0]:>9}  "
              f"{speeds[-1]:>9}  {spread(speeds):>5.1f}%   CPU {statistics.median(cpu_times):.3f} s "
              f"(spread {spread(cpu_times):.1f}%)")
    if args.perft:
        figures, cpu_seconds = run_perft(os.path.join(ROOT, args.build_dir, PERFT_TARGET), cpu)
        for name, (leaves, lps) in figures.items():
            print(f"perft {name}: {leaves} leaves, {lps} leaves/s")
        print(f"perft CPU time: {cpu_seconds:.3f} s")


def print_side_by_side(args, editions, cpu):
    workdir = tempfile.mkdtemp(prefix="quor-bench-ref-")
    try:
        print(f"building {args.vs} in {workdir} ...", file=sys.stderr)
        tree, build, theirs_perft = build_reference(args.vs, workdir, args.jobs, args.perft)
        print(f"reference {args.vs}, ours {args.build_dir}, {args.runs} pairs per edition, "
              f"{'core ' + str(cpu) if cpu is not None and cpu >= 0 else 'no pinning'}")
        print("CPU: median CPU seconds of a run and the ratio of the medians (reference / ours), with the")
        print("lowest and highest ratio of the pairs; wall: the ratio of the medians of the programs' own nps")
        print(f"{'edition':>7}  {'nodes':>9}  {'reference s':>11}  {'our s':>7}  {'CPU ratio':>9}  {'min-max':>11}  "
              f"{'wall ratio':>10}  {'min-max':>11}")
        for edition in editions:
            theirs_program = os.path.join(build, f"quor{edition}")
            ours_program = os.path.join(ROOT, args.build_dir, f"quor{edition}")
            theirs, ours = [], []
            for _ in range(args.runs):
                theirs.append(run_bench(theirs_program, tree, cpu))
                ours.append(run_bench(ours_program, ROOT, cpu))
            for a, b in zip(theirs, ours):
                if a.nodes != b.nodes or a.lines != b.lines:
                    sys.exit(f"edition {edition}: the searches differ (nodes {a.nodes} and {b.nodes})")
            cpu_ratios = sorted(a.cpu / b.cpu for a, b in zip(theirs, ours))
            wall_ratios = sorted(b.nps / a.nps for a, b in zip(theirs, ours))
            theirs_cpu = statistics.median(run.cpu for run in theirs)
            ours_cpu = statistics.median(run.cpu for run in ours)
            wall_ratio = statistics.median(run.nps for run in ours) / statistics.median(run.nps for run in theirs)
            print(f"{edition:>7}  {ours[0].nodes:>9}  {theirs_cpu:>11.3f}  {ours_cpu:>7.3f}  "
                  f"{theirs_cpu / ours_cpu:>9.2f}  {cpu_ratios[0]:>5.2f}-{cpu_ratios[-1]:<5.2f}  "
                  f"{wall_ratio:>10.2f}  {wall_ratios[0]:>5.2f}-{wall_ratios[-1]:<5.2f}")
        if args.perft:
            print_perft_side_by_side(args, theirs_perft, cpu)
    finally:
        subprocess.run(["git", "-C", ROOT, "worktree", "remove", "--force", os.path.join(workdir, "tree")],
                       stderr=subprocess.DEVNULL)
        shutil.rmtree(workdir, ignore_errors=True)


def print_perft_side_by_side(args, theirs_perft, cpu):
    if theirs_perft is None:
        print(f"perft: {args.vs} has no perft program of its own (tools/perft_speed.cpp); not compared")
        return
    ours_perft = os.path.join(ROOT, args.build_dir, PERFT_TARGET)
    theirs_runs, ours_runs = [], []
    for _ in range(args.perft_runs):
        theirs_runs.append(run_perft(theirs_perft, cpu))
        ours_runs.append(run_perft(ours_perft, cpu))
    print(f"{'perft':>20}  {'leaves':>10}  {'reference/s':>11}  {'ours/s':>10}  {'wall ratio':>10}")
    for name in ours_runs[0][0]:
        leaves = {figures[name][0] for figures, _ in theirs_runs + ours_runs if name in figures}
        if len(leaves) != 1:
            sys.exit(f"perft {name}: leaf counts differ: {sorted(leaves)}")
        if any(name not in figures for figures, _ in theirs_runs):
            continue
        theirs_median = statistics.median(figures[name][1] for figures, _ in theirs_runs)
        ours_median = statistics.median(figures[name][1] for figures, _ in ours_runs)
        print(f"{name:>20}  {leaves.pop():>10}  {theirs_median:>11.0f}  {ours_median:>10.0f}  "
              f"{ours_median / theirs_median:>10.2f}")
    theirs_cpu = statistics.median(seconds for _, seconds in theirs_runs)
    ours_cpu = statistics.median(seconds for _, seconds in ours_runs)
    print(f"{'both trees, CPU':>20}  {'':>10}  {theirs_cpu:>10.3f}s  {ours_cpu:>9.3f}s  {theirs_cpu / ours_cpu:>10.2f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=5, help="runs (pairs with --vs) per edition")
    parser.add_argument("--build-dir", default="build", help="our build folder, relative to the repository")
    parser.add_argument("--vs", metavar="COMMIT", help="compare side by side with this commit")
    parser.add_argument("--perft", action="store_true", help="also time the perft tool")
    parser.add_argument("--perft-runs", type=int, default=3, help="perft pairs with --vs --perft")
    parser.add_argument("--editions", default="1,2,3")
    parser.add_argument("--cpu", type=int, default=None, help="core to pin runs to (default: the last one)")
    parser.add_argument("--jobs", type=int, default=6, help="parallel jobs for building the reference")
    args = parser.parse_args()
    editions = [int(e) for e in args.editions.split(",")]
    cpu = default_cpu() if args.cpu is None else args.cpu
    if args.vs:
        print_side_by_side(args, editions, cpu)
    else:
        print_alone(args, editions, cpu)


if __name__ == "__main__":
    main()
