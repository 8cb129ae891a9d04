#include "link/DownloadFiles.h"

#include "common/DataRoot.h"
#include "link/CreateDownloadFile.h"

#include <QCoreApplication>
#include <QSaveFile>

namespace {

QString translated(const char *text) { return QCoreApplication::translate("MainWindow", text); }

bool writeWhole(const QString &relativePath, const QByteArray &bytes)
{
    QSaveFile file(dataFilePath(relativePath));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool writePart(const char *relativePath, const QByteArray &part, QString &message)
{
    const QString path = QString::fromLatin1(relativePath);
    if (writeWhole(path, part))
        return true;
    message = path + translated(QT_TRANSLATE_NOOP("MainWindow", "打开失败"));
    return false;
}

} // namespace

bool writeCodeFile(QString &message)
{
    return writePart("compile/codefile.bin", CreateDownloadFile::buildCodePart(), message);
}

bool writeModbusFile(QString &message)
{
    QString problem;
    const QByteArray part = CreateDownloadFile::buildModbusPart(&problem);
    if (!writePart("compile/modbusfile.bin", part, message))
        return false;
    if (!problem.isEmpty())
        message = problem;
    return true;
}

bool writeCommentFile(QString &message)
{
    return writePart("compile/commfile.bin", CreateDownloadFile::buildCommentPart(), message);
}

bool writeElemInitFile(QString &message)
{
    return writePart("compile/elemInitfile.bin", CreateDownloadFile::buildElemInitPart(), message);
}

bool writeConfigFile(QString &message)
{
    return writePart("compile/CONFIG.bin", CreateDownloadFile::buildConfigPart(), message);
}

bool writeMacroFile(QString &error)
{
    const QByteArray part = CreateDownloadFile::buildMacroPart(error);
    if (part.isEmpty())
        return false;
    const QString path = QStringLiteral("compile/Macro.bin");
    if (writeWhole(path, part))
        return true;
    error = path + translated(QT_TRANSLATE_NOOP("MainWindow", " 打开失败"));
    return false;
}

bool writeDownloadFiles(bool withFunctionBlocks, QString &message)
{
    if (!writeCodeFile(message) || !writeModbusFile(message) || !writeCommentFile(message)
        || !writeElemInitFile(message) || !writeConfigFile(message))
        return false;
    return !withFunctionBlocks || writeMacroFile(message);
}
