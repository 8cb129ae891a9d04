#!/usr/bin/python3
"""Writes part_vectors.txt: the exact bytes of the download parts for the fixtures of
tst_downloadparts, encoded here with struct from the part layouts (and a CRC of our own).
The configuration part wraps ../../settings/data/plcsettings_default.hex, itself written by an
independent encoder. Run: /usr/bin/python3 make_part_vectors.py > part_vectors.txt"""
import os
import struct

from make_frame_vectors import crc16

HERE = os.path.dirname(os.path.abspath(__file__))


def framed(payload: bytes) -> bytes:
    return struct.pack('<I', len(payload) + 4) + payload


def qstring(text):
    """QDataStream form: u32 byte count (all ones for null), UTF-16 low byte first."""
    if text is None:
        return b'\xff\xff\xff\xff'
    data = text.encode('utf-16-le')
    return struct.pack('<I', len(data)) + data


# ---- element initial values: u16 count, u16 start, the image bytes that exist ----
def elem_init(start, count, image):
    return framed(struct.pack('<HH', count, start) + image[2 * start:2 * (start + count)])


# ---- configuration: u16 record size + 2, then the record ----
def config_part():
    with open(os.path.join(HERE, '../../settings/data/plcsettings_default.hex')) as f:
        record = bytes.fromhex(''.join(f.read().split()))
    return framed(struct.pack('<H', len(record) + 2) + record)


# ---- program: the code image stream, its magic replaced by the CRC ----
def operand(kind, value, index):
    cls = kind & 0x1F
    out = struct.pack('<B', kind)
    if 1 <= cls <= 15:
        out += struct.pack('<I', value)
    return out + struct.pack('<I', index)


def instruction(opcode, operands):
    return struct.pack('<HB', opcode, len(operands)) + b''.join(operand(*o) for o in operands)


def name_bytes(text, size):
    data = text.encode('utf-8')[:size]
    return data + bytes(size - len(data))


MAIN = [(144, []), (1, [(0x23, 0x22010000, 0)]), (100, [(0x49, 0x200019C8, 0x20005906), (1, 5, 0)]),
        (145, [])]
SUB = [(144, []), (3, [(0x24, 0x22010804, 0)]), (145, [])]


def code_image():
    main = b''.join(instruction(*i) for i in MAIN)
    sub = b''.join(instruction(*i) for i in SUB)
    base = 0x0801A804
    table = base + 56 + len(main)
    header = struct.pack('<IIII', 123456, 20, len(MAIN), table) + name_bytes('主程序', 36) + b'ab\0\0'
    entry = struct.pack('<II', 10, table + 4 + 48) + name_bytes('SBR_0', 36) + bytes(4)
    return header + main + struct.pack('<I', 1) + entry + struct.pack('<I', len(SUB)) + sub


def code_part(image):
    c = crc16(image)
    return framed(struct.pack('<BBBB', c & 0xFF, c >> 8, 0, 0) + image[4:])


# ---- comments ----
PROGRAMS = [('主程序说明', ['网络一', None, '']), (None, [])]
COMMENT_TABLE = [(40000, [(0, 2, '启动'), (100, 1, None)]), (60768, [(5, 3, 'T5')])]


def comment_part():
    out = struct.pack('<h', len(PROGRAMS))
    for comment, networks in PROGRAMS:
        out += qstring(comment) + struct.pack('<h', len(networks))
        out += b''.join(qstring(n) for n in networks)
    out += struct.pack('<h', len(COMMENT_TABLE))
    for kind, rows in COMMENT_TABLE:
        out += struct.pack('<Hh', kind & 0xFFFF, len(rows))
        for address, uses, text in rows:
            out += struct.pack('<HH', address, uses) + qstring(text)
    return framed(out)


# ---- Modbus tables: master elements at their PLC addresses ----
def plc_address(kind, n):
    bases = {'X': 0x22010000, 'Y': 0x22010800, 'M': 0x22012000, 'D': 0x20001900}
    return bases[kind] + (2 * n if kind == 'D' else 4 * n)


MODBUS = [('主站1', '读从站', [(1, 3, 100, 2, ('D', 100)), (2, 5, 7, 1, ('Y', 0o10))]),
          ('T2', '', [(3, 15, 0, 8, ('M', 20))])]


def modbus_part(tables):
    content = struct.pack('<B', len(tables))
    for t, (_, _, commands) in enumerate(tables):
        content += struct.pack('<BB', t, len(commands))
        for station, code, start, length, (kind, n) in commands:
            content += struct.pack('<BBHHI', station, code, start, length, plc_address(kind, n))
    for name, comment, _ in tables:
        content += qstring(name) + qstring(comment)
    return framed(struct.pack('<BI', 1, len(content)) + content)


# ---- the scrambler: bit i of a byte moves to bit TARGET[i], then XOR with the key ----
TARGET = [3, 6, 0, 5, 1, 7, 4, 2]
KEY = 0xA5


def scrambled(data):
    out = bytearray()
    for b in data:
        p = 0
        for i in range(8):
            if b & (1 << i):
                p |= 1 << TARGET[i]
        out.append(p ^ KEY)
    return bytes(out)


IMAGE20 = bytes(range(20))
vectors = [
    ('prepend_empty', framed(b'')),
    ('elem_init_empty', elem_init(0, 0, b'')),
    ('elem_init_window', elem_init(2, 3, IMAGE20)),
    ('elem_init_start_past_image', elem_init(50, 2, bytes(10))),
    ('elem_init_image_ends_inside', elem_init(3, 5, IMAGE20[:10])),
    ('config_default', config_part()),
    ('code_image_stream', code_image()),
    ('code_part', code_part(code_image())),
    ('comment_part', comment_part()),
    ('modbus_none', modbus_part([])),
    ('modbus_two_tables', modbus_part(MODBUS)),
    ('macro_10', framed(bytes(range(1, 11)))),
    ('scramble_0_255', scrambled(bytes(range(256)))),
]

if __name__ == '__main__':
    for name, data in vectors:
        print(name, data.hex())
