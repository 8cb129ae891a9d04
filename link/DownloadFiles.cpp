/*
 * Writes each download part to its own file under the data root through QSaveFile, so a file is
 * replaced only by a successful commit. One process-wide record, guarded by a mutex, serialises
 * all writes. While recording, it notes each committed path so that a later withdrawal can remove
 * those files. Every writer goes through writePart or writeWhole, and writeDownloadFiles chains
 * them in a fixed order.
 */
#include "link/DownloadFiles.h"

#include "common/DataRoot.h"
#include "link/CreateDownloadFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <mutex>

namespace {

// Texts are translated in the "MainWindow" context.
QString filesTr(const char *text) { return QCoreApplication::translate("MainWindow", text); }

// The files a compile has committed while they are recorded. The lock is held from a file's
// open to its commit, so a withdrawal finds every file whole or not there.
struct CommitRecord
{
    std::mutex lock;
    bool recording = false;
    QStringList paths;
};

CommitRecord &commitRecord()
{
    // Built on first use and shared by every writer and by the record, keep and withdraw calls.
    static CommitRecord record;
    return record;
}

bool writeWhole(const QString &relativePath, const QByteArray &bytes)
{
    CommitRecord &record = commitRecord();
    const std::lock_guard<std::mutex> hold(record.lock);
    QSaveFile file(dataFilePath(relativePath));
    // Without commit, QSaveFile discards the temporary file, so a failed write leaves the old file
    // in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    // A path is noted only after its commit has succeeded.
    if (record.recording)
        record.paths << file.fileName();
    return true;
}

bool writePart(const char *relativePath, const QByteArray &part, QString &message)
{
    const QString path = QString::fromLatin1(relativePath);
    if (writeWhole(path, part))
        return true;
    // The message is the relative path followed by the translated suffix.
    message = path + filesTr(QT_TRANSLATE_NOOP("MainWindow", "打开失败"));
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
    // An empty Modbus part is still written. Its problem text replaces the message only after the
    // write has succeeded.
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
    // An empty part means the builder has already set error, so nothing is written.
    if (part.isEmpty())
        return false;
    const QString path = QStringLiteral("compile/Macro.bin");
    if (writeWhole(path, part))
        return true;
    error = path + filesTr(QT_TRANSLATE_NOOP("MainWindow", " 打开失败"));
    return false;
}

bool writeDownloadFiles(bool withFunctionBlocks, QString &message)
{
    // Short-circuiting stops at the first failure, leaving that writer's text in message.
    if (!writeCodeFile(message) || !writeModbusFile(message) || !writeCommentFile(message)
        || !writeElemInitFile(message) || !writeConfigFile(message))
        return false;
    return !withFunctionBlocks || writeMacroFile(message);
}

void recordDownloadFiles()
{
    CommitRecord &record = commitRecord();
    const std::lock_guard<std::mutex> hold(record.lock);
    record.recording = true;
    // Notes from an earlier compile are dropped when recording starts.
    record.paths.clear();
}

void keepDownloadFiles()
{
    CommitRecord &record = commitRecord();
    const std::lock_guard<std::mutex> hold(record.lock);
    record.recording = false;
    record.paths.clear();
}

void withdrawDownloadFiles()
{
    CommitRecord &record = commitRecord();
    // Holding the lock blocks any writeWhole in another thread until the program ends.
    record.lock.lock(); // never given back: the program ends
    for (const QString &path : qAsConst(record.paths))
        QFile::remove(path);
    record.paths.clear();
}
