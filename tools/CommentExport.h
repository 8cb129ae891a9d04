#pragma once
// The operand comment export: the listed rows of the comment dialog written to comment.csv in
// a folder the user chose.
//
// The file: the header line "元件,注释", then one "name,comment" line per row, each line ended
// by a single LF, in the locale's codec (QTextCodec::codecForLocale), no byte-order mark. A field
// holding a comma, a double quote, CR or LF is quoted as RFC 4180 does (quotes around it, inner
// quotes doubled), so a comment never adds a field; every other line is written as it stands.

#include <QString>
#include <QVector>

inline constexpr char kCommentExportFileName[] = "comment.csv";

struct CommentExportRow
{
    QString name;    // element name as listed, e.g. X10 or D100
    QString comment;
};

// The file inside the folder the text names. The text may use either separator and may end with
// one; comment.csv is joined to it as one path component.
QString commentExportPath(const QString& folder);

// The file's text before encoding. The header is the dialog's, translated for the interface
// language.
QString commentExportText(const QVector<CommentExportRow>& rows,
                          const QString& header = QStringLiteral("元件,注释"));

struct CommentExportResult
{
    bool written = false;
    QString errorText; // why the file could not be written, for the warning below
};

// Writes the file whole: on any failure the previous file, if there is one, stays as it was.
// An empty folder text names no folder and is refused like a missing folder.
CommentExportResult writeCommentExport(const QString& folder, const QVector<CommentExportRow>& rows,
                                       const QString& header = QStringLiteral("元件,注释"));

// The question before an existing file is replaced (buttons OK and Cancel).
QString commentExportExistsTitle(); // "导出文件"
QString commentExportExistsText();  // "文件已经存在，是否要覆盖"
// The warning after a failed write (one OK button).
QString commentExportFailedTitle(); // "读取文件"
QString commentExportFailedText(const QString& errorText); // "无法读取文件comment.csv:\n<error>."

// The name under which the comment dialog lists a row: the kind's prefix ("X", "AI", "TV", ...;
// empty for a kind without one) and the address, octal for X and Y, decimal for the others.
// prefix, when given, receives the kind's prefix.
QString elemCommentName(qint32 kind, quint16 address, QString* prefix = nullptr);

// Whether the comment dialog lists a row under a filter text: every row for an empty text; for
// one character, the rows whose kind prefix is that character; for more, the rows whose name
// begins with the text. The text is taken upper-cased.
bool elemCommentListed(const QString& name, const QString& prefix, const QString& filter);
