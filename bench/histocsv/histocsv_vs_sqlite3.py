#!/usr/bin/python3
"""histocsv against the sqlite3 tool, each as a whole process, on one history table.

    /usr/bin/python3 bench/histocsv/histocsv_vs_sqlite3.py [BUILD_DIR] [--rows N] [--runs N]
                                                          [--codec UTF8|ANSI|UNICODE] [--typed]
                                                          [--readers N] [--runner PATH]

Builds a database of ROWS records (default 1,000,000) with the sqlite3 tool: the history table
as the runtime writes it (logtime and three varchar values), or with --typed one whose values
are stored as integers and reals. Then RUNS times (default 5), in turns: histocsv_run (the
program's form, Generate clicked, the program ending with the export) exporting it as history
data, and "sqlite3 -csv -header DB 'select * from TABLE;'" writing the same rows to a file.
For each process, measured by /usr/bin/time: wall time, CPU time of all its threads (user +
system) and peak resident memory. Prints every run, the medians and the ratios histocsv / sqlite3 of the medians and of
each pair (run on a shared machine, the paired ratios are the steadier figure). Last, histocsv_run
on a table of one record: the program's start-up alone (its form on Qt), and the peak memory of
the export above it."""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))


def create_database(path, rows, typed):
    if typed:
        table = "history"
        sql = ("create table history(logtime datetime, count integer, temp real, press real, state varchar);"
               "begin;"
               "insert into history select datetime('2020-01-01 00:00:00', '+'||value||' seconds'),"
               " value * 7, value * 0.37, round(value * 0.01, 2), 'run' from generate_series(1, %d);"
               "commit;" % rows)
    else:
        table = "history"
        sql = ("create table history(logtime datetime, temp__1 varchar, press varchar, state varchar);"
               "begin;"
               "insert into history select datetime('2020-01-01 00:00:00', '+'||value||' seconds'),"
               " printf('%%.2f', value * 0.01), value %% 977, '运行' from generate_series(1, %d);"
               "commit;" % rows)
    subprocess.run(["sqlite3", path], input=sql.encode(), check=True)
    return table


def measure(command, stdout=None):
    """Runs command under /usr/bin/time; returns (wall s, CPU s of all threads, peak RSS MiB).

    The figures of the process itself: getrusage of a child forked from this Python process
    would count the interpreter's own pages in the child's peak before its exec."""
    with tempfile.NamedTemporaryFile("r") as report:
        start = time.perf_counter()
        process = subprocess.run(["/usr/bin/time", "-o", report.name, "-f", "%U %S %M"] + command,
                                 stdout=stdout, stderr=subprocess.PIPE)
        wall = time.perf_counter() - start
        if process.returncode != 0:
            sys.exit("%s failed (%d): %s" % (command[0], process.returncode,
                                             process.stderr.decode(errors="replace")))
        user, system, peak = report.read().split()[-3:]
    return wall, float(user) + float(system), int(peak) / 1024.0


def lines_of(path):
    with open(path, "rb") as f:
        return sum(chunk.count(b"\n") for chunk in iter(lambda: f.read(1 << 20), b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default=os.path.join(SOURCE, "build", "default"))
    parser.add_argument("--rows", type=int, default=1000000)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--codec", default="UTF8", choices=["UTF8", "ANSI", "UNICODE"])
    parser.add_argument("--typed", action="store_true")
    parser.add_argument("--readers", type=int, help="connections histocsv reads the table over")
    parser.add_argument("--runner", help="another histocsv_run (an earlier build, say)")
    args = parser.parse_args()
    runner = args.runner or os.path.join(args.build, "bin", "histocsv_run")
    if not os.access(runner, os.X_OK):
        sys.exit("%s not found: build the target histocsv_run" % runner)
    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")

    with tempfile.TemporaryDirectory() as work:
        db = os.path.join(work, "his.db")
        table = create_database(db, args.rows, args.typed)
        out = "%s_%s.csv" % (db, table)
        cli_out = os.path.join(work, "cli.csv")
        figures = {"histocsv": [], "sqlite3": []}
        print("%d rows, %s values, codec %s; wall s, CPU s (all threads), peak MiB"
              % (args.rows, "typed" if args.typed else "text", args.codec))
        for run in range(args.runs):
            # Alternate which goes first, so neither always finds the file cache warmer.
            order = ["histocsv", "sqlite3"] if run % 2 == 0 else ["sqlite3", "histocsv"]
            for tool in order:
                if tool == "histocsv":
                    if os.path.exists(out):
                        os.remove(out)
                    readers = [str(args.readers)] if args.readers else []
                    figures[tool].append(measure([runner, db, "hisdata", args.codec] + readers))
                else:
                    with open(cli_out, "wb") as f:
                        figures[tool].append(measure(["sqlite3", "-csv", "-header", db,
                                                      "select * from %s;" % table], stdout=f))
            h, s = figures["histocsv"][-1], figures["sqlite3"][-1]
            print("run %d  histocsv %.3f %.3f %.1f   sqlite3 %.3f %.3f %.1f   ratios %.2f %.2f %.2f"
                  % (run + 1, h[0], h[1], h[2], s[0], s[1], s[2], h[0] / s[0], h[1] / s[1], h[2] / s[2]))
        if lines_of(out) != lines_of(cli_out):
            sys.exit("the two files hold different numbers of lines")

        # The program alone: the same table with one record.
        small = os.path.join(work, "small.db")
        create_database(small, 1, args.typed)
        alone = []
        for _ in range(3):
            if os.path.exists(small + "_%s.csv" % table):
                os.remove(small + "_%s.csv" % table)
            alone.append(measure([runner, small, "hisdata", args.codec]))

    names = ("wall", "CPU", "peak memory")
    medians = {tool: [statistics.median(run[i] for run in runs) for i in range(3)]
               for tool, runs in figures.items()}
    print("median   histocsv %.3f s %.3f s %.1f MiB   sqlite3 %.3f s %.3f s %.1f MiB"
          % tuple(medians["histocsv"] + medians["sqlite3"]))
    for i, name in enumerate(names):
        pairs = [h[i] / s[i] for h, s in zip(figures["histocsv"], figures["sqlite3"])]
        print("%-12s histocsv / sqlite3: %.2f (medians), paired %.2f..%.2f (median %.2f)"
              % (name, medians["histocsv"][i] / medians["sqlite3"][i], min(pairs), max(pairs),
                 statistics.median(pairs)))
    start = [statistics.median(run[i] for run in alone) for i in range(3)]
    print("start-up alone (one record): histocsv %.3f s %.3f s %.1f MiB; export's memory above it"
          " %.1f MiB, sqlite3's whole peak %.1f MiB" % (start[0], start[1], start[2],
                                                        medians["histocsv"][2] - start[2],
                                                        medians["sqlite3"][2]))


if __name__ == "__main__":
    main()
