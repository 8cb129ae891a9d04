#!/usr/bin/python3
"""What every user waits for: the IDE's start-up alone ("ladderide" without arguments) and the
batch compile of the shipped example ("ladderide 1 0 conveyor HMK102", as scripts/run-example.sh
runs it, the function block built by the arm-none-eabi toolchain), each timed as a whole process.

Each is run as the programs are and with LADDER_HEAP_RESERVE=off (the C library's heap as it
is, without the reserve of huge pages), in turn, and the ratios (medians of the ratios of each
round) are printed; target: no ratio of the new programs against the reserve off above 1.05.
With --before the programs of another build run too, as they are and with the switch, so the
ratios against the older programs show what the change costs or saves on small work.

Usage: bench_ide_start.py BIN_DIR [--before BIN_DIR] [--runs N]
BIN_DIR holds ladderide, libaddrcheck.so, make_example_project and the data files beside them
(build/default/bin). Wall time, CPU time of the process and its children, and minor faults are
medians over the runs.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

from bench_batch_compile import child_usage, data_root, median, user_environment

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RESERVE_OFF = {"LADDER_HEAP_RESERVE": "off"}


def run(command, env):
    """One whole-process run: wall s, CPU s, minor faults and the exit code."""
    cpu0, faults0 = child_usage()
    start = time.monotonic()
    done = subprocess.run(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE)
    wall = time.monotonic() - start
    cpu1, faults1 = child_usage()
    return (wall, cpu1 - cpu0, faults1 - faults0), done


def start_up(bin_dir, env):
    figures, done = run([os.path.join(bin_dir, "ladderide")], env)
    if done.returncode != 0:
        sys.exit("ladderide of %s did not start (exit %d)" % (bin_dir, done.returncode))
    return figures


def example_compile(bin_dir, root, env):
    shutil.rmtree(os.path.join(root, "compile"))
    os.makedirs(os.path.join(root, "compile"))
    figures, done = run([os.path.join(bin_dir, "ladderide"), "1", "0", "conveyor", "HMK102"],
                        dict(env, LADDER_DATA_ROOT=root))
    if done.returncode != 1 or done.stdout != b"ZEL4ENDZEL" \
            or not os.path.exists(os.path.join(root, "compile", "Macro.bin")):
        sys.exit("the example's batch compile with %s failed (exit %d): %s" % (
            bin_dir, done.returncode, done.stderr.decode(errors="replace")[-400:]))
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bin_dir")
    parser.add_argument("--before", help="the programs of another build to compare with")
    parser.add_argument("--runs", type=int, default=11)
    args = parser.parse_args()
    builds = [("new", os.path.abspath(args.bin_dir))]
    if args.before:
        builds.append(("before", os.path.abspath(args.before)))
    env = user_environment()
    env["QT_QPA_PLATFORM"] = "offscreen"
    variants = [(label + suffix, path, dict(env, **extra))
                for label, path in builds
                for suffix, extra in [("", {}), (" reserve off", RESERVE_OFF)]]

    work = tempfile.mkdtemp(prefix="bench_ide_start.")
    try:
        roots = {}
        for label, path, _ in variants:
            roots[label] = data_root(path, os.path.join(work, label.replace(" ", "_")))
            subprocess.run([os.path.join(path, "make_example_project"),
                            os.path.join(SOURCE_DIR, "examples", "conveyor.ladder"),
                            roots[label], "conveyor"],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           env=env)
        figures = {(label, task): [] for label, _, _ in variants for task in ("start", "compile")}
        load = os.getloadavg()[0]
        for turn in range(args.runs):
            # Each round starts with another variant: none always runs first.
            for label, path, run_env in variants[turn % len(variants):] + variants[:turn % len(variants)]:
                figures[(label, "start")].append(start_up(path, run_env))
                figures[(label, "compile")].append(example_compile(path, roots[label], run_env))
        load = (load + os.getloadavg()[0]) / 2

        def med(label, task, i):
            return median([r[i] for r in figures[(label, task)]])

        def ratio(a, b, task, i):
            """The median of the ratios of the rounds: a machine's drift hits both alike."""
            return median([x[i] / y[i] for x, y in zip(figures[(a, task)], figures[(b, task)])])

        print("Start-up alone and the example's batch compile, medians of %d runs, load average "
              "about %.1f on %d processors" % (args.runs, load, os.cpu_count()))
        print("%-18s %-8s %9s %9s %9s" % ("", "task", "wall s", "CPU s", "faults"))
        for label, _, _ in variants:
            for task in ("start", "compile"):
                print("%-18s %-8s %9.3f %9.3f %9.0f" % (label, task, med(label, task, 0),
                                                       med(label, task, 1), med(label, task, 2)))
        pairs = [(label, label + " reserve off") for label, _ in builds]
        if args.before:
            pairs.append(("new", "before reserve off"))
            pairs.append(("new", "before"))
        for a, b in pairs:
            for task in ("start", "compile"):
                print("ratio %-30s %-8s wall %.2f  CPU %.2f" % (
                    a + " / " + b + ",", task, ratio(a, b, task, 0), ratio(a, b, task, 1)))
        print("target: the ratios of new against the reserve off at most 1.05")
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
