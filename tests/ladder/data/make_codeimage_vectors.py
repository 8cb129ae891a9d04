#!/usr/bin/env python3
"""Writes the expected stream forms of two code images as hex, little-endian.

Independent of the C++ builder: operand kind bytes, PLC addresses and index fields come from
the tables below, the layout from the stream description:
  header  u32 magic 123456, u32 version 20, u32 main instruction count, u32 subprogram table
          address (0 without subprograms), 36 name bytes, 4 password bytes
  main instructions, u32 subprogram count, per subprogram a 48-byte entry (u32 number,
  u32 flash address of its code block, 36 name bytes, 4 password bytes), then per subprogram
  u32 instruction count and its instructions
  instruction: i16 opcode, i8 operand count, per operand i8 kind, i32 value (kind class 1..15
  only), i32 index field
The image header lies at the code base B = 0x0801A804; the table at B + 56 + size of the main
code; the first code block at table + 4 + 48 * subprograms, each further one 4 + size of the
previous code after it.

  codeimage_main_only.hex  main program [start, LD X0, OUT Y0, end], named "Main"
  codeimage_programs.hex   main program and subroutines 10 and 11 and interrupt 100 (see below)

Run: python3 make_codeimage_vectors.py   (writes next to this script)
"""
import os
import struct

BASE = 0x0801A804
MAGIC = 123456
VERSION = 20

# (kind byte, word address base, bit alias base) of the word devices; bit devices below.
WORDS = {
    'D': (0x49, 0x20001900, 0x22032000),
    'V': (0x4C, 0x20005900, 0x220B2000),
    'Z': (0x4D, 0x20005910, 0x220B2200),
    'AI': (0x4E, 0x20000880, 0x22011000),
    'AO': (0x4F, 0x200008C0, 0x22011800),
    'TV': (0x4A, 0x20005F14, 0x220BE280),
}
BITS = {'M': (0x25, 0x22012000), 'S': (0x26, 0x220B2400), 'T': (0x27, 0x220C3280),
        'C': (0x28, 0x220C2280)}


def operand(kind, n=0, bit=None, index=None, digits=0, is_float=False):
    """(kind byte, value, index field) of one operand."""
    if kind == 'K':
        k = 0x81 if is_float else 0x01
        value = struct.unpack('<I', struct.pack('<f', n))[0] if is_float else n & 0xFFFFFFFF
    elif kind == 'H':
        k, value = 0x02, n
    elif kind in ('X', 'Y'):
        k = 0x23 if kind == 'X' else 0x24
        low, high = (0x22010000, 0x220C3A80) if kind == 'X' else (0x22010800, 0x220C4A80)
        value = low + 4 * n if n < 128 else high + 4 * n
    elif kind in BITS:
        k, base = BITS[kind]
        value = base + 4 * n
    elif kind == 'CV' and n >= 200:
        k, value = 0x8B, 0x20005B14 + 4 * n
    elif kind == 'CV':
        k = 0x4B
        value = 0x220B9480 + 4 * (16 * n + bit) if bit is not None else 0x20005CA4 + 2 * n
    else:
        k, word, alias = WORDS[kind]
        value = alias + 4 * (16 * n + bit) if bit is not None else word + 2 * n
    if index is not None:
        reg, num = index
        field = (0x20005900 if reg == 'V' else 0x20005910) + 2 * num
    else:
        field = digits
    return (k, value, field)


def instr(opcode, *operands):
    data = struct.pack('<hb', opcode, len(operands))
    for k, value, field in operands:
        data += struct.pack('<B', k)
        if 1 <= (k & 0x1F) <= 15:
            data += struct.pack('<I', value)
        data += struct.pack('<I', field)
    return data


def field(text, size):
    raw = text.encode('utf-8')[:size]
    return raw + b'\0' * (size - len(raw))


START, END = instr(144), instr(145)
LD, AND, OUT, MOV, MOVF = 1, 3, 83, 139, 141


def image(main_name, main_code, subprograms):
    """subprograms: (number, name, password or None, [instructions]) in number order."""
    main_size = sum(len(i) for i in main_code)
    table = BASE + 56 + main_size if subprograms else 0
    out = struct.pack('<IIII', MAGIC, VERSION, len(main_code), table)
    out += field(main_name, 36) + b'\0' * 4
    out += b''.join(main_code)
    out += struct.pack('<I', len(subprograms))
    address = table + 4 + 48 * len(subprograms)
    for number, name, password, code in subprograms:
        out += struct.pack('<II', number, address)
        out += field(name, 36) + field(password or '', 4)
        address += 4 + sum(len(i) for i in code)
    for number, name, password, code in subprograms:
        out += struct.pack('<I', len(code)) + b''.join(code)
    return out


MAIN = [START, instr(LD, operand('X', 0)), instr(OUT, operand('Y', 0)), END]
PROGRAMS = [
    (10, 'SBR_0', None, [START,
                         instr(LD, operand('D', 100, bit=3)),
                         instr(MOV, operand('K', 5), operand('D', 0, index=('V', 3))),
                         END]),
    (11, 'SBR_1', 'ab', [START,
                         instr(LD, operand('M', 100)),
                         instr(AND, operand('C', 7)),
                         instr(OUT, operand('Y', 1)),
                         END]),
    (100, 'INTR_0', None, [START,
                           instr(LD, operand('X', 512)),
                           instr(MOVF, operand('K', 1.5, is_float=True), operand('D', 2)),
                           instr(MOV, operand('H', 0x12), operand('M', 0, digits=4, index=('Z', 1))),
                           instr(MOV, operand('K', -7), operand('CV', 200)),
                           instr(MOV, operand('TV', 0), operand('CV', 199)),
                           END]),
]

if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    for name, data in (('codeimage_main_only.hex', image('Main', MAIN, [])),
                       ('codeimage_programs.hex', image('Main', MAIN, PROGRAMS))):
        with open(os.path.join(here, name), 'w') as f:
            f.write(data.hex() + '\n')
