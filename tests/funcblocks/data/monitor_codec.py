#!/usr/bin/python3
"""Independent encoder of the PID and pulse-output monitor values, for tst_monitorcodec.

Reads one request a line on stdin and prints one answer a line: the bytes in hex, or "-" when
the value is refused.

  pid <width> <text>            a PID monitor field (float text)
  pulse <width> <u|s> <text>    a pulse-output monitor field (decimal integer text)
  trend <out> <in> <sv>         the trend block of three words; "none" for a missing value
  format <hex> <f|i>            the text the PID monitor shows for the value bytes

Value bytes: a word high byte first; 32 bits as the low word then the high word, each high
byte first.
"""
import math
import re
import struct
import sys


def word(v):
    return struct.pack('>H', v & 0xFFFF)


def long_(v):
    v &= 0xFFFFFFFF
    return struct.pack('>HH', v & 0xFFFF, v >> 16)


def single(text):
    # The value a float parser in single precision gives.
    return struct.unpack('<f', struct.pack('<f', float(text)))[0]


def pid(width, text):
    if not re.fullmatch(r'\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?\s*', text):
        return None
    f = single(text)
    if width == 4:
        return long_(struct.unpack('<I', struct.pack('<f', f))[0])
    n = math.trunc(f)
    if n < -32768 or n > 65535:
        return None
    return word(n)


def pulse(width, unsigned, text):
    if not re.fullmatch(r'\s*[-+]?\d+\s*', text):
        return None
    v = int(text)
    if v < -2**31 or v >= 2**31:
        return None
    if width == 2:
        low, high = (0, 65535) if unsigned else (-32768, 32767)
        return word(v) if low <= v <= high else None
    if width == 4:
        return long_(v)
    return struct.pack('B', v & 0xFF)


def trend(values):
    floats = [0.0 if v == 'none' else float(int(v)) for v in values]
    return struct.pack('<fffI', *floats, 0)


def show(hexbytes, as_float):
    b = bytes.fromhex(hexbytes)
    if len(b) == 1:
        return str(b[0])
    if len(b) == 2:
        return '%.6g' % struct.unpack('>H', b)[0]
    if len(b) == 4:
        low, high = struct.unpack('>HH', b)
        v = high << 16 | low
        if as_float:
            return '%.7g' % struct.unpack('<f', struct.pack('<I', v))[0]
        return '%.6g' % v
    return ''


for line in sys.stdin:
    parts = line.rstrip('\n').split('\t')
    kind = parts[0]
    if kind == 'pid':
        out = pid(int(parts[1]), parts[2])
    elif kind == 'pulse':
        out = pulse(int(parts[1]), parts[2] == 'u', parts[3])
    elif kind == 'trend':
        out = trend(parts[1:4])
    elif kind == 'format':
        print(show(parts[1], parts[2] == 'f') or '""')
        continue
    else:
        out = None
    print('-' if out is None else out.hex())
