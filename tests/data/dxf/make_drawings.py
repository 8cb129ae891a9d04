#!/usr/bin/python3
"""Writes the DXF drawings of the DXF import tests with ezdxf, and geometry.json: for every
drawing that reads, the lines, arcs, circles and splines in the order the file holds them
(block definitions first), with the end points, knots, weights and control points ezdxf
computes, and the knots scaled so that the last is 1000 as f32 values.

    /usr/bin/python3 make_drawings.py                 # rewrites the fixtures beside this script
    /usr/bin/python3 make_drawings.py --big N FILE    # a drawing of N entities (benchmarks)

Run with Debian's python3 (python3-ezdxf 0.18)."""

import json
import math
import os
import random
import struct
import sys

import ezdxf

HERE = os.path.dirname(os.path.abspath(__file__))

# Fixed time stamps and GUIDs, so that writing the fixtures again changes nothing.
ezdxf.options.write_fixed_meta_data_for_testing = True


def f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def scaled_knots(knots):
    """Knots as f32, scaled so that the last is 1000 (unchanged when it is 1000 already)."""
    last = f32(knots[-1])
    if last == 1000.0:
        return [f32(k) for k in knots]
    return [f32(f32(f32(k) / last) * 1000.0) for k in knots]


def new_doc():
    return ezdxf.new("R2010")


# ---- drawings that read


def entities_drawing():
    """Every kind the reader takes, and kinds it leaves."""
    doc = new_doc()
    msp = doc.modelspace()
    peg = doc.blocks.new("PEG")
    peg.add_line((-1.1, 0.3), (1.7, 0.3))
    peg.add_circle((0.25, 0.75), 0.5)
    msp.add_line((0.1, 0.2), (3.7, -1.3))
    msp.add_arc((5, 5), 2, 350, 30)  # across 0 degrees
    msp.add_arc((-3, 4), 1.5, 10, 250)  # over 180 degrees
    msp.add_arc((2.5, -7.25), 0.3, 135.5, 136.7)
    msp.add_circle((1, 2), 3)
    points = [(0, 0), (1, 2), (3, 2.5), (4, 0), (6, -1)]
    msp.add_open_spline(points, degree=3, knots=[0, 0, 0, 0, 500, 1000, 1000, 1000, 1000])
    msp.add_rational_spline(points[:4], [1, 2, 3, 1], degree=3,
                            knots=[0, 0, 0, 0, 1, 1, 1, 1])
    msp.add_rational_spline(points, [1, 0.5, 2, 1.25, 1], degree=2,
                            knots=[0, 0, 0, 0.7, 1.9, 2.5, 2.5, 2.5])
    # Left alone by the reader.
    msp.add_lwpolyline([(0, 0), (5, 5), (10, 0)])
    msp.add_polyline2d([(1, 1), (2, 3), (4, 1)])
    msp.add_ellipse((0, 0), major_axis=(4, 0), ratio=0.5)
    msp.add_text("齿轮 gear")
    msp.add_blockref("PEG", (20, 20))
    return doc


def square_drawing():
    """A square whose third side is drawn the other way round."""
    doc = new_doc()
    msp = doc.modelspace()
    msp.add_line((5, 5), (15, 5))
    msp.add_line((15, 5), (15, 15))
    msp.add_line((5, 15), (15, 15))
    msp.add_line((5, 15), (5, 5))
    return doc


def slot_drawing():
    """A slot of two lines and two half circles, shuffled and partly reversed."""
    doc = new_doc()
    msp = doc.modelspace()
    msp.add_line((10, 15), (30, 15))
    msp.add_arc((10, 10), 5, 90, 270)
    msp.add_line((30, 5), (10, 5))
    msp.add_arc((30, 10), 5, 270, 90)
    return doc


def gap_drawing():
    """Lines with a gap, one within the tolerance, a short one, and two far away."""
    doc = new_doc()
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0))
    msp.add_line((50, 50), (50.03, 50))  # shorter than the tolerance: dropped
    msp.add_line((20, 0), (10.5, 0))
    msp.add_line((20.03, 0), (30, 0))
    msp.add_line((600, 0), (590, 0))
    msp.add_line((300, 0), (310, 0))
    return doc


def circle_drawing():
    """A line ending on a circle's point at angle 0, and a circle too small to keep."""
    doc = new_doc()
    msp = doc.modelspace()
    msp.add_line((80, 20), (60, 20))
    msp.add_circle((50, 20), 10)
    msp.add_circle((70, 70), 0.02)
    return doc


def spline_chain_drawing():
    """Three splines end to end; the second is drawn the other way round."""
    doc = new_doc()
    msp = doc.modelspace()
    msp.add_open_spline([(0, 0), (5, 10), (10, -10), (15, 0)], degree=3,
                        knots=[0, 0, 0, 0, 1, 1, 1, 1])
    msp.add_rational_spline([(30, 0), (25, -5), (22, 6), (20, 5), (15, 0)],
                            [1, 2, 1, 0.5, 1], degree=3,
                            knots=[0, 0, 0, 0, 1, 2.5, 2.5, 2.5, 2.5])
    msp.add_open_spline([(30, 0.04), (35, 8), (40, 0)], degree=2,
                        knots=[0, 0, 0, 1000, 1000, 1000])
    return doc


def long_line_drawing():
    """The square with a text longer than a line dxflib can take."""
    doc = square_drawing()
    doc.modelspace().add_text("x" * 3000)
    return doc


def empty_drawing():
    return new_doc()


READABLE = {
    "entities.dxf": entities_drawing,
    "square.dxf": square_drawing,
    "slot.dxf": slot_drawing,
    "gap.dxf": gap_drawing,
    "circle.dxf": circle_drawing,
    "spline_chain.dxf": spline_chain_drawing,
    "long_line.dxf": long_line_drawing,
    "empty.dxf": empty_drawing,
}

# Drawings the path checker traces.
PATHS = ["square.dxf", "slot.dxf", "gap.dxf", "circle.dxf", "spline_chain.dxf", "entities.dxf"]


# ---- geometry as ezdxf computes it


def xy(v):
    return [v[0], v[1]]


def entity_geometry(e):
    kind = e.dxftype()
    if kind == "LINE":
        return {"kind": 0, "start": xy(e.dxf.start), "end": xy(e.dxf.end)}
    if kind == "ARC":
        return {"kind": 1, "start": xy(e.start_point), "end": xy(e.end_point),
                "centre": xy(e.dxf.center)}
    if kind == "CIRCLE":
        p = list(e.vertices([0.0]))[0]
        return {"kind": 2, "start": xy(p), "end": xy(p), "centre": xy(e.dxf.center)}
    if kind == "SPLINE":
        points = [xy(p) for p in e.control_points]
        knots = list(e.knots)
        return {"kind": 3, "start": points[0], "end": points[-1], "degree": e.dxf.degree,
                "knotCount": e.dxf.n_knots, "controlCount": e.dxf.n_control_points,
                "knots": knots, "scaledKnots": scaled_knots(knots),
                "weights": list(e.weights), "controlPoints": points}
    return None


def drawing_geometry(doc):
    """The taken entities in file order: block definitions, then the model space."""
    spaces = [b for b in doc.blocks if not b.is_any_layout] + [doc.modelspace()]
    out = []
    for space in spaces:
        for e in space:
            g = entity_geometry(e)
            if g is not None:
                out.append(g)
    return out


# ---- drawings that fail


def write_failing(texts):
    with open(os.path.join(HERE, "notes.dxf"), "w", encoding="utf-8") as f:
        f.write("Drawing notes\nThis is not a drawing.\n0\nSECTION\n")
    entities = texts["entities.dxf"]
    # Cut inside the entities, after the line and the arcs.
    cut = entities.index("AcDbCircle", entities.index("ENTITIES"))
    with open(os.path.join(HERE, "truncated.dxf"), "w", encoding="utf-8", newline="") as f:
        f.write(entities[:cut])
    entities_drawing().saveas(os.path.join(HERE, "binary.dxf"), fmt="bin")
    chain = texts["spline_chain.dxf"]
    for name, code in (("huge_knots.dxf", " 72\n"), ("huge_points.dxf", " 73\n")):
        at = chain.index(code, chain.index("AcDbSpline")) + len(code)
        end = chain.index("\n", at)
        with open(os.path.join(HERE, name), "w", newline="") as f:
            f.write(chain[:at] + "2000000000" + chain[end:])
    doc = new_doc()
    doc.modelspace().add_lwpolyline([(0, 0), (5, 5), (10, 0)])
    text = doc_text(doc)
    at = text.index(" 90\n", text.index("LWPOLYLINE")) + 4
    end = text.index("\n", at)
    with open(os.path.join(HERE, "huge_vertices.dxf"), "w", newline="") as f:
        f.write(text[:at] + "2000000000" + text[end:])


def doc_text(doc):
    import io
    stream = io.StringIO()
    doc.write(stream)
    return stream.getvalue()


def write_fixtures():
    geometry = {}
    texts = {}
    for name, build in READABLE.items():
        doc = build()
        text = doc_text(doc)
        texts[name] = text
        with open(os.path.join(HERE, name), "w", encoding="utf-8", newline="") as f:
            f.write(text)
        geometry[name] = drawing_geometry(ezdxf.readfile(os.path.join(HERE, name)))
    # Windows line ends, as many CAD programs write them.
    with open(os.path.join(HERE, "square_crlf.dxf"), "w", encoding="utf-8", newline="") as f:
        f.write(texts["square.dxf"].replace("\n", "\r\n"))
    geometry["square_crlf.dxf"] = geometry["square.dxf"]
    write_failing(texts)
    with open(os.path.join(HERE, "geometry.json"), "w") as f:
        json.dump({"drawings": geometry, "paths": PATHS}, f, indent=1, sort_keys=True)
        f.write("\n")


# ---- large drawings for the benchmarks


def big_drawing(count, seed=50):
    """count entities: slots, squares, circles and splines on a grid, in shuffled order and
    partly reversed, so the path builder has to search."""
    rnd = random.Random(seed)
    shapes = []
    cell = 30.0
    side = max(1, int(math.sqrt(count / 4)) + 1)
    i = 0
    while sum(len(s) for s in shapes) < count:
        x, y = (i % side) * cell, (i // side) * cell
        kind = i % 4
        if kind == 0:  # slot
            shapes.append([("line", (x + 5, y + 15), (x + 20, y + 15)),
                           ("arc", (x + 20, y + 10), 5, 270, 90),
                           ("line", (x + 20, y + 5), (x + 5, y + 5)),
                           ("arc", (x + 5, y + 10), 5, 90, 270)])
        elif kind == 1:  # square
            c = [(x + 2, y + 2), (x + 22, y + 2), (x + 22, y + 22), (x + 2, y + 22)]
            shapes.append([("line", c[k], c[(k + 1) % 4]) for k in range(4)])
        elif kind == 2:  # circle and a line to it
            shapes.append([("circle", (x + 12, y + 12), 8), ("line", (x + 20, y + 12), (x + 26, y + 12))])
        else:  # spline and its closing line
            shapes.append([("spline", [(x, y), (x + 8, y + 20), (x + 16, y - 4), (x + 24, y + 8)]),
                           ("line", (x + 24, y + 8), (x, y))])
        i += 1
    entities = [e for s in shapes for e in s][:count]
    rnd.shuffle(entities)
    doc = new_doc()
    msp = doc.modelspace()
    for e in entities:
        flip = rnd.random() < 0.5
        if e[0] == "line":
            a, b = (e[2], e[1]) if flip else (e[1], e[2])
            msp.add_line(a, b)
        elif e[0] == "arc":
            msp.add_arc(e[1], e[2], e[3], e[4])
        elif e[0] == "circle":
            msp.add_circle(e[1], e[2])
        else:
            points = list(reversed(e[1])) if flip else e[1]
            msp.add_open_spline(points, degree=3)
    return doc


def main(argv):
    # ezdxf writes some objects in set order, which follows the string hash seed.
    if os.environ.get("PYTHONHASHSEED") != "0":
        os.execve(sys.executable, [sys.executable] + argv, dict(os.environ, PYTHONHASHSEED="0"))
    if len(argv) == 4 and argv[1] == "--big":
        big_drawing(int(argv[2])).saveas(argv[3])
        return 0
    if len(argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    write_fixtures()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
