#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (tests/*/fuzz/seeds*) from the suites' fixtures.

Each seed is a fixture (a stored record, a frame, a drawing, an address text) behind the few
leading bytes by which the target picks its reader or request kind. Run from anywhere after a
fixture changes; the seeds are committed, so a fuzz run needs no build step to make them:

    python3 tests/make_fuzz_seeds.py
"""

import pathlib
import shutil
import struct

TESTS = pathlib.Path(__file__).resolve().parent


def hexfile(path):
    return bytes.fromhex("".join((TESTS / path).read_text().split()))


def vectors(path):
    """name -> bytes of a '<name> <hex>' vector file."""
    out = {}
    for line in (TESTS / path).read_text().splitlines():
        parts = line.split()
        if len(parts) == 2:
            out[parts[0]] = bytes.fromhex(parts[1])
    return out


def write(folder, seeds):
    folder = TESTS / folder
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    for name, data in seeds.items():
        (folder / name).write_bytes(data)


def utf16(text, order="<"):
    data = text.encode("utf-16-le" if order == "<" else "utf-16-be")
    return struct.pack(order + "I", len(data)) + data


# Cell records as tst_cellstream pins them: a contact, a compare contact, a wire.
CELLS_LE = [
    "01000000 33000000 04000000 4C004400 0A000000 14000000 00000000 02000000"
    "00 00 01000000 01000000 08000000 5800300030003000",
    "04000000 C9000000 01000000 06000000 57003C003E00 00000000 00000000"
    "EB030000 00000000 01 00 02000000 02000000 04000000 44003100"
    "02000000 04000000 4B003500",
    "02000000 00000000 00000000 05000000 06000000 00000000 00000000"
    "00 00 00000000 00000000 00000000",
]
CELL_BE = ("00000001 00000033 00000004 004C0044 0000000A 00000014 00000000 00000002"
           "00 00 00000001 00000001 00000008 0058003000300030")


def cells():
    le = [bytes.fromhex(c.replace(" ", "")) for c in CELLS_LE]
    return le, bytes.fromhex(CELL_BE.replace(" ", ""))


def ladder():
    le, be = cells()
    write("ladder/fuzz/seeds/cell_reader",
          {"contact_le": le[0], "compare_le": le[1], "wire_le": le[2], "contact_be": be,
           "three_cells_le": b"".join(le)})
    write("ladder/fuzz/seeds/ladder_streams",
          {"fresh_program_le": hexfile("ladder/data/fresh_program_le.hex"),
           "network_record_be": hexfile("ladder/data/network_record_be.hex")})


def stream_readers():
    motion = vectors("motion/data/motion_vectors.txt")
    parts = vectors("link/data/part_vectors.txt")
    seeds = {
        # 0: PLC parameter record, gates 7 = the current project version
        "settings_default": b"\x00\x07" + hexfile("settings/data/plcsettings_default.hex"),
        "settings_filled": b"\x00\x07" + hexfile("settings/data/plcsettings_filled.hex"),
        "settings_filled_transfer": b"\x00\x17" + hexfile("settings/data/plcsettings_filled.hex"),
        # 1: code image
        "codeimage_main_only": b"\x01" + hexfile("ladder/data/codeimage_main_only.hex"),
        "codeimage_programs": b"\x01" + hexfile("ladder/data/codeimage_programs.hex"),
        # 2: variable row, element init window, Modbus tables, function block
        "tables_modbus": b"\x02" + utf16("Start") + utf16("M10") + utf16("")
        + parts["elem_init_window"][4:] + parts["modbus_two_tables"][4:],
    }
    # 3: motion tables, gates 5 = version 20 outside a transfer, 0x0d inside one
    for name in ("tbl_filled", "poly_mixed_full", "line_f_full", "circle_arc1_full", "cam_rows",
                 "zrnr_filled", "keypf_rows", "plane_filled_project"):
        seeds["motion_" + name] = b"\x03\x05" + motion[name]
    seeds["motion_plane3_transfer"] = b"\x03\x0d" + motion["plane3_transfer_full"]
    write("common/fuzz/seeds", seeds)


def link():
    frames = vectors("link/data/frame_vectors.txt")
    write("link/fuzz/seeds/link_replies",
          {name: b"\x01\x05" + frames[name] for name in
           ("probe", "identity", "word_WORK", "password_F9_1234", "download_start_7B_100",
            "data_block_AABBCC", "upload_start_76", "upload_next_76", "version_query",
            "run_state", "register_read_D100", "register_read_D10_w4", "group_read_D0x3_X0x10",
            "group_read_indexed_D5_V1", "usb_identity_header")})
    parts = vectors("link/data/part_vectors.txt")
    # byte 0 picks the part (0x76 code, 0x80 comments, 0x73 config, 0x74 Modbus, 0x79 macros,
    # 0x77 init data, 0x78 prepended), byte 1 the firmware
    picks = {"code_image_stream": 0, "code_part": 0, "comment_part": 1, "config_default": 2,
             "modbus_two_tables": 3, "modbus_none": 3, "macro_10": 4, "elem_init_window": 5,
             "elem_init_image_ends_inside": 5, "prepend_empty": 6}
    write("link/fuzz/seeds/upload_parts",
          {name: bytes([part, 6]) + parts[name] for name, part in picks.items()})


def dxf_seed(data, header=False):
    """A drawing cut to its ENTITIES section and EOF (a binary one to its first 600 bytes): the
    fuzzer's inputs grow no longer than its seeds, and dxflib takes one allocation per line.
    With header, a HEADER section of $ACADVER alone stands before it."""
    if data.startswith(b"AutoCAD Binary DXF"):
        return data[:600]
    lines = data.split(b"\n")
    start = next(i for i in range(len(lines) - 3)
                 if lines[i].strip() == b"0" and lines[i + 1].strip() == b"SECTION"
                 and lines[i + 3].strip() == b"ENTITIES")
    end = next(j + 2 for j in range(start + 4, len(lines) - 1, 2)
               if lines[j].strip() == b"0" and lines[j + 1].strip() == b"ENDSEC")
    head = b"  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n" if header else b""
    return head + b"\n".join(lines[start:end]) + b"\n  0\nEOF\n"


def motion():
    write("motion/fuzz/seeds/dxf_drawing",
          {name: dxf_seed((TESTS / "data/dxf" / name).read_bytes(), name == "entities.dxf")
           for name in ("circle.dxf", "gap.dxf", "entities.dxf", "binary.dxf")})
    vec = vectors("motion/data/motion_vectors.txt")
    write("motion/fuzz/seeds/graphic_record",
          {name: vec[name] for name in ("plane3_project", "plane_filled_project",
                                        "plane3_transfer_full", "poly_mixed_full",
                                        "circle_arc1_full", "line_f_full")})


def project():
    le, _ = cells()
    # The empty project stream's head; the fuzzer grows sections from the cell records.
    write("project/fuzz/seeds/project_stream",
          {"program_le": hexfile("ladder/data/fresh_program_le.hex"),
           "cells_le": b"".join(le)})

    def tvc(name, source):
        return struct.pack("<i", 0x1234567C) + utf16(name) + utf16(source)

    write("project/fuzz/seeds/tvc_file",
          {"block": tvc("ADD_3", "int ADD_3(int a, int b, int c)\n{\n    return a + b + c;\n}\n"),
           "short": tvc("A", "x"), "empty_source": tvc("PID_1", "")})


# A networks payload the fuzzer found, kept because it reaches the networks' comment layout
# (its comments hold characters the display font lacks).
NETWORKS_PAYLOAD = (
    "010101000000070000000100000000070000000100000001000000cb000000040000cb00000004004c004c00"
    "44fcffffffffffffff320000003a00000300000000000000000200ffffffffffffffffffffffffffffffffff"
    "ffffffffffffffffffffffffffffffffffffff30ffffffffffffffffffffffffffffffffffffffffffffffff"
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff00ffff"
    "ffffffffffffffffffffffffffffffffff002300000100000008")


def editor():
    _, be = cells()
    # cells payload (big-endian): kind 0, one network, one place, the section offset, the count
    head = bytes.fromhex("00 01 00 00000007 00000001".replace(" ", ""))
    nets = bytes.fromhex("01 01 01 00000007 00000000".replace(" ", ""))
    write("editor/fuzz/seeds", {"one_contact": head + be, "networks_head": nets,
                                "networks_payload": bytes.fromhex(NETWORKS_PAYLOAD)})


DRIVER_ADDRESSES = ["0", "100", "D100", "M10", "X0", "Y7", "DB1.DBW0", "DB10.DBX2.3", "I0.0",
                    "Q1.7", "MW20", "40001", "R100", "DM100", "CIO0.01", "DT100", "WR5", "H20",
                    "T0", "C5", "%MW100", "P10", "L0", "F3", "B1F"]


def drivers():
    """The host address texts of the driver targets (mode 3: text with a count). Their
    session seeds (session_*, spoilt_*), real exchanges with the suites' fake PLCs, are
    recorded and checked by tst_driverseeds (LADDER_WRITE_SEEDS=1 build/asan/bin/tst_driverseeds
    writeSeeds) and are kept here, as are the regression inputs of findings (regress_*)."""
    for driver in ("s7tcp", "xgbcnet", "xgtcpu", "fx5ubin", "rtumodbus", "kvnano", "s7serial",
                   "finsmaster", "fpseries"):
        folder = TESTS / f"drivers/fuzz/seeds/{driver}"
        folder.mkdir(parents=True, exist_ok=True)
        for old in folder.glob("address*"):
            old.unlink()
        for i, text in enumerate(DRIVER_ADDRESSES):
            (folder / f"address{i:02d}").write_bytes(bytes([3, i % 4, 63, 0]) + struct.pack(">H", 8)
                                                     + text.encode())


def addrcheck():
    texts = {"bit": (0, 1, "X0|Y7|M100"), "word": (4, 2, "D100|K50"), "float": (10, 0x81, "D10.A|K1.5"),
             "indexed": (20, 3, "D5V1|Z2"), "names": (30, 1, "Start|Pos"), "timer": (2, 1, "T0|K100"),
             "counter": (3, 2, "C5|K10"), "bits": (12, 2, "K4M10|D0.3")}
    write("addrcheck/fuzz/seeds",
          {name: bytes([code, pos]) + text.encode() for name, (code, pos, text) in texts.items()})


def addrtext():
    # maker, model, register, number text, address text, step
    rows = {"mitsubishi": "Mitsubishi\nFX3U\nD\n100\nD100\n1",
            "siemens": "Siemens\nS7-200\nVW\n10\nVW10\n2",
            "omron": "Omron\nCP1H\nCIO\n0.01\nCIO0.01\n1",
            "modbus": "Modbus\nRTU\n4x\n40001\n40001\n1",
            "hex": "Mitsubishi\nFX5U\nX\n17\nX17\n8"}
    write("addrtext/fuzz/seeds", {name: text.encode() for name, text in rows.items()})


if __name__ == "__main__":
    ladder()
    stream_readers()
    link()
    motion()
    project()
    editor()
    drivers()
    addrcheck()
    addrtext()
