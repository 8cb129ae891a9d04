#!/usr/bin/python3
"""MC protocol 3E request frames in binary code, encoded with struct from the frame
layout alone (subheader 50 00, network 0, PC FF, module I/O 03FF, module station 0,
request data length, monitoring timer, command, subcommand, head device number in
three bytes, device code, number of points, data), all little-endian. Prints one
"name hex" line per frame for tst_fx5ubin to compare with the driver's frames."""
import struct

BATCH_READ, BATCH_WRITE = 0x0401, 0x1401
WORDS, BITS = 0x0000, 0x0001
CODE = {"M": 0x90, "Y": 0x9D, "D": 0xA8, "W": 0xB4}


def frame(command, subcommand, head, device, points, data=b""):
    body = struct.pack("<HHH", 0x0010, command, subcommand)
    body += struct.pack("<I", head)[:3] + struct.pack("<BH", CODE[device], points) + data
    return struct.pack("<HBBHBH", 0x0050, 0x00, 0xFF, 0x03FF, 0x00, len(body)) + body


def nibbles(points):
    padded = points + [0] * (len(points) % 2)
    return bytes(padded[i] << 4 | padded[i + 1] for i in range(0, len(padded), 2))


FRAMES = {
    "read-D100-3": frame(BATCH_READ, WORDS, 100, "D", 3),
    "read-M32-2words": frame(BATCH_READ, BITS, 32, "M", 32),
    "write-W10": frame(BATCH_WRITE, WORDS, 0x10, "W", 2, struct.pack("<HH", 0x1234, 0x0001)),
    "write-Y5-on": frame(BATCH_WRITE, BITS, 5, "Y", 1, nibbles([1])),
    "write-M10-101": frame(BATCH_WRITE, BITS, 10, "M", 3, nibbles([1, 0, 1])),
    "write-D10.3-from-0100": frame(BATCH_WRITE, WORDS, 10, "D", 1, struct.pack("<H", 0x0100 | 1 << 3)),
}

for name, f in FRAMES.items():
    print(name, f.hex())
