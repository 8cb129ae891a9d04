/*
 * Assembles each generated build file's text from fixed pieces, the memory layout and the blocks'
 * names and sources, and writes one text to disk at a time. The fixed lines end in CR LF, and each
 * text ends with a single LF.
 */
#include "funcblocks/MacroBuildFiles.h"

#include "addrcheck/MacroBuildTexts.h"
#include "link/EquipmentModel.h"

#include <QSaveFile>

namespace {

// Layout values go into the script as lower-case hexadecimal without leading zeros.
QString hex(quint32 value)
{
    // For example, 0x1FF0 gives "1ff0" and 0 gives "0".
    return QString::number(value, 16);
}

} // namespace

MacroMemoryLayout MacroMemoryLayout::current()
{
    // The globals are read at call time, so a layout already taken does not follow a later change
    // to them.
    return {g_macroFlashOrigin, g_macroSizeLimit, g_macroRamOrigin, g_macroRamLength};
}

QString plcHeaderFileText()
{
    return plcHeaderText() + QLatin1Char('\n');
}

// The operand library's script writes the ROM length as "0x1FF0"; this one writes every value
// in lower case.
QString linkerScriptFileText(const MacroMemoryLayout &layout)
{
    // With romOrigin 0x8000 and romLength 0x1FF0 the line reads "rom (rx) : ORIGIN = 0x8000,
    // LENGTH = 0x1ff0". The text after the ram line comes from linkerScriptTail.
    return QStringLiteral("MEMORY\r\n"
                          "{\r\n "
                          "rom (rx) : ORIGIN = 0x")
        + hex(layout.romOrigin) + QStringLiteral(", LENGTH = 0x") + hex(layout.romLength)
        + QStringLiteral("\r\n "
                         "ram (rwx) : ORIGIN = 0x")
        + hex(layout.ramOrigin) + QStringLiteral(", LENGTH = 0x") + hex(layout.ramLength)
        + linkerScriptTail() + QLatin1Char('\n');
}

QString blockFileText(const QString &source)
{
    // Each NAME.c is compiled on its own, with plc.h included in front of the user's source.
    return QStringLiteral("#include \"plc.h\"\r\n") + source + QLatin1Char('\n');
}

QString plcSourceFileText(const QVector<MacroBlock> &blocks)
{
    QString text = QStringLiteral(
        "#include \"plc.h\" \r\n"
        "void entry_main(unsigned short n, WORD w, BIT b);\r\n"
        "__attribute__ (( section(\"vectors\") )) void (* const VectorArray[])(unsigned short n, "
        "WORD w, BIT b)=\r\n"
        "{\r\n entry_main\r\n};\r\n"
        "void nop(WORD W, BIT B)\r\n"
        "{\r\n ;\r\n}\r\n");
    // The sources are pasted in block order ahead of the table, so each function is defined before
    // fun_buffer names it.
    for (const MacroBlock &block : blocks)
        text += block.source + QStringLiteral("\r\n");
    text += QStringLiteral("const pFuntion fun_buffer[]=\r\n"
                           "{\r\n "
                           "nop,\r\n ");
    // For blocks A and B the table reads "nop, A, B": nop is at 0, A at 1 and B at 2, and only the
    // last name goes without a comma. With no blocks the table holds only nop.
    for (int i = 0; i < blocks.size(); ++i)
        text += blocks.at(i).name
            + (i + 1 < blocks.size() ? QStringLiteral(",\r\n ") : QStringLiteral("\r\n "));
    text += QStringLiteral("};\r\n"
                           "extern unsigned long _etext; \r\n"
                           "extern unsigned long _data; \r\n"
                           "extern unsigned long _edata;\r\n"
                           "extern unsigned long _bss; \r\n"
                           "extern unsigned long _ebss; \r\n"
                           "void entry_main(unsigned short n, WORD w, BIT b)\r\n"
                           "{\r\n "
                           " unsigned long *pulSrc, *pulDest;\r\n "
                           " if(n == 0)\r\n "
                           " {\r\n "
                           "  pulSrc = &_etext; \r\n "
                           "  for(pulDest = &_data; pulDest < &_edata; ) \r\n "
                           "  {\r\n "
                           "   *pulDest++ = *pulSrc++;\r\n "
                           "  }\r\n "
                           "  for(pulDest = &_bss; pulDest < &_ebss; ) \r\n "
                           "  {\r\n "
                           "   *pulDest++ = 0;\r\n "
                           "  }\r\n "
                           " }\r\n "
                           " else \r\n "
                           " {\r\n "
                           "   fun_buffer[n](w,b); \r\n "
                           " }\r\n "
                           "}\r\n"
                           "\n");
    return text;
}

bool writeMacroBuildFile(const QString &path, const QString &text)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    // On a short write commit is not called, and the save file drops its temporary when it goes
    // out of scope.
    return file.write(bytes) == bytes.size() && file.commit();
}
