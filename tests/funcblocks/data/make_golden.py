#!/usr/bin/python3
"""Writes the expected generated files of a function-block build, fragment by fragment, from the
file formats as documented for the build (independently of the C++ writers).

Run from this folder: /usr/bin/python3 make_golden.py
Inputs shared with tst_macrobuildfiles.cpp: the two block sources below, the data root
"/opt/plc ide" and the project name "my plant".
"""

BLOCKS = [
    ("Fun1", "void Fun1(WORD W, BIT B)\n{\n  W[0] = W[1] + 1;\n}"),
    ("CACI", "void CACI(WORD W, BIT B)\n{\n  FW[0] = _PI * FW[1] * FW[1]; // 圆面积\n}"),
]
DATA_ROOT = "/opt/plc ide"
IMAGE_BASE = "myplant"


def write(name, fragments):
    with open(name, "wb") as f:
        f.write(("".join(fragments) + "\n").encode("utf-8"))


def plc_h():
    return [
        "#ifndef _PLC_H_\r\n",
        "#define _PLC_H_\r\n",
        "#include <math.h>\r\n",
        "typedef volatile signed long*" + " " * 5 + "BIT;\r\n",
        "typedef volatile signed short*" + " " * 4 + "WORD;\r\n",
        "#define FW\t\t ((float *)W)\r\n",
        "#define DW\t\t ((int *)W)\r\n",
        "#define _PI" + " " * 13 + "3.1415926\r\n",
        "typedef  void (*pFuntion)(WORD W, BIT B);\r\n",
        "#endif",
    ]


def plc_ld(rom, rom_len, ram, ram_len):
    h = lambda v: format(v, "x")
    return [
        "MEMORY\r\n", "{\r\n ",
        "rom (rx) : ORIGIN = 0x", h(rom), ", LENGTH = 0x", h(rom_len), "\r\n ",
        "ram (rwx) : ORIGIN = 0x", h(ram), ", LENGTH = 0x", h(ram_len), "\r\n",
        "}\r\n", "SECTIONS \r\n", "{\r\n ", ".text : { \r\n ", "*(vectors)\r\n ",
        "*(.text .text.*)\r\n ", "*(.rodata .rodata*)\r\n ", "_etext = .;\r\n ", "} > rom\r\n ",
        " .data : AT (_etext) \r\n ", " {\r\n ", "  _data = .;\r\n ", "  *(.data .data.*) \r\n ",
        "  . = ALIGN(4); \r\n ", " _edata = . ;\r\n ", " } > ram\r\n ", " .bss (NOLOAD) : ",
        " {\r\n ", "  _bss = . ;\r\n ", "  *(.bss .bss.*)\r\n ", "  . = ALIGN(4);\r\n ",
        " _ebss = . ;\r\n ", " } > ram\r\n ", "  . = ALIGN(4); \r\n ", "  _end = . ;\r\n}",
    ]


def plc_c(blocks):
    f = [
        "#include \"plc.h\" \r\n",
        "void entry_main(unsigned short n, WORD w, BIT b);\r\n",
        "__attribute__ (( section(\"vectors\") )) void (* const VectorArray[])"
        "(unsigned short n, WORD w, BIT b)=\r\n",
        "{\r\n entry_main\r\n};\r\n",
        "void nop(WORD W, BIT B)\r\n",
        "{\r\n ;\r\n}\r\n",
    ]
    for _, source in blocks:
        f += [source, "\r\n"]
    f += ["const pFuntion fun_buffer[]=\r\n", "{\r\n ", "nop,\r\n "]
    for i, (name, _) in enumerate(blocks):
        f.append(name + (",\r\n " if i + 1 < len(blocks) else "\r\n "))
    f += [
        "};\r\n",
        "extern unsigned long _etext; \r\n", "extern unsigned long _data; \r\n",
        "extern unsigned long _edata;\r\n", "extern unsigned long _bss; \r\n",
        "extern unsigned long _ebss; \r\n",
        "void entry_main(unsigned short n, WORD w, BIT b)\r\n", "{\r\n ",
        " unsigned long *pulSrc, *pulDest;\r\n ", " if(n == 0)\r\n ", " {\r\n ",
        "  pulSrc = &_etext; \r\n ", "  for(pulDest = &_data; pulDest < &_edata; ) \r\n ",
        "  {\r\n ", "   *pulDest++ = *pulSrc++;\r\n ", "  }\r\n ",
        "  for(pulDest = &_bss; pulDest < &_ebss; ) \r\n ", "  {\r\n ",
        "   *pulDest++ = 0;\r\n ", "  }\r\n ", " }\r\n ", " else \r\n ", " {\r\n ",
        "   fun_buffer[n](w,b); \r\n ", " }\r\n ", "}\r\n",
    ]
    return f


def make_bat(blocks):
    path = lambda tail: '"' + DATA_ROOT + '"' + tail
    T, C, O = path("/macro/temp/"), path("/macro/compiler/bin/"), path("/macro/bin/" + IMAGE_BASE + ".bin")
    f = []
    for name, _ in blocks:
        f += [C, "arm-none-eabi-gcc.exe -c -Wall -fpic ", T, name,
              ".c -mcpu=cortex-m3 -mthumb -o", T, name, ".o -lm\r\n"]
    f += [C, "arm-none-eabi-gcc.exe -mcpu=cortex-m3 -mthumb ", T,
          "plc.c -Os -Wall -nostartfiles -T ", T, "plc.ld -o ", T, "plc.o -lm 2>> ", T, "error.txt\r\n"]
    f += [C, "arm-none-eabi-ld.exe -T ", T, "plc.ld -o ", T, "plc.out ", T, "plc.o 2>> ", T, "error.txt\r\n"]
    f += [C, "arm-none-eabi-objcopy.exe -Obinary ", T, "plc.out ", O]
    return f


write("plc.h", plc_h())
write("plc_layout0.ld", plc_ld(0x08069010, 0x1FF0, 0x2000F400, 0xC00))
write("plc_cpu3.ld", plc_ld(0x08096010, 0x1FF0, 0x20028800, 0x7800))
write("plc_0blocks.c", plc_c([]))
write("plc_2blocks.c", plc_c(BLOCKS))
write("CACI.c", ["#include \"plc.h\"\r\n", BLOCKS[1][1]])
write("make_0blocks.bat", make_bat([]))
write("make_2blocks.bat", make_bat(BLOCKS))
