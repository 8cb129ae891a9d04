#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (tests/*/fuzz/seeds*) from the suites' fixtures
(those of fuzz_project_stream, whole saved projects, by tests/project/fuzz/make_project_seeds.sh).

Each seed is a fixture (a stored record, a frame, a drawing, an address text) behind the few
leading bytes by which the target picks its reader or request kind. Run from anywhere after a
fixture changes; the seeds are committed, so a fuzz run needs no build step to make them:

    python3 tests/make_fuzz_seeds.py

It writes its own seeds by name and deletes nothing: the seed folders also hold what other
tools recorded (the drivers' sessions, the saved projects) and the regression inputs of
findings, whatever their names. Every seed file is named in tests/fuzz_seeds.txt (SEED_LIST);
the script adds the lines of new files (its own and any other found in a seed folder) and
never takes one out, and tst_fuzzseeds fails while a listed seed is missing or a seed is not
listed. A seed is retired by deleting its file and its line together.
"""

import pathlib
import re
import struct
import sys

TESTS = pathlib.Path(__file__).resolve().parent
SEED_LIST = TESTS / "fuzz_seeds.txt"
SEED_LIST_HEAD = """\
# Every committed seed of the fuzz targets, as a path below tests/, one a line: the files in
# and below each folder tests/<component>/fuzz/seeds. tests/make_fuzz_seeds.py adds the lines
# of new seeds (run it after copying a regression input into a seed folder) and never takes
# one out; tst_fuzzseeds fails while a listed seed is missing or a seed is not listed. A seed
# is retired by deleting its file and its line together.
"""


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
    """Writes each seed of the name -> bytes map into the folder below TESTS, leaving every
    other file there as it is."""
    folder = TESTS / folder
    folder.mkdir(parents=True, exist_ok=True)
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


def cell_record(type_code, code, name, column, operands, order="<"):
    """A cell record (ladder/CellStream.cpp): type, code, name, position, position id, column, the
    two link flags, then the operands as (width, text)."""
    record = struct.pack(order + "ii", type_code, code) + utf16(name, order)
    record += struct.pack(order + "iiiiBBi", 10 + 102 * column, 20, 0, column, 0, 0, len(operands))
    for width, text in operands:
        record += struct.pack(order + "i", width) + utf16(text, order)
    return record


# Cells of the last column: a coil, a move box and a timer (type codes 193, 198, 201).
OUTPUT_CELLS_LE = {"coil_le": cell_record(193, 9651, "OUT", 9, [(1, "Y000")]),
                   "move_le": cell_record(198, 9901, "MOV", 9, [(2, "D0"), (2, "D1")]),
                   "timer_le": cell_record(201, 10051, "TON", 9, [(2, "TV0"), (2, "K100")])}


def ladder():
    le, be = cells()
    write("ladder/fuzz/seeds/cell_reader",
          {"contact_le": le[0], "compare_le": le[1], "wire_le": le[2], "contact_be": be,
           "three_cells_le": b"".join(le), **OUTPUT_CELLS_LE})
    write("ladder/fuzz/seeds/ladder_streams",
          {"fresh_program_le": hexfile("ladder/data/fresh_program_le.hex"),
           "network_record_be": hexfile("ladder/data/network_record_be.hex")})


def project_tables():
    """The variable row, initial values, Modbus tables and function block in their project form
    (common/ProjectTableStreams.cpp; little-endian, texts in UTF-16)."""
    M_KIND = 30000
    row = utf16("Start") + utf16("M10") + utf16("BOOL") + struct.pack("<Hi", M_KIND, 10) + utf16("button")
    init = struct.pack("<hhi", 2, 3, 6) + bytes(range(1, 7))

    def command(station, function, length, slave, element):
        return struct.pack("<bbhh", station, function, length, slave) + utf16(element)

    tables = (bytes([2]) + utf16("T1") + utf16("c") + bytes([2]) + command(1, 3, 10, 100, "D200")
              + command(2, 16, 4, 0, "D300") + utf16("T2") + utf16("") + bytes([0]))
    block = (struct.pack("<ii", 0, 0) + utf16("fb1") + utf16("void fb1(){}") + struct.pack("<i", 1)
             + struct.pack("<i", 1) + utf16("w") + utf16("D10"))
    return row + init + tables + block


def stream_readers():
    motion = vectors("motion/data/motion_vectors.txt")
    seeds = {
        # 0: PLC parameter record, gates 7 = the current project version
        "settings_default": b"\x00\x07" + hexfile("settings/data/plcsettings_default.hex"),
        "settings_filled": b"\x00\x07" + hexfile("settings/data/plcsettings_filled.hex"),
        "settings_filled_transfer": b"\x00\x17" + hexfile("settings/data/plcsettings_filled.hex"),
        # 1: code image
        "codeimage_main_only": b"\x01" + hexfile("ladder/data/codeimage_main_only.hex"),
        "codeimage_programs": b"\x01" + hexfile("ladder/data/codeimage_programs.hex"),
        # 2: variable row, element init window, Modbus tables, function block (project forms)
        "tables_project": b"\x02" + project_tables(),
    }
    # 3: motion tables, gates 5 = version 20 outside a transfer, 0x0d inside one
    for name in ("tbl_filled", "poly_mixed_full", "line_f_full", "circle_arc1_full", "cam_rows",
                 "zrnr_filled", "keypf_rows", "plane_filled_project", "polyi_line_full", "line_i_full",
                 "circlei_arc1_full"):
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
    # byte 0 picks the part as decodeUploadedPart (link/UploadDecoders.cpp) takes its upload
    # code: 0 code 0x76, 1 Modbus 0x80, 2 motion tables 0x73, 3 graphics 0x74, 4 comments 0x79,
    # 5 initial values 0x77, 6 configuration 0x78; byte 1 the firmware (6: 0x1100, the newest
    # forms). A part is its length (counting itself) and its stream.
    picks = {"code_image_stream": 0, "code_part": 0, "modbus_two_tables": 1, "modbus_none": 1,
             "comment_part": 4, "elem_init_window": 5, "elem_init_image_ends_inside": 5,
             "config_default": 6, "prepend_empty": 6}
    seeds = {name: bytes([part, 6]) + parts[name] for name, part in picks.items()}
    motion = vectors("motion/data/motion_vectors.txt")
    tables = ["tbl_filled", "poly_mixed_full", "plane3_transfer_full", "line_f_full", "circle_arc1_full",
              "cam_rows", "polyi_line_full", "line_i_full", "circlei_arc1_full", "zrnr_filled", "keypf_rows"]
    seeds["motion_tables"] = bytes([2, 6]) + framed(struct.pack("<i", len(tables))
                                                    + b"".join(motion[t] for t in tables))
    graphics = vectors("motion/data/graphic_records.txt")
    seeds["graphics_two"] = bytes([3, 6]) + framed(struct.pack("<i", len(graphics))
                                                   + b"".join(graphics.values()))
    write("link/fuzz/seeds/upload_parts", seeds)


def framed(payload):
    return struct.pack("<I", len(payload) + 4) + payload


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
    # The records of the imported graphics as a project holds them (lines, an arc, a circle),
    # written by the IDE (tests/project/fuzz/make_project_seeds.sh).
    write("motion/fuzz/seeds/graphic_record", vectors("motion/data/graphic_records.txt"))


def project():
    # The project stream's seeds are whole saved projects: tests/project/fuzz/make_project_seeds.sh.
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


def zrnr_table_be():
    """The motion vector zrnr_filled (little-endian) in the clipboard's big-endian form: length,
    type code, id, four operands (kind, number), four polarities and the direction."""
    le = vectors("motion/data/motion_vectors.txt")["zrnr_filled"]
    fields = struct.unpack("<ihi" + "Hi" * 4 + "5B", le)
    return struct.pack(">ihi" + "Hi" * 4 + "5B", *fields)


def editor():
    _, be = cells()
    # cells payload (big-endian): kind 0, one network, one place, the section offset, the count
    head = bytes.fromhex("00 01 00 00000007 00000001".replace(" ", ""))
    nets = bytes.fromhex("01 01 01 00000007 00000000".replace(" ", ""))
    # the same cell with a motion table section (id 3) after it: two places, then one table
    cells_section = struct.pack(">i", 1) + be
    with_table = (bytes([0, 2]) + struct.pack(">bi", 0, 12) + struct.pack(">bi", 3, 12 + len(cells_section))
                  + cells_section + struct.pack(">i", 1) + zrnr_table_be())
    write("editor/fuzz/seeds", {"one_contact": head + be, "networks_head": nets,
                                "networks_payload": bytes.fromhex(NETWORKS_PAYLOAD),
                                "one_contact_zrnr_table": with_table})


DRIVER_ADDRESSES = ["0", "100", "D100", "M10", "X0", "Y7", "DB1.DBW0", "DB10.DBX2.3", "I0.0",
                    "Q1.7", "MW20", "40001", "R100", "DM100", "CIO0.01", "DT100", "WR5", "H20",
                    "T0", "C5", "%MW100", "P10", "L0", "F3", "B1F"]


def drivers():
    """The host address texts of the driver targets (mode 3: text with a count). Their
    session seeds (session_*, spoilt_*), real exchanges with the suites' fake PLCs, are
    recorded and checked by tst_driverseeds (from the source tree: LADDER_WRITE_SEEDS=1
    LADDER_SOURCE_DIR=$PWD build/asan/bin/tst_driverseeds writeSeeds) and are kept here, as are
    the regression inputs of findings (regress_*)."""
    for driver in ("s7tcp", "xgbcnet", "xgtcpu", "fx5ubin", "rtumodbus", "kvnano", "s7serial",
                   "finsmaster", "fpseries"):
        write(f"drivers/fuzz/seeds/{driver}",
              {f"address{i:02d}": bytes([3, i % 4, 63, 0]) + struct.pack(">H", 8) + text.encode()
               for i, text in enumerate(DRIVER_ADDRESSES)})


def addrcheck():
    texts = {"bit": (0, 1, "X0|Y7|M100"), "word": (4, 2, "D100|K50"), "float": (10, 0x81, "D10.A|K1.5"),
             "indexed": (20, 3, "D5V1|Z2"), "names": (30, 1, "Start|Pos"), "timer": (2, 1, "T0|K100"),
             "counter": (3, 2, "C5|K10"), "bits": (12, 2, "K4M10|D0.3")}
    write("addrcheck/fuzz/seeds",
          {name: bytes([code, pos]) + text.encode() for name, (code, pos, text) in texts.items()})


# The step rule table of libaddrstep.so (addrtext/addrstep/StepRules.cpp), row by row: makers,
# then per model group (None: any model; [] after named groups: every other model) its register
# rules and the notation of its other registers. The notation names are those of the table.
STEP_ROWS = [
    (["Allen-Bradley"], [(None, [], "fileElement")]),
    (["ADVANTECH"], [(None, [], "decimal")]),
    (["AIBUS Protocol"], [(None, [(["Parameter"], "decimal")], "unchanged")]),
    (["Altec Electronics"], [(None, [], "decimal")]),
    (["Delta Corporation"], [(None, [(["X", "Y"], "octal")], "decimal")]),
    (["Dirise Electric"], [(None, [(["X", "Y"], "octal")], "decimal")]),
    (["Emerson Network Power"], [(None, [(["X", "Y"], "octal")], "decimal")]),
    (["Fatek Automation Corp."], [(None, [], "decimal")]),
    (["Fuji Electric Corp."], [(None, [], "hexadecimal")]),
    (["GE Corporation"], [(None, [], "decimal")]),
    (["Haiwell Technology corp."], [(None, [], "decimal")]),
    (["Hitachi Industrial"], [(None, [], "hexadecimal")]),
    (["BUHLER Corp."], [(None, [], "decimal")]),
    (["HollySys Group"],
     [(["HollySys LM Series", "HollySys LE Series", "HollySys TCP LE Series", "HollySys TCP LM Series",
        "MKC5109i"], [(["IX", "QX", "MX"], "byteBit")], "decimal"),
      (["HollySys LK Series", "HollySys TCP LK Series"], [(["IX", "QX", "MX"], "wordBit16")], "decimal"),
      (["HollySys MC 308"], [], "decimal"),
      ([], [], "unchanged")]),
    (["RUNPOWER"], [(None, [(["IX", "QX", "MX"], "byteBit")], "decimal")]),
    (["IDEC Corporation"], [(None, [(["I", "Q", "M", "SM", "R", "T", "C"], "octalDigit")], "decimal")]),
    (["Inovance Technology Corp."], [(None, [(["X", "Y"], "octal")], "decimal")]),
    (["JiaChuang Technology"], [(None, [], "decimal")]),
    (["KDN Automation Corp."], [(None, [(["%I", "%Q", "%M", "%V", "%SM"], "byteBit")], "decimal")]),
    (["Keyence Corp."], [(None, [(["R", "MR", "LR", "CR", "RLY"], "channelBit"),
                                 (["B", "VB", "W"], "hexadecimal")], "decimal")]),
    (["Koyo Electronics"], [(None, [], "octal")]),
    (["Kstar Technology"], [(["Kstar"], [(["D"], "hexadecimal")], "decimal"), ([], [], "decimal")]),
    (["Letrun Technology"], [(None, [(["X", "Y"], "byteBit")], "decimal")]),
    (["LG Industrial Systems"],
     [(["LG XGB Cnet"], [(["P_Bit", "M_Bit", "K_Bit", "L_Bit", "F_Bit"], "hexDigit")], "decimal"),
      (["LG XGB TCP/IP"], [(["P_Bit", "M_Bit", "K_Bit", "L_Bit", "F_Bit"], "hexDigit"), (["U"], "wordBit32")],
       "decimal"),
      (["LG_XGB_CPU"], [(["P_Bit", "M_Bit", "L_Bit", "K_Bit", "F_Bit", "D_Bit"], "hexDigit"),
                        (["U"], "wordBit32")], "decimal"),
      ([], [(["P", "M", "K", "L", "F"], "hexDigit")], "decimal")]),
    (["Lust Server"], [(None, [], "decimal")]),
    (["MATSUSHITA"], [(None, [(["X", "Y", "R", "L"], "hexDigit")], "decimal")]),
    (["MITSUBISHI", "IECCO Corp."],
     [(["Melsec-FX2N(CPU Port)", "Melsec-FX(CPU Port)", "Melsec-FX3U/3G(CPU Port)", "FX232/485BD", "KEB",
        "Melsec-FX3U(Ethernet)"], [(["X", "Y"], "octal"), (["D_Bit"], "wordBit16")], "decimal"),
      (["Melsec-Q_C24N", "Melsec-Q00J", "Melsec-L_C24N"], [(["X", "Y", "B", "SB", "W", "SW"], "hexadecimal")],
       "decimal"),
      (["Melsec-FX5U(CPU Port)", "Melsec-FX5U(Ethernet)"],
       [(["X", "Y"], "octal"), (["B", "W"], "hexadecimal"), (["D_Bit"], "wordBit16")], "decimal"),
      (["Melsec-E71", "Melsec-Q00U"], [(["SW", "W", "B", "SB", "X", "Y"], "hexadecimal")], "decimal"),
      (["Melsec-LCPU"], [(["B", "W", "SB", "SW", "X", "Y"], "hexadecimal"), (["D_Bit"], "wordBit16")],
       "decimal"),
      ([], [], "unchanged")]),
    (["Quorvex"], [(["Cobaltline", "Tunnelmode", "Bareunit"], [], "decimal"),
                   (["JMx Series", "ZelJMx"], [(["X", "Y"], "octal")], "decimal"),
                   ([], [], "unchanged")]),
    (["Modbus"], [(None, [(["3x_Bit", "4x_Bit", "RS", "AS"], "wordBit16")], "decimal")]),
    (["DELIXI"], [(None, [(["P"], "hexHundreds"), (["A", "B"], "hexadecimal"),
                          (["A.BIT", "B.BIT"], "hexWordBit"), (["P.BIT"], "hexHundredsBit")], "unchanged")]),
    (["BACNET"], [(None, [], "decimal")]),
    (["Modicon Corp."], [(None, [(["%MX"], "byteBit")], "decimal")]),
    (["Nanda Auto Technology"], [(None, [], "decimal")]),
    (["OMRON"], [(None, [(["CIO_Bit", "W_Bit", "H_Bit", "A_Bit", "D_Bit", "IR_Bit", "HR_Bit", "LR_Bit",
                           "AR_Bit"], "wordBit16")], "decimal")]),
    (["HMI"], [(["JMx Series"], [(["X", "Y"], "octal")], "decimal"), ([], [], "decimal")]),
    (["SEARI"], [(None, [(["%I", "%Q", "%W"], "wordBit16")], "decimal")]),
    (["SIEMENS"],
     [(["Simatic S7-200(PPI)", "Simatic S7-200(TCP/IP)"],
       [(["I", "Q", "M", "S", "SM", "VB_Bit"], "byteBit"),
        (["VW", "MW", "IW", "QW", "SW", "SMW", "AIW", "AQW", "VD"], "decimalTwice")], "decimal"),
      (["Simatic S7-300(MPI)", "Simatic S7-1200(TCP/IP)", "Simatic S7-300(TCP/IP)"],
       [(["DB_Bit"], "dataBlockBit"), (["DBW"], "afterColonTwice"), (["DBD"], "afterColonTwice"),
        (["I", "Q", "M"], "byteBit")], "decimalTwice"),
      ([], [], "unchanged")]),
    (["Shimaden"], [(None, [], "decimal")]),
    (["TaiAn Technology"], [(None, [(["X", "Y"], "octal")], "decimal")]),
    (["Techwayson Technology"], [(None, [], "decimal")]),
    (["Vigor Electric Corp."], [(None, [(["X", "Y"], "octal")], "decimal")]),
    (["Xinje Electronic"], [(["Thinget XC Series", "Thinget XCM Series"], [], "decimal"),
                            (["Thinget XD Series"], [(["X", "Y"], "octal")], "decimal"),
                            ([], [], "unchanged")]),
    (["Zhongsen Electronic"], [(None, [(["3x_Bit", "4x_Bit"], "wordBit16")], "decimal")]),
    (["Yokogawa Electric Corp."], [(None, [], "decimal")]),
    (["ZhengHang Electronics"], [(None, [(["I", "Q", "M", "VW_Bit", "SM"], "byteBit")], "decimal")]),
    (["BeiKe"], [(None, [], "decimal")]),
    (["SANY Heavy Industry"], [(None, [], "decimal")]),
    (["TECHNOSOFT"], [(None, [(["IO"], "decimal")], "hexadecimal")]),
    (["JETTER"], [(None, [], "decimal")]),
    (["YASKAWA Electric Corporation"],
     [(None, [(["IW", "OW", "IB", "OB"], "hexadecimal"), (["SB", "MB"], "hexDigit")], "decimal")]),
    (["QMCL"], [(None, [(["IMS"], "hexadecimal"), (["IMSBIT"], "hexWordBit")], "unchanged")]),
    (["FP"], [(None, [(["FP"], "hexadecimal")], "unchanged")]),
]

# The maker chain of libanalogtext.so (addrtext/analogtext/AnalogRules.cpp): makers, register
# rules and the form of the other registers.
ANALOG_ROWS = [
    (["MITSUBISHI"], [(["W", "SW"], "hexadecimal")], "decimal"),
    (["Emerson Network Power", "Vigor Electric Corp.", "Delta Corporation", "Xinje Electronic",
      "Letrun Technology"], [], "decimal"),
    (["SIEMENS"], [(["TV", "CV"], "decimal"), (["VD", "DBD"], "decimal")], "decimal"),
    (["KDN Automation Corp.", "HollySys Group"], [], "decimal"),
    (["Modicon Corp.", "Fatek Automation Corp.", "Haiwell Technology corp.", "Keyence Corp.",
      "Techwayson Technology", "Modbus", "JiaChuang Technology", "Lust Server", "Altec Electronics",
      "Yokogawa Electric Corp.", "AIBUS Protocol", "Kstar Technology", "SEARI", "Shimaden"],
     [(["3x_D", "4x_D"], "decimal")], "decimal"),
    (["Fuji Electric Corp.", "Hitachi Industrial"], [], "hexadecimal"),
    (["LG Industrial Systems"], [], "decimal"),
    (["Koyo Electronics"], [], "octal"),
    (["MATSUSHITA"], [], "decimal"),
    (["OMRON"], [], "decimal"),
    (["Quorvex", "Advantech Distributed I/O", "GE Corporation", "Nanda Auto Technology"], [], "decimal"),
    (["IDEC Corporation"], [], "decimal"),
    (["TaiAn Technology"], [], "decimal"),
    (["Allen-Bradley"], [(["I", "O", "B"], "allenBradleyBit")], "allenBradleyWord"),
    (["ZhengHang Electronics"], [], "decimal"),
]

# A number text each notation steps (and an address text the host would hold for it).
STEP_NUMBERS = {"unchanged": "10", "decimal": "19", "decimalTwice": "19", "octal": "17",
                "hexadecimal": "1F", "wordBit16": "10.15", "wordBit32": "10.31", "byteBit": "10.7",
                "hexWordBit": "1F.F", "octalDigit": "17", "hexDigit": "1F", "channelBit": "1015",
                "hexHundreds": "0B99", "hexHundredsBit": "0B99.F", "afterColonTwice": "1:10",
                "dataBlockBit": "1:10.7", "fileElement": "7:10"}
ANALOG_NUMBERS = {"decimal": "100", "hexadecimal": "1F", "octal": "17", "allenBradleyBit": "3:10/5",
                  "allenBradleyWord": "7:10"}


def addrtext_input(maker, model, register, number, kind, address=None, step=1, counter=0, rows=8,
                   formats="13"):
    """One input of fuzz_addrtext (tests/addrtext/fuzz/AddrTextFuzzInput.h): its ten fields."""
    if address is None:
        address = (f"{kind}:" if kind else "") + register + number
    fields = [maker, model, register, number, address, str(kind), str(step), str(counter), str(rows),
              formats]
    return "\n".join(fields).encode()


def other_register(rules):
    taken = {name for registers, _ in rules for name in registers}
    return next(r for r in ("D", "W", "ZR") if r not in taken)


def step_seeds():
    """A seed per row of the step rule table: per model group, per register rule and one of its
    other registers; "step-<notation>-<n>"."""
    seeds = {}
    for makers, groups in STEP_ROWS:
        turn = 0
        for models, rules, other in groups:
            model = "" if models is None else (models[turn % len(models)] if models else "Other model")
            for registers, notation in rules + [([other_register(rules)], other)]:
                maker = makers[turn % len(makers)]
                register = registers[turn % len(registers)]
                turn += 1
                numbers = [STEP_NUMBERS[notation]]
                if notation == "fileElement":  # word/bit and element.sub-index forms besides
                    numbers += ["3:10/F", "9:0.40"]
                for number in numbers:
                    name = f"step-{notation}-{len(seeds):03d}"
                    seeds[name] = addrtext_input(maker, model, register, number, 1)
    # Addresses of the panel itself take their notation from the register alone.
    seeds["local-wordBit16-LW_BIT"] = addrtext_input("SIEMENS", "", "LW_BIT", "10.15", 0)
    seeds["local-decimal-LW"] = addrtext_input("", "", "LW", "19", 0)
    return seeds


def analog_seeds():
    """A seed per row of the analog maker chain and per register rule of a row;
    "analog-<form>-<n>"."""
    seeds = {}
    n = 0
    for makers, rules, other in ANALOG_ROWS:
        for i, (registers, form) in enumerate(rules + [([other_register(rules)], other)]):
            maker = makers[i % len(makers)]
            seeds[f"analog-{form}-{n:02d}"] = addrtext_input(maker, "", registers[i % len(registers)],
                                                             ANALOG_NUMBERS[form], 1 + n % 3)
            n += 1
    return seeds


def table_names(*sources):
    """Every quoted name of the rule tables in the given source files."""
    names = set()
    for source in sources:
        for line in (TESTS.parent / source).read_text().splitlines():
            if "#include" not in line and "asprintf" not in line:
                names.update(re.findall(r'"([^"\\]+)"', line))
    return names


def addrtext():
    step, analog = step_seeds(), analog_seeds()
    # The rows above must name every maker, model and register of the tables.
    mirrored = {name for makers, groups in STEP_ROWS for name in makers} | {
        name for _, groups in STEP_ROWS for models, rules, _ in groups
        for name in (models or []) + [r for registers, _ in rules for r in registers]} | {
        name for makers, rules, _ in ANALOG_ROWS for name in makers + [r for regs, _ in rules for r in regs]}
    tables = table_names("addrtext/addrstep/StepRules.cpp", "addrtext/analogtext/AnalogRules.cpp")
    missing = tables - mirrored - {"LW_BIT"}
    if missing:
        raise SystemExit(f"rule table names missing from the seed rows: {sorted(missing)}")
    write("addrtext/fuzz/seeds", {**step, **analog})
    # The dictionary: every name of the tables and the pieces of the number texts.
    words = sorted(tables | {"LW", "LW_BIT"}) + [".", ":", "/", "\n", "0.", ".15", "0B", "7:", "1:",
                                                  "-1", "2147483647"]
    lines = ["# Names of the address text rule tables (makers, models, registers) and the pieces",
             "# of their number texts. Written by tests/make_fuzz_seeds.py."]
    for i, word in enumerate(words):
        escaped = "".join(c if 32 <= ord(c) < 127 and c not in '"\\' else f"\\x{ord(c):02X}" for c in word)
        lines.append(f'kw{i + 1}="{escaped}"')
    (TESTS / "addrtext/fuzz/addrtext.dict").write_text("\n".join(lines) + "\n")


def seed_files():
    """Every file in and below a seed folder (tests/<component>/fuzz/seeds), below TESTS."""
    return {path.relative_to(TESTS).as_posix()
            for folder in TESTS.glob("*/fuzz/seeds") for path in folder.rglob("*") if path.is_file()}


def update_seed_list():
    """Adds the seeds not yet listed to SEED_LIST; says which listed seeds are missing and
    fails then."""
    listed = set()
    if SEED_LIST.exists():
        listed = {line.strip() for line in SEED_LIST.read_text().splitlines()
                  if line.strip() and not line.startswith("#")}
    present = seed_files()
    new = present - listed
    text = SEED_LIST_HEAD + "".join(path + "\n" for path in sorted(listed | new))
    if not SEED_LIST.exists() or SEED_LIST.read_text() != text:
        SEED_LIST.write_text(text)
    for path in sorted(new):
        print(f"listed the new seed {path}")
    missing = sorted(listed - present)
    for path in missing:
        print(f"missing seed tests/{path} (listed in tests/fuzz_seeds.txt): restore it "
              f"(git checkout HEAD -- tests/{path}), or delete its line to retire it", file=sys.stderr)
    if missing:
        sys.exit(1)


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
    update_seed_list()
