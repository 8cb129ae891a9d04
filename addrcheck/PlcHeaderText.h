#pragma once
// The common header of every C function-block build: the types WORD and BIT that a block
// receives, the float and int views of W, and the type of a block function. The operand
// library hands it out (creat_H_file) and the IDE's build writes it as plc.h.

#include <QString>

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
