/*
 * Builds and writes the operand comment file and supplies the comment dialog's related texts.
 * commentExportPath joins the chosen folder and the file name, commentExportText assembles the
 * header and one quoted line per row, and writeCommentExport encodes that text and writes it
 * through QSaveFile. The remaining functions give the translated box texts, the name under which
 * an operand is listed, and the filter rule that decides which rows are listed.
 */
#include "tools/CommentExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCodec>

#include <cerrno>

#include "common/GraphIOElemVar.h"

namespace {

// Returns the field unchanged unless it holds a comma, quote, CR or LF; for example a,"b becomes
// "a,""b".
QString csvField(const QString& field)
{
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"'))
        && !field.contains(QLatin1Char('\r')) && !field.contains(QLatin1Char('\n')))
        return field;
    QString quoted = field;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString commentExportPath(const QString& folder)
{
    QString dir = folder;
    // Backslashes become slashes so QDir joins the name as one component, e.g. "C:\out" gives
    // "C:/out/comment.csv".
    dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir(dir).filePath(QString::fromLatin1(kCommentExportFileName));
}

QString commentExportText(const QVector<CommentExportRow>& rows, const QString& header)
{
    QString text = header + QLatin1Char('\n');
    for (const CommentExportRow& row : rows)
        text += csvField(row.name) + QLatin1Char(',') + csvField(row.comment) + QLatin1Char('\n');
    return text;
}

CommentExportResult writeCommentExport(const QString& folder, const QVector<CommentExportRow>& rows,
                                       const QString& header)
{
    CommentExportResult result;
    // An empty folder is refused before anything is written, with the text of the ENOENT error.
    if (folder.isEmpty()) {
        result.errorText = qt_error_string(ENOENT);
        return result;
    }
    QTextCodec* codec = QTextCodec::codecForLocale();
    // IgnoreHeader keeps the encoder from writing a byte-order mark.
    QTextEncoder encoder(codec, QTextCodec::IgnoreHeader);
    const QByteArray bytes = encoder.fromUnicode(commentExportText(rows, header));

    QSaveFile file(commentExportPath(folder));
    // A short write counts as a failure, and commit runs only after the whole text is written; on
    // failure the temporary file is dropped and any earlier file is left untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        result.errorText = file.errorString(); // the uncommitted file is discarded
        return result;
    }
    result.written = true;
    return result;
}

// The texts of the comment dialog's boxes, in its translation context.
QString commentExportExistsTitle() { return QCoreApplication::translate("QNoteView", "导出文件"); }
QString commentExportExistsText() { return QCoreApplication::translate("QNoteView", "文件已经存在，是否要覆盖"); }
QString commentExportFailedTitle() { return QCoreApplication::translate("QNoteView", "读取文件"); }

QString commentExportFailedText(const QString& errorText)
{
    return QCoreApplication::translate("QNoteView", "无法读取文件%1:\n%2.")
        .arg(QString::fromLatin1(kCommentExportFileName), errorText);
}

// Fills g_mapElemType on first use; the reverse lookup gives an empty prefix for a kind without
// one. For example X with address 8 gives "X10" (octal), and D with address 100 gives "D100".
QString elemCommentName(qint32 kind, quint16 address, QString* prefix)
{
    if (g_mapElemType.isEmpty())
        initElemTypeMap();
    const QString kindPrefix = g_mapElemType.key(kind);
    if (prefix)
        *prefix = kindPrefix;
    const int base = kind == REG_X || kind == REG_Y ? 8 : 10;
    return kindPrefix + QString::number(address, base);
}

// For example, the filter "x" becomes "X" and matches rows whose prefix is X, while "d1" becomes
// "D1" and matches D1, D10 and D100.
bool elemCommentListed(const QString& name, const QString& prefix, const QString& filter)
{
    const QString text = filter.toUpper();
    if (text.isEmpty())
        return true;
    if (text.size() == 1)
        return prefix == text;
    return name.startsWith(text);
}
