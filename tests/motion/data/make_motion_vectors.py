#!/usr/bin/env python3
"""Writes the expected stream forms of the motion-table records used by tst_motiontablestreams.

Independent of the C++ writers: it follows the record layouts field by field (little-endian;
i8/u8 1 byte, i16/u16 2, i32 4, f32 IEEE single precision; an operand in its compact form is the
low 16 bits of its kind then its number; a short-form coordinate is the number alone). Record
lengths are measured from the bytes encoded here, except where the layout states a constant
(plane systems) or a length taken from the full form (integer classes).

Kinds: X 0, K 16, Y 10000, M 30000, D 40000. The tables and their values are those built by
the fixture functions of tst_motiontablestreams.cpp.

Output: motion_vectors.txt, one line per record: <name> <hex>.
Run: /usr/bin/python3 make_motion_vectors.py   (writes next to this script)
"""
import os
import struct

X, K, Y, M, D = 0, 16, 10000, 30000, 40000


def i8(v): return struct.pack('<b', v)
def u8(v): return struct.pack('<B', v)
def i16(v): return struct.pack('<h', v)
def u16(v): return struct.pack('<H', v)
def i32(v): return struct.pack('<i', v)
def f32(v): return struct.pack('<f', v)


def fbits(v):
    """Number field of a float K constant: the single-precision bit pattern."""
    return struct.unpack('<i', struct.pack('<f', v))[0]


def op(kind, number):
    return u16(kind & 0xFFFF) + i32(number)


def head(type_code, table_id, body, length):
    """length: None (no length field), 'measured' or an integer stated by the layout."""
    rest = i16(type_code) + i32(table_id) + body
    if length is None:
        return rest
    if length == 'measured':
        length = 4 + len(rest)
    return i32(length) + rest


# ---- TBL (221) --------------------------------------------------------------------------

def tbl(table_id, start, pulse, direction, mode, segments, with_length=True):
    body = op(*start) + op(*pulse) + op(*direction) + i16(mode) + i32(len(segments))
    for s in segments:
        body += (i32(s['freq']) + i32(s['count']) + i16(s['wait']) + op(*s['cond'])
                 + op(*s['end']) + i16(s['jump']))
    return head(221, table_id, body, 'measured' if with_length else None)


DEFAULT_TBL_SEGMENT = dict(freq=0, count=0, wait=0, cond=(M, 0), end=(M, 1), jump=1)
FILLED_TBL_SEGMENTS = [
    dict(freq=1000, count=-5, wait=1, cond=(D, 20), end=(M, 3), jump=2),
    dict(freq=-1, count=70000, wait=2, cond=(K, 0), end=(M, 4), jump=1),
]

# ---- segments ---------------------------------------------------------------------------

def coordinate(operand, full):
    return op(*operand) if full else i32(operand[1])


def segment(s, full):
    out = i8(s['kind'])
    if s['kind'] == -1:
        return out
    out += coordinate(s['endX'], full) + coordinate(s['endY'], full) + u8(s['pointType'])
    if s['kind'] == 1:
        out += u8(s['arcType'])
        if s['arcType'] == 0:
            out += coordinate(s['radius'], full) + u8(s['clockwise']) + u8(s['major'])
        elif s['arcType'] == 1:
            out += coordinate(s['midX'], full) + coordinate(s['midY'], full)
    return out + op(*s['speed']) + op(*s['acTime']) + op(*s['deTime'])


END = dict(kind=-1)


def line(endX, endY, pointType, speed, acTime, deTime):
    return dict(kind=0, endX=endX, endY=endY, pointType=pointType, speed=speed,
                acTime=acTime, deTime=deTime)


def arc0(endX, endY, pointType, radius, clockwise, major, speed, acTime, deTime):
    return dict(kind=1, endX=endX, endY=endY, pointType=pointType, arcType=0, radius=radius,
                clockwise=clockwise, major=major, speed=speed, acTime=acTime, deTime=deTime)


def arc1(endX, endY, pointType, midX, midY, speed, acTime, deTime):
    return dict(kind=1, endX=endX, endY=endY, pointType=pointType, arcType=1, midX=midX,
                midY=midY, speed=speed, acTime=acTime, deTime=deTime)


def fk(v):
    return (K, fbits(v))


def segments_bytes(segments, full):
    return b''.join(segment(s, full) for s in segments)


# ---- polyline (222, 230) ----------------------------------------------------------------

def polyline(type_code, table_id, plane, unit, start, mapping, segments, full,
             with_length=True, length_in_full_form=False):
    body = (u8(plane) + u8(unit) + op(*start) + u8(mapping) + i32(len(segments))
            + segments_bytes(segments, full))
    if not with_length:
        return head(type_code, table_id, body, None)
    if length_in_full_form:
        return head(type_code, table_id, body, 23 + len(segments_bytes(segments, True)))
    return head(type_code, table_id, body, 'measured')


POLY_MIXED = [
    line(fk(10.5), (D, 200), 1, fk(100.0), (K, 50), (D, 7)),
    arc1(fk(1.0), fk(-2.5), 0, fk(3.25), (D, 300), (D, 8), (K, 0), (K, 20)),
    END,
]
POLY_ARC0 = [arc0(fk(5.0), fk(0.0), 0, fk(2.5), 1, 1, fk(10.0), (K, 5), (K, 6)), END]
POLYI_LINE = [line((K, 1000), (K, -2000), 1, (K, 300), (K, 10), (K, 10)), END]

# ---- line and circle (224, 225, 231, 232) -----------------------------------------------

def interpolation(type_code, table_id, plane, unit, segments, full, length_in_full_form=False):
    body = u8(plane) + u8(unit) + i32(len(segments)) + segments_bytes(segments, full)
    if length_in_full_form:
        return head(type_code, table_id, body, 16 + len(segments_bytes(segments, True)))
    return head(type_code, table_id, body, 'measured')


LINE_F = [line(fk(12.5), fk(-3.0), 0, fk(50.0), (K, 100), (K, 100)), END]
LINE_I = [line((K, 100), (K, 200), 1, (K, 1000), (K, 10), (K, 20)), END]
LINE_DEFAULT = [line((K, 0), (K, 0), 0, (K, 0), (K, 0), (K, 0))]
CIRCLE_ARC0 = [arc0(fk(10.0), fk(10.0), 1, fk(10.0), 0, 1, fk(20.0), (K, 0), (K, 0)), END]
CIRCLE_ARC1 = [arc1(fk(0.0), fk(20.0), 0, fk(10.0), fk(10.0), (D, 500), (D, 501), (D, 502)), END]
CIRCLEI_ARC1 = [arc1((K, 0), (K, 2000), 0, (K, 1000), (K, 1000), (K, 100), (K, 1), (K, 2)), END]

# ---- plane system (223) -----------------------------------------------------------------

def axis(a, full):
    out = op(*a['pulse']) + op(*a['dir'])
    for name in ('equivalent', 'limitPositive', 'limitReverse', 'gap'):
        out += op(*a[name]) if full else i32(a[name][1])
    return out


def plane_system(p, full, length):
    body = (u8(p['plane']) + u8(p['isUse']) + u8(p['unit']) + axis(p['x'], full)
            + axis(p['y'], full) + u8(p['deal']) + i16(p['reserved']))
    if full:
        body += u8(p['hmi']) + op(*p['showAddr'])
    return head(223, p['id'], body, length)


def default_axis(pulse, direction):
    return dict(pulse=(Y, pulse), dir=(Y, direction), equivalent=(K, 0), limitPositive=(K, 0),
                limitReverse=(K, 0), gap=(K, 0))


PLANE3 = dict(id=1203000017, plane=3, isUse=0, unit=0, deal=0, reserved=0, hmi=0,
              showAddr=(D, 0), x=default_axis(4, 14), y=default_axis(5, 15))
PLANE_FILLED = dict(
    id=1202123456, plane=2, isUse=1, unit=1, deal=1, reserved=-2, hmi=1, showAddr=(D, 8000),
    x=dict(pulse=(D, 10), dir=(Y, 3), equivalent=fk(0.01), limitPositive=(D, 20),
           limitReverse=(K, -500), gap=(K, 3)),
    y=dict(pulse=(Y, 2), dir=(Y, 4), equivalent=(D, 30), limitPositive=(K, 1000),
           limitReverse=(K, -1000), gap=(D, 31)))

# ---- cam (228) --------------------------------------------------------------------------

def cam(table_id, counter, amount, max_aim, map_mode, map_addr, rows):
    body = (i32(counter) + i32(amount) + op(*max_aim) + u8(map_mode) + op(*map_addr)
            + i32(len(rows)))
    for aim, addr, operation in rows:
        body += i32(aim) + op(*addr) + u8(operation)
    return head(228, table_id, body, 'measured')


CAM_ROWS = [(1, (Y, 0), 0), (500, (M, 10), 1), (-3, (Y, 15), 0)]

# ---- return to origin (241) -------------------------------------------------------------

def zrnr(table_id, signals, polar, direction):
    body = b''.join(op(*s) for s in signals) + b''.join(u8(p) for p in polar) + u8(direction)
    return head(241, table_id, body, 'measured')


# ---- key points (243) -------------------------------------------------------------------

def keypf(table_id, plane, speed, acc, dec, rows):
    body = u8(plane) + op(*speed) + op(*acc) + op(*dec) + i32(len(rows))
    for x, y, wait, wait_op, jump, end in rows:
        body += f32(x) + f32(y) + u16(wait) + op(*wait_op) + op(*end) + u16(jump)
    return head(243, table_id, body, 'measured')


KEYPF_ROWS = [
    (10.0, 0.0, 0, (M, 0), 1, (M, 1)),
    (20.5, -4.25, 1, (D, 7), 3, (M, 2)),
    (0.0, 100.0, 2, (K, 0), 2, (M, 100)),
]


def vectors():
    v = {}
    v['tbl_default'] = tbl(0x11223344, (D, 0), (Y, 0), (Y, 5), 0, [DEFAULT_TBL_SEGMENT])
    v['tbl_default_nolength'] = tbl(0x11223344, (D, 0), (Y, 0), (Y, 5), 0,
                                    [DEFAULT_TBL_SEGMENT], with_length=False)
    v['tbl_empty'] = tbl(7, (D, 0), (Y, 0), (Y, 5), 0, [])
    v['tbl_filled'] = tbl(0x0A0B0C0D, (D, 100), (Y, 1), (M, 10), 1, FILLED_TBL_SEGMENTS)

    v['poly_new'] = polyline(222, 0x01020304, 1, 0, (D, 0), 0, [], True)
    v['poly_new_closed'] = polyline(222, 0x01020304, 1, 0, (D, 0), 0, [END], True)
    for name, full, with_length in (('full', True, True), ('short', False, True),
                                    ('nolength', False, False)):
        v['poly_mixed_' + name] = polyline(222, 123456789, 3, 0, (D, 100), 1, POLY_MIXED, full,
                                           with_length)
    v['poly_arc0_full'] = polyline(222, 42, 2, 0, (D, 0), 0, POLY_ARC0, True)
    v['poly_arc0_short'] = polyline(222, 42, 2, 0, (D, 0), 0, POLY_ARC0, False)
    v['polyi_line_full'] = polyline(230, 555, 1, 1, (D, 0), 0, POLYI_LINE, True,
                                    length_in_full_form=True)
    v['polyi_line_short'] = polyline(230, 555, 1, 1, (D, 0), 0, POLYI_LINE, False,
                                     length_in_full_form=True)

    v['line_f_full'] = interpolation(224, 1001, 2, 0, LINE_F, True)
    v['line_f_short'] = interpolation(224, 1001, 2, 0, LINE_F, False)
    v['line_f_nolength'] = v['line_f_short'][4:]
    v['line_i_full'] = interpolation(231, 1002, 1, 1, LINE_I, True, length_in_full_form=True)
    v['line_i_short'] = interpolation(231, 1002, 1, 1, LINE_I, False, length_in_full_form=True)
    v['line_default'] = interpolation(224, 1003, 1, 0, LINE_DEFAULT, True)
    v['line_default_closed'] = interpolation(224, 1003, 1, 0, LINE_DEFAULT + [END], True)
    v['circle_arc0_full'] = interpolation(225, 2001, 1, 0, CIRCLE_ARC0, True)
    v['circle_arc0_short'] = interpolation(225, 2001, 1, 0, CIRCLE_ARC0, False)
    v['circle_arc1_full'] = interpolation(225, 2002, 1, 0, CIRCLE_ARC1, True)
    v['circle_arc1_short'] = interpolation(225, 2002, 1, 0, CIRCLE_ARC1, False)
    v['circlei_arc1_full'] = interpolation(232, 2003, 4, 1, CIRCLEI_ARC1, True,
                                           length_in_full_form=True)
    v['circlei_arc1_short'] = interpolation(232, 2003, 4, 1, CIRCLEI_ARC1, False,
                                            length_in_full_form=True)

    v['plane3_project'] = plane_system(PLANE3, True, 88)
    v['plane3_transfer_full'] = plane_system(PLANE3, True, 95)
    v['plane3_transfer_short'] = plane_system(PLANE3, False, 88)
    v['plane3_nolength'] = plane_system(PLANE3, False, None)
    v['plane_filled_project'] = plane_system(PLANE_FILLED, True, 88)
    v['plane_filled_short'] = plane_system(PLANE_FILLED, False, 88)

    v['cam_default'] = cam(3001, 235, 0, (K, 10), 0, (D, 0), [])
    v['cam_rows'] = cam(3002, 240, 100, (D, 50), 1, (D, 600), CAM_ROWS)
    v['cam_rows_nolength'] = v['cam_rows'][4:]

    v['zrnr_default'] = zrnr(4001, [(X, 0), (X, 1), (X, 2), (X, 3)], [0, 0, 0, 0], 0)
    v['zrnr_filled'] = zrnr(4002, [(M, 100), (X, 5), (D, 7), (X, 7)], [1, 0, 1, 1], 1)
    v['zrnr_filled_nolength'] = v['zrnr_filled'][4:]

    v['keypf_empty'] = keypf(5001, 1, (K, 0), (K, 0), (K, 0), [])
    v['keypf_rows'] = keypf(5002, 2, fk(1.5), (K, 100), (D, 5), KEYPF_ROWS)
    v['keypf_dspeed'] = keypf(5003, 5, (D, 100), (K, 0), (K, 0), [])
    v['keypf_rows_nolength'] = v['keypf_rows'][4:]
    return v


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'motion_vectors.txt')
    with open(out, 'w') as f:
        for name, data in vectors().items():
            f.write('%s %s\n' % (name, data.hex()))


if __name__ == '__main__':
    main()
