#!/usr/bin/python3
"""Confirms with ezdxf that the path the IDE builds from a drawing traces the drawing.

    /usr/bin/python3 check_paths.py DUMP_TOOL [DRAWING ...]

DUMP_TOOL reads a drawing, builds its path and writes the entity list as a graphic record
holds it (little-endian). This script decodes that list on its own and checks, for each
drawing (default: the "paths" list of geometry.json):
  - the path starts with a joining line from the origin;
  - every path entity taken from the drawing, sampled along its direction of travel, lies on
    one entity of the drawing as ezdxf gives it, forward or reversed (arcs and circles against
    ezdxf's flattening, splines against ezdxf's B-spline, a reversed one at 1000 - t);
  - each entity starts within 0.05 of the end of the one before (the list form makes every
    start the previous end, so this compares the entity's own start on its source);
  - every drawing entity longer than 0.05 appears exactly once, shorter ones not at all."""

import json
import math
import os
import struct
import subprocess
import sys
import tempfile

import ezdxf
from ezdxf.math import BSpline, Vec3

HERE = os.path.dirname(os.path.abspath(__file__))
TOLERANCE = 0.05 + 1e-4  # the join tolerance, and a little for single precision
SAMPLES = 20


# ---- the entity list, decoded independently


def decode(data):
    pos = 0

    def take(fmt):
        nonlocal pos
        values = struct.unpack_from("<" + fmt, data, pos)
        pos += struct.calcsize("<" + fmt)
        return values

    (count,) = take("i")
    out = []
    for _ in range(count):
        kind, drawn = take("bb")
        e = {"kind": kind, "drawn": drawn}
        if kind == 3:
            e["degree"], e["knotCount"], e["controlCount"] = take("iii")
            (n,) = take("i")
            e["knots"] = list(take("%df" % n))
            (m,) = take("i")
            e["weights"] = list(take("%df" % m))
            (k,) = take("i")
            flat = take("%df" % (2 * k))
            e["points"] = [(flat[2 * i], flat[2 * i + 1]) for i in range(k)]
            e["end"] = e["points"][-1]
        else:
            e["end"] = take("ff")
            if kind in (1, 2):
                (e["clockwise"],) = take("b")
                e["centre"] = take("ff")
        out.append(e)
    if pos != len(data):
        raise ValueError("%d bytes left after the list" % (len(data) - pos))
    start = (0.0, 0.0)
    for e in out:
        e["start"] = start
        start = e["end"]
    return out


# ---- sampling


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def lerp(a, b, f):
    return (a[0] + f * (b[0] - a[0]), a[1] + f * (b[1] - a[1]))


def fractions():
    return [i / SAMPLES for i in range(SAMPLES + 1)]


class Polyline:
    """A flattened source curve, measured along its length."""

    def __init__(self, points):
        self.points = [(p[0], p[1]) for p in points]
        self.at = [0.0]
        for a, b in zip(self.points, self.points[1:]):
            self.at.append(self.at[-1] + dist(a, b))
        self.length = self.at[-1]

    def locate(self, p):
        """(distance from p to the polyline, position of the nearest point along it)."""
        best = (float("inf"), 0.0)
        for i, (a, b) in enumerate(zip(self.points, self.points[1:])):
            seg = dist(a, b)
            f = 0.0 if seg == 0 else max(0.0, min(1.0, (
                (p[0] - a[0]) * (b[0] - a[0]) + (p[1] - a[1]) * (b[1] - a[1])) / seg ** 2))
            d = dist(p, lerp(a, b, f))
            if d < best[0]:
                best = (d, self.at[i] + f * seg)
        return best


def path_samples(e):
    """Points along a path entity in its direction of travel, at even fractions."""
    if e["kind"] == 0:
        return [lerp(e["start"], e["end"], f) for f in fractions()]
    c = e["centre"]
    r = dist(c, e["end"])
    a0 = math.atan2(e["start"][1] - c[1], e["start"][0] - c[0])
    a1 = math.atan2(e["end"][1] - c[1], e["end"][0] - c[0])
    if e["kind"] == 2:
        sweep = 2 * math.pi  # a full turn from its start
    elif e["clockwise"]:
        sweep = -((a0 - a1) % (2 * math.pi))
    else:
        sweep = (a1 - a0) % (2 * math.pi)
    return [(c[0] + r * math.cos(a0 + f * sweep), c[1] + r * math.sin(a0 + f * sweep))
            for f in fractions()]


def on_curve(samples, curve, closed):
    """Whether samples lie on the flattened curve, forward or reversed along it."""
    located = [curve.locate(p) for p in samples]
    if any(d > TOLERANCE for d, _ in located):
        return False
    if closed:
        return True
    for direction in (1, -1):
        ok = True
        for f, (_, at) in zip(fractions(), located):
            want = f if direction == 1 else 1 - f
            if abs(at - want * curve.length) > 2 * TOLERANCE + 0.01 * curve.length / SAMPLES:
                ok = False
                break
        if ok:
            return True
    return False


def source_curve(src):
    kind = src.dxftype()
    if kind == "LINE":
        return Polyline([src.dxf.start, src.dxf.end])
    return Polyline(list(src.flattening(sagitta=1e-5)))


def spline_matches(e, src):
    """The path spline, evaluated with its own knots, weights and control points, equals the
    source spline at the same parameter (scaled to 1000) or, reversed, at 1000 - t."""
    own = BSpline([Vec3(x, y, 0) for x, y in e["points"]], order=e["degree"] + 1,
                  knots=e["knots"], weights=e["weights"] or None)
    tool = src.construction_tool()
    last = list(src.knots)[-1]
    lo, hi = e["knots"][e["degree"]], e["knots"][len(e["points"])]
    for direction in (1, -1):
        ok = True
        for f in fractions():
            t = lo + f * (hi - lo)
            u = (t if direction == 1 else 1000 - t) * last / 1000
            u = max(0.0, min(tool.max_t, u))
            p, q = own.point(t), tool.point(u)
            if dist(p, q) > 1e-3 * max(1.0, abs(q.x), abs(q.y)):
                ok = False
                break
        if ok:
            return True
    return False


def matches(e, src):
    kind = {"LINE": 0, "ARC": 1, "CIRCLE": 2, "SPLINE": 3}[src.dxftype()]
    if kind != e["kind"]:
        return False
    if kind == 3:
        return spline_matches(e, src) and dist(e["start"], e["points"][0]) <= TOLERANCE
    return on_curve(path_samples(e), source_curve(src), closed=(kind == 2))


def longer_than_tolerance(src):
    kind = src.dxftype()
    if kind == "LINE":
        return dist(src.dxf.start, src.dxf.end) > 0.05
    if kind in ("ARC", "CIRCLE"):
        return 2 * src.dxf.radius > 0.05
    return True


# ---- one drawing


def sources(path):
    doc = ezdxf.readfile(path)
    spaces = [b for b in doc.blocks if not b.is_any_layout] + [doc.modelspace()]
    return [e for s in spaces for e in s.query("LINE ARC CIRCLE SPLINE")]


def check(tool, drawing):
    errors = []
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "path.bin")
        run = subprocess.run([tool, drawing, out], capture_output=True, text=True)
        if run.returncode != 0:
            return ["the dump tool failed (%d): %s" % (run.returncode, run.stderr.strip())]
        with open(out, "rb") as f:
            path = decode(f.read())
    drawn = sources(drawing)
    if path and (path[0]["kind"] != 0 or path[0]["drawn"] != 0):
        errors.append("the path does not start with a joining line from the origin")
    used = [0] * len(drawn)
    for i, e in enumerate(path):
        if not e["drawn"]:
            if e["kind"] != 0:
                errors.append("entity %d: a joining entity that is not a line" % i)
            continue
        hit = next((k for k, src in enumerate(drawn) if matches(e, src)), None)
        if hit is None:
            errors.append("entity %d (kind %d, %s -> %s) lies on no drawing entity"
                          % (i, e["kind"], e["start"], e["end"]))
        else:
            used[hit] += 1
    for k, src in enumerate(drawn):
        want = 1 if longer_than_tolerance(src) else 0
        if used[k] != want:
            errors.append("%s #%d appears %d times, expected %d"
                          % (src.dxftype(), k, used[k], want))
    return errors


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    tool = argv[1]
    drawings = argv[2:]
    if not drawings:
        with open(os.path.join(HERE, "geometry.json")) as f:
            drawings = [os.path.join(HERE, n) for n in json.load(f)["paths"]]
    failed = False
    for drawing in drawings:
        errors = check(tool, drawing)
        name = os.path.basename(drawing)
        if errors:
            failed = True
            for e in errors:
                print("%s: %s" % (name, e))
        else:
            print("%s: the path traces the drawing" % name)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
