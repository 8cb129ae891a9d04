// Texts of the C function-block library: the ready-made functions, the common header and the
// linker script of a function-block build, and the memory window per model type.

#include "addrcheck/FunctionLibrary.h"
#include "addrcheck/AddrCheckExports.h"
#include "addrcheck/MacroBuildTexts.h"

// These defaults equal the window that setmacroaddress sets for model type 0, so a build before
// any call to it gets that window.
qint32 macroaddress = 0x08069010;
qint32 ramorigin = 0x2000F400;
qint32 ramlength = 0xC00;
qint32 modelType = 0;

namespace {

// The order sets the index funNamePath takes, e.g. index 1 gives C_Lib/RPCI.c; the assertion below
// keeps the count at 23.
const char *const kLibraryFunctions[] = {
    "CACI", "RPCI", "CRCC", "DDO",   "DSL", "CACF", "RPCF",  "PCI",    "NL10", "NLO",  "ASSH", "FAAS",
    "QFI",  "DSF32", "MULI", "LFI",  "PCF", "FAC",  "ITF",   "QEF",    "SUMI16", "MULF", "EIOF",
};
constexpr quint32 kLibraryCount = sizeof kLibraryFunctions / sizeof kLibraryFunctions[0];
static_assert(kLibraryCount == 23, "the library dialog indexes 23 functions");

// Lower-case hex with no prefix and no leading zeros, read as unsigned so a negative value prints
// its 32-bit pattern; 0x2000F400 gives 2000f400, placed after the script's 0x.
QString hex(qint32 value)
{
    return QString::number(quint32(value), 16);
}

} // namespace

QStringList funName()
{
    return QStringList();
}

// One declaration per library function, in kLibraryFunctions order, each with the signature of the
// header's pFuntion type.
QStringList funDec()
{
    QStringList list;
    for (const char *name : kLibraryFunctions)
        list << QStringLiteral("void %1( WORD W , BIT B )").arg(QLatin1String(name));
    return list;
}

QString funNamePath(quint32 index)
{
    if (index >= kLibraryCount)
        return QString();
    return QStringLiteral("C_Lib/%1.c").arg(QLatin1String(kLibraryFunctions[index]));
}

QString creat_H_file()
{
    return plcHeaderText();
}

QString creat_ld_file()
{
    // The ROM length is 0x1FF0 for every model; only the origins and the RAM length change with
    // the model type.
    return QStringLiteral("MEMORY\r\n"
                          "{\r\n "
                          "rom (rx) : ORIGIN = 0x")
           + hex(macroaddress)
           + QStringLiteral(", LENGTH = 0x1FF0\r\n "
                            "ram (rwx) : ORIGIN = 0x")
           + hex(ramorigin) + QStringLiteral(", LENGTH = 0x") + hex(ramlength)
           + linkerScriptTail();
}

qint32 getmacroaddress()
{
    return modelType;
}

qint32 setmacroaddress(qint32 type)
{
    modelType = type;
    switch (type) {
    case 0:
        macroaddress = 0x08069010; ramorigin = 0x2000F400; ramlength = 0xC00;
        break;
    case 2:
        macroaddress = 0x0807E010; ramorigin = 0x2001DA94; ramlength = 0x256C;
        break;
    case 3:
        macroaddress = 0x08096010; ramorigin = 0x20028800; ramlength = 0x7800;
        break;
    default: // other model types keep the window they had
        break;
    }
    return type;
}
