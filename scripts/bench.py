#!/usr/bin/env python3
"""Runs the built-in benchmark of each edition several times and prints, per
edition, the node count and the median and spread of the nodes per second.

With --vs COMMIT it builds that commit in a temporary git worktree (outside
the repository, removed afterwards) and runs the two programs of each edition
in turn, reference first, COMMIT and ours alternating (A B A B ...). It checks
that both search the same tree (the same thinking lines: depth, nodes, score
and principal variation) and prints per edition the median speed of each and
the ratio of the medians with the lowest and highest ratio of the pairs. Each
run is pinned to one core when taskset is there (--cpu; -1 for no pinning).

With --perft it also times a perft through each engine's own generator and
make_move (tools/perft_speed.cpp), for ours alone or side by side.

Usage: scripts/bench.py [--runs N] [--build-dir DIR] [--vs COMMIT] [--perft]
                        [--perft-runs N] [--editions 1,2,3] [--cpu N] [--jobs N]
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
THINKING_LINE = re.compile(r"^\s*\d+\s+\d+\s+-?\d+\s.*$", re.M)


def pinned(command, cpu):
    if cpu is None or cpu < 0 or not shutil.which("taskset"):
        return command
    return ["taskset", "-c", str(cpu)] + command


def run_bench(program, workdir, cpu):
    out = subprocess.run(pinned([program], cpu), input="bench\nquit\n", capture_output=True,
                         text=True, cwd=workdir, check=True).stdout
    nodes = int(re.search(r"^Nodes: (\d+)$", out, re.M).group(1))
    speed = re.search(r"^Nodes per second: (\d+) \(Score: ([\d.]+)\)$", out, re.M)
    if not speed:
        sys.exit(f"{program}: no speed line in the benchmark output")
    return nodes, int(speed.group(1)), THINKING_LINE.findall(out)


def run_perft(program, cpu):
    """Returns {name: (leaves, leaves per second)} from the perft tool."""
    out = subprocess.run(pinned([program], cpu), capture_output=True, text=True, check=True).stdout
    figures = {}
    for name, leaves, lps in re.findall(r"^(\S+) depth \d+: (\d+) leaves, (\d+) leaves/s$", out, re.M):
        figures[name] = (int(leaves), int(lps))
    if not figures:
        sys.exit(f"{program}: no perft figures in its output")
    return figures


def default_cpu():
    try:
        return max(os.sched_getaffinity(0))
    except (AttributeError, ValueError):
        return None


def build_reference(commit, workdir, jobs):
    """Builds `commit` in a worktree under `workdir`; returns the tree and its build folder."""
    tree = os.path.join(workdir, "tree")
    subprocess.run(["git", "-C", ROOT, "worktree", "add", "--detach", "--quiet", tree, commit], check=True)
    build = os.path.join(tree, "build")
    quiet = dict(stdout=subprocess.DEVNULL, check=True)
    subprocess.run(["cmake", "-S", tree, "-B", build, "-DCMAKE_BUILD_TYPE=Release", "-DQUOR_TESTS=OFF"], **quiet)
    subprocess.run(["cmake", "--build", build, "-j", str(jobs), "--target", "quor1", "quor2", "quor3"], **quiet)
    return tree, build


def build_reference_perft(tree, build, workdir):
    """The perft tool compiled against the reference's own engine library of edition 1."""
    library = os.path.join(build, "libquor_engine1.a")
    if not os.path.exists(library):
        sys.exit(f"no {library}: the reference's layout is not the one --perft knows")
    program = os.path.join(workdir, "perft_speed")
    subprocess.run(["g++", "-std=c++17", "-O2", "-DNDEBUG", "-DQUOR_EDITION=1", "-I", tree,
                    os.path.join(ROOT, "tools", "perft_speed.cpp"), library, "-o", program], check=True)
    return program


def print_alone(args, editions, cpu):
    print(f"{'edition':>7}  {'nodes':>9}  {'median nps':>10}  {'min nps':>9}  {'max nps':>9}  {'spread':>6}")
    # The benchmark reopens book.txt when it ends; run where the book is.
    for edition in editions:
        program = os.path.join(ROOT, args.build_dir, f"quor{edition}")
        results = [run_bench(program, ROOT, cpu) for _ in range(args.runs)]
        node_counts = {nodes for nodes, _, _ in results}
        if len(node_counts) != 1:
            sys.exit(f"quor{edition}: node counts differ between runs: {sorted(node_counts)}")
        speeds = sorted(nps for _, nps, _ in results)
        median = statistics.median(speeds)
        spread = (speeds[-1] - speeds[0]) / median * 100
        print(f"{edition:>7}  {results[0][0]:>9}  {median:>10.0f}  {speeds[0]:>9}  {speeds[-1]:>9}  {spread:>5.1f}%")
    if args.perft:
        for name, (leaves, lps) in run_perft(os.path.join(ROOT, args.build_dir, "quor_perft_speed"), cpu).items():
            print(f"perft {name}: {leaves} leaves, {lps} leaves/s")


def print_side_by_side(args, editions, cpu):
    workdir = tempfile.mkdtemp(prefix="quor-bench-ref-")
    try:
        print(f"building {args.vs} in {workdir} ...", file=sys.stderr)
        tree, build = build_reference(args.vs, workdir, args.jobs)
        print(f"reference {args.vs}, ours {args.build_dir}, {args.runs} pairs per edition, "
              f"{'core ' + str(cpu) if cpu is not None and cpu >= 0 else 'no pinning'}")
        print(f"{'edition':>7}  {'nodes':>9}  {'reference nps':>13}  {'our nps':>9}  {'ratio':>5}  {'min-max':>11}")
        for edition in editions:
            theirs_program = os.path.join(build, f"quor{edition}")
            ours_program = os.path.join(ROOT, args.build_dir, f"quor{edition}")
            theirs, ours = [], []
            for _ in range(args.runs):
                theirs.append(run_bench(theirs_program, tree, cpu))
                ours.append(run_bench(ours_program, ROOT, cpu))
            for a, b in zip(theirs, ours):
                if a[0] != b[0] or a[2] != b[2]:
                    sys.exit(f"edition {edition}: the searches differ (nodes {a[0]} and {b[0]})")
            ratios = sorted(b[1] / a[1] for a, b in zip(theirs, ours))
            theirs_median = statistics.median(nps for _, nps, _ in theirs)
            ours_median = statistics.median(nps for _, nps, _ in ours)
            print(f"{edition:>7}  {ours[0][0]:>9}  {theirs_median:>13.0f}  {ours_median:>9.0f}  "
                  f"{ours_median / theirs_median:>5.2f}  {ratios[0]:>5.2f}-{ratios[-1]:<5.2f}")
        if args.perft:
            theirs_perft = build_reference_perft(tree, build, workdir)
            ours_perft = os.path.join(ROOT, args.build_dir, "quor_perft_speed")
            theirs_runs, ours_runs = [], []
            for _ in range(args.perft_runs):
                theirs_runs.append(run_perft(theirs_perft, cpu))
                ours_runs.append(run_perft(ours_perft, cpu))
            print(f"{'perft':>20}  {'leaves':>10}  {'reference/s':>11}  {'ours/s':>10}  {'ratio':>5}")
            for name in ours_runs[0]:
                leaves = {run[name][0] for run in theirs_runs + ours_runs}
                if len(leaves) != 1:
                    sys.exit(f"perft {name}: leaf counts differ: {sorted(leaves)}")
                theirs_median = statistics.median(run[name][1] for run in theirs_runs)
                ours_median = statistics.median(run[name][1] for run in ours_runs)
                print(f"{name:>20}  {leaves.pop():>10}  {theirs_median:>11.0f}  {ours_median:>10.0f}  "
                      f"{ours_median / theirs_median:>5.2f}")
    finally:
        subprocess.run(["git", "-C", ROOT, "worktree", "remove", "--force", os.path.join(workdir, "tree")],
                       stderr=subprocess.DEVNULL)
        shutil.rmtree(workdir, ignore_errors=True)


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
