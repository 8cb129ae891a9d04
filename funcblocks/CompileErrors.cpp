/*
 * Turns a function-block build's error.txt into the lines the compile-message list shows.
 * readCompileErrors reads the file or gives three warning lines, stripToolPrefix trims each line's
 * tool prefix, and compileResultLines joins them with a success or failure line chosen by whether
 * the image exists.
 */
#include "funcblocks/CompileErrors.h"

#include "common/DataRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

CompileErrorFile readCompileErrors(const QString &folder)
{
    CompileErrorFile result;
    QFile file(folder + QStringLiteral("error.txt"));
    // ReadWrite creates a missing error.txt when its folder exists, so only a missing folder fails
    // here.
    if (!file.open(QIODevice::ReadWrite)) {
        const QString missing = QCoreApplication::translate("CompileThread", "/Marco/temp目录不存在！");
        const QString hint = QCoreApplication::translate("CompileThread", "提示-:");
        result.warningLines << QCoreApplication::translate("CompileThread", "警告-:打开错误文件失败！")
                            << hint + QDir::currentPath() + missing << hint + dataRoot() + missing;
        return result;
    }
    result.opened = true;
    result.text = QString::fromUtf8(file.readAll());
    return result;
}

QString stripToolPrefix(const QString &line)
{
    // Only exactly one "exe: " counts: "a/gcc.exe: x" splits into two pieces and keeps "x".
    const QStringList pieces = line.split(QStringLiteral("exe: "));
    if (pieces.size() == 2)
        return pieces.at(1);
    static const QRegularExpression debianTool(QStringLiteral(
        "^(?:[^:]*/)?(?:arm-none-eabi-)?(?:gcc|ld|ld\\.bfd|as|objcopy|collect2|cc1): "));
    const QRegularExpressionMatch m = debianTool.match(line);
    return m.hasMatch() ? line.mid(m.capturedLength()) : line;
}

QStringList compileResultLines(const QString &buildFolder, bool imageExists)
{
    const CompileErrorFile errors = readCompileErrors(buildFolder);
    if (!errors.opened)
        return errors.warningLines;
    // An empty file reads as "0 errors\n", which the split leaves as "0 errors" plus an empty
    // line.
    const QString text = errors.text.isEmpty() ? QStringLiteral("0 errors\n") : errors.text;
    QStringList lines;
    for (const QString &part : text.split(QLatin1Char('\n')))
        lines << stripToolPrefix(part);
    lines << (imageExists ? QCoreApplication::translate("CompileThread", "编译成功!")
                          : QCoreApplication::translate("CompileThread", "编译失败!"));
    return lines;
}
