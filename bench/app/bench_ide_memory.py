#!/usr/bin/python3
"""The memory a host's IDE keeps through a working day: ladderide started as the host starts it
("ladderide 2 0 conveyor HMK102", driven over standard input), the largest generated project
(59 programs x 1000 networks, make_large_project) opened ("ZEL1"), then the example again, then
an idle wait; resident memory (VmRSS) is printed after the example alone, after large -> example
-> idle, and after three more such cycles. Also the private writable memory (what strict
overcommit, vm.overcommit_memory=2, charges the process), as it is and with the reserve off.
Then the same under the C library's debugging fill of blocks (perturb), set as the environment
variable MALLOC_PERTURB_ and as the tunable glibc.malloc.perturb: the heap is then the C
library's own (the user's setting), and the memory given back is not written first.

Targets (release build): at most 120 MB after large -> example -> idle, in every variant; the
cycles do not grow it.

Usage: bench_ide_memory.py BIN_DIR [--idle S] [--cycles N]
BIN_DIR holds ladderide, libaddrcheck.so, make_large_project, make_example_project and the data
files beside them (build/default/bin). Each variant (as the program is; LADDER_HEAP_RESERVE=off;
MALLOC_PERTURB_=165; GLIBC_TUNABLES=glibc.malloc.perturb=165) runs once in this environment less
GLIBC_TUNABLES and the malloc settings.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from bench_batch_compile import data_root, user_environment

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
VARIANTS = [("as it is", {}), ("reserve off", {"LADDER_HEAP_RESERVE": "off"}),
            ("perturb", {"MALLOC_PERTURB_": "165"}),
            ("perturb tunable", {"GLIBC_TUNABLES": "glibc.malloc.perturb=165"})]


def block(code, *fields):
    """A host command: code, then per field four decimal digits of length and the bytes."""
    out = code.encode()
    for f in fields:
        out += b"%04d" % len(f) + f
    return out


class Ide:
    def __init__(self, bin_dir, root, env):
        self.proc = subprocess.Popen(
            [os.path.join(bin_dir, "ladderide"), "2", "0", "conveyor", "HMK102"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            env=dict(env, LADDER_DATA_ROOT=root), cwd=root)
        self.out = bytearray()
        self.lock = threading.Lock()
        threading.Thread(target=self._drain, daemon=True).start()

    def _drain(self):
        while True:
            data = self.proc.stdout.read1(1 << 16)
            if not data:
                return
            with self.lock:
                self.out += data

    def send(self, data):
        self.proc.stdin.write(data)
        self.proc.stdin.flush()
        time.sleep(0.3)  # one command per read of the IDE

    def sync(self, timeout=600):
        """Waits until every command sent has run: the reply of "ZEL2" has come."""
        with self.lock:
            self.out.clear()
        self.send(b"ZEL2")
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            with self.lock:
                done = self.out.endswith(b"ZEL2")
                size = len(self.out)
            if done:
                time.sleep(0.5)
                with self.lock:
                    if len(self.out) == size:
                        return
            time.sleep(0.1)
        sys.exit("the IDE did not answer")

    def open(self, path):
        self.send(block("ZEL1", path.encode(), b"HMK102"))
        self.sync()

    def status(self, key):
        with open("/proc/%d/status" % self.proc.pid) as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1]) * 1024
        return 0

    def private_writable(self):
        total = 0
        with open("/proc/%d/maps" % self.proc.pid) as f:
            for line in f:
                fields = line.split()
                if fields[1] == "rw-p":
                    a, b = (int(x, 16) for x in fields[0].split("-"))
                    total += b - a
        return total

    def end(self):
        self.proc.terminate()
        self.proc.wait(120)


def mb(n):
    return n / (1 << 20)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bin_dir")
    parser.add_argument("--idle", type=float, default=30)
    parser.add_argument("--cycles", type=int, default=3)
    args = parser.parse_args()
    bin_dir = os.path.abspath(args.bin_dir)
    env = user_environment()
    env["QT_QPA_PLATFORM"] = "offscreen"
    work = tempfile.mkdtemp(prefix="bench_ide_memory.")
    try:
        root = data_root(bin_dir, os.path.join(work, "root"))
        subprocess.run([os.path.join(bin_dir, "make_large_project"), root, "large"], check=True,
                       stdout=subprocess.DEVNULL, env=env)
        subprocess.run([os.path.join(bin_dir, "make_example_project"),
                        os.path.join(SOURCE_DIR, "examples", "conveyor.ladder"), root, "conveyor"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        large = os.path.join(root, "ladder", "large.bin")
        example = os.path.join(root, "ladder", "conveyor.bin")
        print("ladderide memory, idle %.0f s after each step, load average about %.1f on %d "
              "processors" % (args.idle, os.getloadavg()[0], os.cpu_count()))
        print("%-16s %-34s %10s %10s %14s" % ("variant", "after", "VmRSS MB", "VmHWM MB",
                                                "priv. rw MB"))
        for label, extra in VARIANTS:
            ide = Ide(bin_dir, root, dict(env, **extra))
            try:
                def show(step):
                    time.sleep(args.idle)
                    print("%-16s %-34s %10.1f %10.1f %14.1f" % (
                        label, step, mb(ide.status("VmRSS")), mb(ide.status("VmHWM")),
                        mb(ide.private_writable())), flush=True)
                ide.sync()
                show("the example alone")
                ide.open(large)
                ide.open(example)
                show("large -> example")
                for _ in range(args.cycles):
                    ide.open(large)
                    ide.open(example)
                show("%d more cycles" % args.cycles)
            finally:
                ide.end()
        print("target: at most 120 MB after large -> example in every variant; the cycles do "
              "not grow it")
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
