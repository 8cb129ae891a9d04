#pragma once
// Building function-block programs with the ARM cross toolchain in the tests: the generated
// program text (entry table, the blocks, dispatch table and entry point) and the tools run
// with argument lists, as the function-block build runs them.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace ArmBuild {

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Absolute path of a tool of the toolchain ("gcc", "objcopy", ...); empty when not installed.
inline QString tool(const QString &name)
{
    return QStandardPaths::findExecutable(QStringLiteral("arm-none-eabi-") + name);
}

// Runs program with args in dir; *out receives everything it printed. True when it ran and
// exited with 0.
inline bool run(const QString &dir, const QString &program, const QStringList &args, QString *out)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(120000))
        return false;
    *out = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// plc.c as the function-block build writes it for the blocks given as (name, source) in
// dispatch order: block k is fun_buffer[k], nop is entry 0.
inline QByteArray macroProgram(const QList<QPair<QByteArray, QByteArray>> &blocks)
{
    QByteArray text = "#include \"plc.h\" \r\n"
                      "void entry_main(unsigned short n, WORD w, BIT b);\r\n"
                      "__attribute__ (( section(\"vectors\") )) void (* const VectorArray[])"
                      "(unsigned short n, WORD w, BIT b)=\r\n"
                      "{\r\n entry_main\r\n};\r\n"
                      "void nop(WORD W, BIT B)\r\n"
                      "{\r\n ;\r\n}\r\n";
    for (const auto &block : blocks)
        text += block.second + "\r\n";
    text += "const pFuntion fun_buffer[]=\r\n{\r\n nop,\r\n ";
    for (int i = 0; i < blocks.size(); ++i)
        text += blocks.at(i).first + (i + 1 < blocks.size() ? ",\r\n " : "\r\n ");
    text += "};\r\n"
            "extern unsigned long _etext; \r\n"
            "extern unsigned long _data; \r\n"
            "extern unsigned long _edata;\r\n"
            "extern unsigned long _bss; \r\n"
            "extern unsigned long _ebss; \r\n"
            "void entry_main(unsigned short n, WORD w, BIT b)\r\n"
            "{\r\n  unsigned long *pulSrc, *pulDest;\r\n  if(n == 0)\r\n  {\r\n "
            "  pulSrc = &_etext; \r\n   for(pulDest = &_data; pulDest < &_edata; ) \r\n "
            "  {\r\n    *pulDest++ = *pulSrc++;\r\n   }\r\n "
            "  for(pulDest = &_bss; pulDest < &_ebss; ) \r\n   {\r\n    *pulDest++ = 0;\r\n "
            "  }\r\n  }\r\n  else \r\n  {\r\n    fun_buffer[n](w,b); \r\n  }\r\n}\r\n";
    return text;
}

} // namespace ArmBuild
