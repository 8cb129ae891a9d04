#include "funcblocks/CompileErrors.h"

#include "common/DataRoot.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

CompileErrorFile readCompileErrors(const QString &folder)
{
    CompileErrorFile result;
    QFile file(folder + QStringLiteral("error.txt"));
    if (!file.open(QIODevice::ReadWrite)) {
        const QString missing = QStringLiteral("/Marco/temp目录不存在！");
        result.warningLines << QStringLiteral("警告-:打开错误文件失败！")
                            << QStringLiteral("提示-:") + QDir::currentPath() + missing
                            << QStringLiteral("提示-:") + dataRoot() + missing;
        return result;
    }
    result.opened = true;
    result.text = QString::fromUtf8(file.readAll());
    return result;
}

QString stripToolPrefix(const QString &line)
{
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
    const QString text = errors.text.isEmpty() ? QStringLiteral("0 errors\n") : errors.text;
    QStringList lines;
    for (const QString &part : text.split(QLatin1Char('\n')))
        lines << stripToolPrefix(part);
    lines << (imageExists ? QStringLiteral("编译成功!") : QStringLiteral("编译失败!"));
    return lines;
}
