#pragma once
// The generated files of a function-block build, as texts: the common header plc.h, the linker
// script plc.ld, one NAME.c per block and plc.c with the dispatch table and the entry point.
// Each text is the whole file, its final line feed included; they are written as UTF-8.

#include <QString>
#include <QVector>

// Memory regions of the image as the linker script gives them.
struct MacroMemoryLayout
{
    quint32 romOrigin = 0;
    quint32 romLength = 0;
    quint32 ramOrigin = 0;
    quint32 ramLength = 0;

    // The layout in force (g_macroFlashOrigin, g_macroSizeLimit, g_macroRamOrigin,
    // g_macroRamLength).
    static MacroMemoryLayout current();
};

// One block as the build compiles it: the C function's name and its source text.
struct MacroBlock
{
    QString name;
    QString source;
};

QString plcHeaderFileText();
QString linkerScriptFileText(const MacroMemoryLayout &layout);
QString blockFileText(const QString &source);
// plc.c: every block's source, then fun_buffer with nop at index 0 and block k at index k,
// then entry_main, which copies the initialised data (n = 0) or calls fun_buffer[n].
QString plcSourceFileText(const QVector<MacroBlock> &blocks);

// Creates or truncates the file and writes the text whole as UTF-8; false when it cannot.
bool writeMacroBuildFile(const QString &path, const QString &text);
