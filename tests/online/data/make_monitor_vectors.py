#!/usr/bin/env python3
"""Writes the expected bytes and texts used by the online suites, independent of the C++ code.

Monitor-table section (little-endian): i32 table count; per table i32 row count and the name;
per row the operand text, i32 width, i32 display type. A string is a u32 byte length and its
UTF-16LE code units; a null string is the length 0xFFFFFFFF alone.

Value bytes of the PC-PLC link: a 16-bit word high byte first; a 32-bit value as its low word
then its high word, each high byte first (100000 is 86 A0 00 01).

Output: monitor_vectors.txt, one case a line, fields separated by tabs:
  section <name> <hex>
  write <display type> <text> <hex width 2 or 4, or REFUSED>         (monitor write dialog)
  canvas <data type> <operand width> <text> <hex, or REFUSED>        (canvas value dialog)
  show <display type> <value bytes hex> <text>                       (value text of a word)
Run: /usr/bin/python3 make_monitor_vectors.py   (writes next to this script)
"""
import os
import random
import struct


def i32(v): return struct.pack('<i', v)


def qstring(s):
    if s is None:
        return struct.pack('<I', 0xFFFFFFFF)
    data = s.encode('utf-16-le')
    return struct.pack('<I', len(data)) + data


def section(tables):
    out = i32(len(tables))
    for name, rows in tables:
        out += i32(len(rows)) + qstring(name)
        for text, width, dtype in rows:
            out += qstring(text) + i32(width) + i32(dtype)
    return out


SECTIONS = {
    'one_table': [('T', [('D100', 2, 0)])],
    'empty': [],
    'mixed': [
        ('监视变量表_1', [('X010', 1, 0), ('K2M0', 2, 1), ('D100.a', 1, 0), ('CV200', 4, 4),
                          ('M5', 1, 0), ('D7V2', 4, 5), ('Y177', 1, 0)]),
        ('', []),
        ('Pumps', [('TV3', 2, 2), ('AI31', 2, 0), ('Z7', 2, 1), ('S999', 1, 0)]),
    ],
    'fourteen': [('监视变量表_%d' % (i + 1), [('D%d' % i, 2, 0)]) for i in range(14)],
}


def word(v):
    return struct.pack('>H', v & 0xFFFF)


def long_bytes(v):
    be = struct.pack('>I', v & 0xFFFFFFFF)
    return be[2:4] + be[0:2]


def float_bits(text):
    return struct.unpack('>I', struct.pack('>f', float(text)))[0]


def float_bytes(text):
    """A single-precision float as value bytes; None when the text is no float of that range."""
    try:
        return long_bytes(float_bits(text))
    except (ValueError, OverflowError):
        return None


def bcd(v):
    return (v // 1000) * 4096 + (v // 100 % 10) * 256 + (v // 10 % 10) * 16 + v % 10


def parse_int(text):
    try:
        return int(text, 10)
    except ValueError:
        return None


def encode_write(dtype, text):
    """Monitor write dialog: display types 0..5."""
    if dtype == 5:
        return float_bytes(text)
    v = parse_int(text)
    if v is None:
        return None
    if dtype == 0 and 0 <= v <= 65535:
        return word(v)
    if dtype == 1 and -32768 <= v <= 32767:
        return word(v)
    if dtype == 2 and 0 <= v <= 9999:
        return word(bcd(v))
    if dtype == 3 and 0 <= v <= 0xFFFFFFFF:
        return long_bytes(v)
    if dtype == 4 and -2**31 <= v < 2**31:
        return long_bytes(v)
    return None


def encode_canvas(dtype, width, text):
    """Canvas value dialog: 0 16-bit signed, 1 16-bit unsigned, 2 32-bit signed,
    3 32-bit unsigned, 4 float."""
    if dtype == 4:
        return float_bytes(text)
    v = parse_int(text)
    if v is None:
        return None
    if dtype in (0, 1):
        lo, hi = (-32768, 32767) if dtype == 0 else (0, 65535)
        if not lo <= v <= hi:
            return None
        return word(v) + (b'\x00\x00' if width >= 4 else b'')
    if dtype == 2 and -2**31 <= v < 2**31:
        return long_bytes(v)
    if dtype == 3 and 0 <= v <= 0xFFFFFFFF:
        return long_bytes(v)
    return None


def show(dtype, data):
    """Value text of a word operand with these value bytes."""
    n = len(data)
    if n == 0:
        return '????'
    w = data[0] * 256 + data[1] if n >= 2 else None
    if n == 4:
        wide = (data[2] << 24) | (data[3] << 16) | (data[0] << 8) | data[1]
    elif n == 2:
        wide = w
    else:
        wide = 0
    if dtype == 0:
        return '????' if w is None else str(w)
    if dtype == 1:
        return '????' if w is None else str(w - 65536 if w >= 32768 else w)
    if dtype == 2:
        if w is None:
            return '????'
        h = '%x' % w
        return h if h.isdigit() else '????'
    if dtype == 3:
        return str(wide)
    if dtype == 4:
        if n == 4 and wide >= 2**31:
            return str(wide - 2**32)
        return str(wide)
    if dtype == 5:
        f = struct.unpack('>f', struct.pack('>I', wide))[0]
        return '%.7g' % f
    return '????'


def main():
    rng = random.Random(38)
    lines = []
    for name, tables in SECTIONS.items():
        lines.append('section\t%s\t%s' % (name, section(tables).hex()))

    write_texts = ['0', '1', '-1', '255', '256', '1234', '9999', '10000', '32767', '32768',
                   '-32768', '-32769', '65535', '65536', '70000', '100000', '131073',
                   '2147483647', '2147483648', '-2147483648', '-2147483649', '4294967295',
                   '4294967296', '-300', 'abc', '12a', '1.5', '-2.5', '0.1', '3.4e38', '1e39']
    write_texts += [str(rng.randrange(-2**31, 2**32)) for _ in range(12)]
    for dtype in range(6):
        for text in write_texts:
            enc = encode_write(dtype, text)
            lines.append('write\t%d\t%s\t%s' % (dtype, text, enc.hex() if enc else 'REFUSED'))
    for dtype in range(5):
        for width in (1, 2, 4):
            for text in write_texts:
                enc = encode_canvas(dtype, width, text)
                lines.append('canvas\t%d\t%d\t%s\t%s'
                             % (dtype, width, text, enc.hex() if enc else 'REFUSED'))

    samples = [b'', b'\x05', b'\x12\x34', b'\x00\x7b', b'\xff\xfe', b'\x80\x00', b'\x00\x00',
               b'\x09\x99', b'\x12\x34\x56', b'\x00\x01\x00\x02', b'\x00\x00\x3f\x80',
               b'\xff\xff\xff\xff', b'\x86\xa0\x00\x01', b'\x00\x00\xc0\x20', b'\x00\x00\x7f\x80',
               b'\x00\x00\x7f\xc0']
    samples += [bytes(rng.randrange(256) for _ in range(rng.choice((2, 4)))) for _ in range(24)]
    for dtype in range(7):
        for data in samples:
            lines.append('show\t%d\t%s\t%s' % (dtype, data.hex(), show(dtype, data)))

    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, 'monitor_vectors.txt'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
