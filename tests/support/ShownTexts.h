#pragma once
// What a user reads in a window: the texts of its visible widgets (titles, labels, buttons,
// menus, list, table and tree entries, headers, tool tips, fields), the texts the English
// interface keeps in Chinese (tests/data/translations/kept_chinese.tsv), and the labels and
// buttons whose text is wider than they are.

#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class QWidget;

namespace ladder_test {

// One text of a window: where it shows (object names from the window down) and the text.
struct ShownText
{
    QString where;
    QString text;
};

// Whether widget belongs to window: window itself, or inside it and not in a window of its own
// (a dock docked in the main window belongs to the dock, a floating one too).
bool inWindow(const QWidget *widget, const QWidget *window);

// A Chinese character (or a full-width punctuation mark) in text.
bool hasChinese(const QString &text);

// The texts of window and of its visible children, including the entries of its menus, combo
// boxes, lists, tables and trees (also the ones scrolled away or folded) and their headers.
QVector<ShownText> shownTexts(QWidget *window);

// The texts of the list that may show in Chinese in the English interface, as patterns.
class KeptChinese
{
public:
    // Reads the list and, for its "every text of the context" rows, the translation file.
    // False with the reason when either cannot be read.
    bool load(const QString &listFile, const QString &translationFile, QString *error);

    // A text is accepted when no Chinese is left after taking out every kept text in it.
    bool accepts(const QString &text) const;
    // The texts of shown that are not accepted, each as "where: text".
    QStringList refused(const QVector<ShownText> &shown) const;

    struct Row
    {
        QString kind;    // "kept" or "data"
        QString context; // "MainWindow", or "MainWindow|project tree" with a disambiguation
        QString source;  // as in the translation file; "*" for the whole context
        QString reason;
    };
    const QVector<Row> &rows() const { return m_rows; }

private:
    QVector<Row> m_rows;
    QList<QRegularExpression> m_patterns; // longest first
};

// The labels, buttons, check boxes, radio buttons and group boxes of window whose text does
// not fit their width in their own font; the closed combo boxes narrower than one of their
// entries; table cells and heads and list entries cut short. A table cell the user can edit
// holds data of any length and is left out, unless its text is one of programTexts (the
// program's own texts); a cell cut short with its whole text as its tool tip is accepted.
// Each as "where: text".
QStringList textsTooWide(QWidget *window, const QSet<QString> &programTexts = {});

// The source directory (LADDER_SOURCE_DIR, which CTest sets) joined with path.
QString sourcePath(const QString &path);

} // namespace ladder_test
