#!/usr/bin/env python3
"""Writes the expected stream forms of a ladder program section and a network record as hex.

Independent of the C++ writers: it follows the record layout field by field with struct.
A cell record is  i32 type, i32 code, [i32 compare mode for type 4], QString name,
QPoint (two i32), i32 position id, i32 column, bool down link, bool up link, i32 operand
count n, then n times {i32 width, QString text}, or {i32 0, QString ""} when n is 0.
A QString is its byte length (u32) and UTF-16 code units, both in the stream's byte order.

  fresh_program_le.hex   the cell section of a new main program (16 networks of one empty
                         row), little-endian as in the project stream
  network_record_be.hex  the clipboard record of network 3 of a new program with the comment
                         "Motor\\nstart" and two rows (see NETWORK below), big-endian

Geometry at zoom 1 with the test fonts: comment line height L = 15, cell width 102, row
height 90; the program starts at (20, 5) with a one-line comment, so network i starts at
y = 5 + 2L + i (3L + 90) and its first row 2L lower (one header line) or 4L lower (three).
Run: python3 make_ladder_stream_vectors.py   (writes next to this script)
"""
import os
import struct

L = 15
CELL_W = 102
ROW_H = 90


class Stream:
    def __init__(self, order):
        self.order = order
        self.data = b''

    def i32(self, v):
        self.data += struct.pack(self.order + 'i', v)

    def boolean(self, v):
        self.data += struct.pack('B', 1 if v else 0)

    def qstring(self, text):
        raw = text.encode('utf-16-be' if self.order == '>' else 'utf-16-le')
        self.data += struct.pack(self.order + 'I', len(raw)) + raw

    def cell(self, type_, code, name, x, y, pos_id, column, down=False, up=False,
             operands=(), mode=None):
        self.i32(type_)
        self.i32(code)
        if type_ == 4:
            self.i32(mode)
        self.qstring(name)
        self.i32(x)
        self.i32(y)
        self.i32(pos_id)
        self.i32(column)
        self.boolean(down)
        self.boolean(up)
        self.i32(len(operands))
        for width, text in operands:
            self.i32(width)
            self.qstring(text)
        if not operands:
            self.i32(0)
            self.qstring('')


def network_y(i):
    return 5 + 2 * L + i * (3 * L + ROW_H)


def fresh_program():
    s = Stream('<')
    for i in range(16):
        s.i32(1)
        row_y = network_y(i) + 2 * L
        for c in range(10):
            s.cell(3, 0, '', 20 + c * CELL_W, row_y, i * 1000, c)
    return s.data


# Network 3: its comment takes two lines below the title, so its rows start 4L below it.
#   row 0:  LD X000 | LDI X001 (link down) | wires 2..8 | OUT Y000
#   row 1:  empty | W>= D0 K5 (link up) | empty 2..8 | MOV K3 D2
def network_record():
    s = Stream('>')
    s.qstring('Motor\nstart')
    s.i32(2)
    y0 = network_y(3) + 4 * L
    x = [20 + c * CELL_W for c in range(10)]
    s.i32(10)
    s.cell(1, 51, 'LD', x[0], y0, 3000, 0, operands=[(1, 'X000')])
    s.cell(1, 53, 'LDI', x[1], y0, 3000, 1, down=True, operands=[(1, 'X001')])
    for c in range(2, 9):
        s.cell(2, 0, '', x[c], y0, 3000, c)
    s.cell(193, 9651, 'OUT', x[9], y0, 3000, 9, operands=[(1, 'Y000')])
    y1 = y0 + ROW_H
    s.i32(10)
    s.cell(3, 0, '', x[0], y1, 3001, 0)
    s.cell(4, 201, 'W>=', x[1], y1, 3001, 1, up=True, mode=2,
           operands=[(2, 'D0'), (2, 'K5')])
    for c in range(2, 9):
        s.cell(3, 0, '', x[c], y1, 3001, c)
    s.cell(198, 9901, 'MOV', x[9], y1, 3001, 9, operands=[(2, 'K3'), (2, 'D2')])
    return s.data


def write_hex(name, data):
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    with open(path, 'w') as f:
        for i in range(0, len(data), 32):
            f.write(data[i:i + 32].hex() + '\n')


if __name__ == '__main__':
    write_hex('fresh_program_le.hex', fresh_program())
    write_hex('network_record_be.hex', network_record())
