#pragma once
// Texts of a C function-block build that the operand library hands out (creat_H_file,
// creat_ld_file) and the IDE's build writes (plc.h, plc.ld).

#include <QString>

// The common header: the types WORD and BIT that a block receives, the float and int views of
// W, and the type of a block function.
inline QString plcHeaderText()
{
    return QStringLiteral("#ifndef _PLC_H_\r\n"
                          "#define _PLC_H_\r\n"
                          "#include <math.h>\r\n"
                          "typedef volatile signed long*     BIT;\r\n"
                          "typedef volatile signed short*    WORD;\r\n"
                          "#define FW\t\t ((float *)W)\r\n"
                          "#define DW\t\t ((int *)W)\r\n"
                          "#define _PI             3.1415926\r\n"
                          "typedef  void (*pFuntion)(WORD W, BIT B);\r\n"
                          "#endif");
}

// The linker script after the value of its RAM length: the end of MEMORY and the sections (the
// entry table first, code and read-only data in ROM up to _etext, the initialised data loaded
// behind them and copied to RAM, the zeroed data in RAM).
inline QString linkerScriptTail()
{
    return QStringLiteral("\r\n"
                          "}\r\n"
                          "SECTIONS \r\n"
                          "{\r\n "
                          ".text : { \r\n "
                          "*(vectors)\r\n "
                          "*(.text .text.*)\r\n "
                          "*(.rodata .rodata*)\r\n "
                          "_etext = .;\r\n "
                          "} > rom\r\n "
                          " .data : AT (_etext) \r\n "
                          " {\r\n "
                          "  _data = .;\r\n "
                          "  *(.data .data.*) \r\n "
                          "  . = ALIGN(4); \r\n "
                          " _edata = . ;\r\n "
                          " } > ram\r\n "
                          " .bss (NOLOAD) : "
                          " {\r\n "
                          "  _bss = . ;\r\n "
                          "  *(.bss .bss.*)\r\n "
                          "  . = ALIGN(4);\r\n "
                          " _ebss = . ;\r\n "
                          " } > ram\r\n "
                          "  . = ALIGN(4); \r\n "
                          "  _end = . ;\r\n}");
}
