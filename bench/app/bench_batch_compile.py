#!/usr/bin/python3
"""What a user waits for when the largest project is compiled: a batch compile
("ladderide 1 0 NAME MODEL", as the host starts it) timed as a whole process, and the compile
in process, the first one in a fresh process and a warm one (bench_ladder_compile).

The project: 59 programs of 1000 generated networks (make_large_project), written twice: as the
generator drew it ("drawn") and as it is saved after a compile ("compiled", every network drawn
as its instruction list lays it out). Target: the compile under 1 s, the first one included.

Usage: bench_batch_compile.py BIN_DIR [--before BIN_DIR] [--runs N] [--model MODEL]
BIN_DIR holds ladderide, libaddrcheck.so, make_large_project, bench_ladder_compile and the data
files beside them (build/default/bin). With --before the same runs are made with a second set of
programs, alternately, and the ratios after/before are printed; both must write the same
download files byte for byte. Wall time, CPU time of the process and all its threads, and the
pages first touched (minor faults) are medians over the runs. The programs run in this
environment less the heap settings (GLIBC_TUNABLES, the malloc ones, LADDER_HEAP_RESERVE), as
a user starts them. Targets of the batch compile: at most 30,000 minor faults (with the
kernel's huge pages in "madvise" mode), and with --before a CPU ratio of at most 1.10.
"""

import argparse
import filecmp
import json
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

DATA_ITEMS = ["config.ini", "ZelInstructionAddr.xml", "C_Lib", "macro"]
PROJECTS = ["drawn", "compiled"]
# The heap settings of the shell that runs a benchmark: each program runs as a user starts it.
CLEARED = ("GLIBC_TUNABLES", "LADDER_HEAP_RESERVE", "MALLOC_TOP_PAD_", "MALLOC_TRIM_THRESHOLD_",
           "MALLOC_MMAP_THRESHOLD_", "MALLOC_ARENA_MAX", "MALLOC_PERTURB_")


def user_environment():
    """This environment less the heap settings (CLEARED)."""
    return {k: v for k, v in os.environ.items() if k not in CLEARED}


def data_root(bin_dir, root):
    """A data root as run-example.sh makes it: what is delivered beside the program."""
    for sub in ["ladder", "compile", "macro/bin", "macro/temp"]:
        os.makedirs(os.path.join(root, sub), exist_ok=True)
    for item in DATA_ITEMS:
        src = os.path.join(bin_dir, item)
        dst = os.path.join(root, item)
        if os.path.isdir(src):
            shutil.copytree(src, dst, dirs_exist_ok=True)
        elif os.path.exists(src):
            shutil.copy(src, dst)
    return root


def child_usage():
    u = resource.getrusage(resource.RUSAGE_CHILDREN)
    return u.ru_utime + u.ru_stime, u.ru_minflt


def run_batch(bin_dir, root, project, model, saved):
    """One batch compile of a fresh copy of the project; wall s, CPU s, faults."""
    shutil.copy(saved, os.path.join(root, "ladder", project + ".bin"))
    shutil.rmtree(os.path.join(root, "compile"))
    os.makedirs(os.path.join(root, "compile"))
    env = user_environment()
    env.update(LADDER_DATA_ROOT=root, QT_QPA_PLATFORM="offscreen")
    cpu0, faults0 = child_usage()
    start = time.monotonic()
    done = subprocess.run([os.path.join(bin_dir, "ladderide"), "1", "0", project, model],
                          env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE)
    wall = time.monotonic() - start
    cpu1, faults1 = child_usage()
    if done.returncode != 1 or b"ZEL4" not in done.stdout:
        sys.exit("batch compile of %s with %s failed (exit %d): %s" % (
            project, bin_dir, done.returncode, done.stderr.decode(errors="replace")[-400:]))
    return wall, cpu1 - cpu0, faults1 - faults0


def in_process(bin_dir):
    """The compile in a fresh process of bench_ladder_compile: first and warm, ms and faults."""
    exe = os.path.join(bin_dir, "bench_ladder_compile")
    if not os.path.exists(exe):
        return None
    done = subprocess.run([exe, "--benchmark_filter=BM_CompileProject/", "--benchmark_format=json"],
                          env=dict(os.environ, QT_QPA_PLATFORM="offscreen"),
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True)
    out = {}
    for b in json.loads(done.stdout)["benchmarks"]:
        key = "first" if b["name"].endswith("iterations:1") else "warm"
        out[key + " wall"] = b["real_time"] / 1000
        out[key + " cpu"] = b["cpu_time"] / 1000
        if "faults" in b:
            out[key + " faults"] = b["faults"]
    return out


def median(values):
    return statistics.median(values) if values else float("nan")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bin_dir")
    parser.add_argument("--before", help="the programs to compare against")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--model", default="HMK102")
    args = parser.parse_args()
    sets = [("after", os.path.abspath(args.bin_dir))]
    if args.before:
        sets.insert(0, ("before", os.path.abspath(args.before)))

    work = tempfile.mkdtemp(prefix="bench_batch_compile.")
    try:
        saved = {}
        maker = os.path.join(sets[-1][1], "make_large_project")
        for project in PROJECTS:
            root = data_root(sets[-1][1], os.path.join(work, "make"))
            extra = ["compiled"] if project == "compiled" else []
            subprocess.run([maker, root, project] + extra, check=True, stdout=subprocess.DEVNULL,
                           env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
            saved[project] = os.path.join(work, project + ".bin")
            shutil.move(os.path.join(root, "ladder", project + ".bin"), saved[project])
        roots = {label: data_root(path, os.path.join(work, label)) for label, path in sets}

        batch = {(label, p): [] for label, _ in sets for p in PROJECTS}
        proc = {label: [] for label, _ in sets}
        same_files = True
        load = os.getloadavg()[0]
        for _ in range(args.runs):
            for label, path in sets:
                for project in PROJECTS:
                    batch[(label, project)].append(
                        run_batch(path, roots[label], project, args.model, saved[project]))
                    if label == "after" and len(sets) == 2:
                        a = os.path.join(roots["before"], "compile")
                        b = os.path.join(roots["after"], "compile")
                        names = sorted(os.listdir(b))
                        match, _, _ = filecmp.cmpfiles(a, b, names, shallow=False)
                        same_files = same_files and len(match) == len(names) == len(os.listdir(a))
                figures = in_process(path)
                if figures:
                    proc[label].append(figures)
        load = (load + os.getloadavg()[0]) / 2

        print("Batch compile of 59 programs x 1000 networks (ladderide 1 0), medians of %d runs, "
              "load average about %.1f on %d processors" % (args.runs, load, os.cpu_count()))
        print("%-8s %-9s %9s %9s %9s" % ("", "project", "wall s", "CPU s", "faults"))
        for (label, project), runs in batch.items():
            print("%-8s %-9s %9.2f %9.2f %9.0f" % (label, project, median([r[0] for r in runs]),
                                                  median([r[1] for r in runs]),
                                                  median([r[2] for r in runs])))
        if len(sets) == 2:
            for project in PROJECTS:
                b, a = batch[("before", project)], batch[("after", project)]
                print("ratio after/before, %-9s wall %.2f  CPU %.2f  faults %.2f" % (
                    project, median([r[0] for r in a]) / median([r[0] for r in b]),
                    median([r[1] for r in a]) / median([r[1] for r in b]),
                    median([r[2] for r in a]) / median([r[2] for r in b])))
            print("download files byte for byte the same: %s" % ("yes" if same_files else "NO"))
        print("target: faults at most 30000%s" % (", CPU ratio at most 1.10" if len(sets) == 2 else ""))
        if any(proc.values()):
            print("\nThe compile in process (bench_ladder_compile BM_CompileProject, the project "
                  "as drawn), medians; target: first compile under 1 s")
            keys = ["first wall", "first cpu", "first faults", "warm wall", "warm cpu"]
            print("%-8s" % "" + "".join("%13s" % k for k in keys))
            for label, runs in proc.items():
                if runs:
                    print("%-8s" % label + "".join(
                        "%13.3f" % median([r[k] for r in runs if k in r]) for k in keys))
            if len(sets) == 2 and all(proc.values()):
                for k in ["first cpu", "warm cpu"]:
                    print("ratio after/before, %s %.2f" % (
                        k, median([r[k] for r in proc["after"]]) /
                        median([r[k] for r in proc["before"]])))
        return 0 if same_files else 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
