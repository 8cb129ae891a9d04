#pragma once
// What the suites of the instruction entry share: the entry opened on a cell as the canvas
// opens it (shown, not run modally, so QTest can type into it), the key press of a letter,
// hint files written into a data root, and the state a test leaves behind cleared.

#include <QFile>
#include <QKeyEvent>
#include <QPair>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamWriter>

#include <memory>

#include "app/MainWindow.h"
#include "common/DataRoot.h"
#include "editor/InstructionHints.h"
#include "editor/QLDInputDlg.h"
#include "editor/QPaintrArea.h"
#include "editor/TLineEdit.h"
#include "ladder/BitCells.h"
#include "tools/ElemCommentTable.h"

namespace ladder_test {

// The entry on element (replaced: the cell OK replaces instead), over canvas, shown.
inline std::unique_ptr<QLDInputDlg> showEntry(QWidget *canvas, GraphIOElemBase *element,
                                              QKeyEvent *key = nullptr,
                                              GraphIOElemBase *replaced = nullptr)
{
    auto dialog = std::make_unique<QLDInputDlg>(element, canvas, key, replaced);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        qWarning("showEntry: the entry was not shown");
    return dialog;
}

// The key press of a letter as the canvas receives it ('l' gives Key_L with text "l").
inline QKeyEvent letterKey(char letter)
{
    const char upper = char(letter & ~0x20);
    return QKeyEvent(QEvent::KeyPress, Qt::Key_A + (upper - 'A'), Qt::NoModifier,
                     QString(QLatin1Char(letter)));
}

// The entry a letter typed on the canvas opens on its current cell, the letter already in its
// line: on a wire or an empty cell the entry works on that cell; on any other cell it starts
// from an empty copy of it and OK replaces the cell. The copy outlives the dialog.
struct LetterEntry
{
    std::unique_ptr<NullElem> copy;
    std::unique_ptr<QLDInputDlg> dialog;
};

inline LetterEntry typeLetter(QPaintrArea *canvas, char letter)
{
    LetterEntry entry;
    GraphIOElemBase *cell = canvas->currentElement();
    QKeyEvent key = letterKey(letter);
    const int type = cell->elemType();
    if (type == ELEM_HLINE || type == ELEM_NULL) {
        entry.dialog = showEntry(canvas, cell, &key);
    } else {
        entry.copy = std::make_unique<NullElem>(QString(), cell->posX, cell->posY, canvas);
        entry.copy->positionId = cell->positionId;
        entry.copy->column = cell->column;
        entry.copy->rightElem = cell->rightElem;
        entry.copy->leftElem = cell->leftElem;
        entry.copy->upElem = cell->upElem;
        entry.copy->downElem = cell->downElem;
        entry.dialog = showEntry(canvas, entry.copy.get(), &key, cell);
    }
    QLineEdit *line = entry.dialog->eleEdit();
    if (!QTest::qWaitFor([&] { return !line->text().isEmpty(); }))
        qWarning("typeLetter: the letter did not reach the line");
    return entry;
}

// Types text into a widget key by key, Chinese characters included (QTest::keyClicks takes
// ASCII only).
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

using HintEntry = QPair<QString, QStringList>; // name, lines (title first)

// A hint file holding the entries, each line a child element.
inline QByteArray hintDocument(const QList<HintEntry> &entries)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Instructions"));
    for (const HintEntry &e : entries) {
        xml.writeStartElement(QStringLiteral("Instruction"));
        xml.writeAttribute(QStringLiteral("Name"), e.first);
        for (const QString &line : e.second)
            xml.writeTextElement(QStringLiteral("Line"), line);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

// Writes the hint file of the data root.
inline bool writeHintFile(const QByteArray &content)
{
    QFile file(dataFilePath(instructionHintFileName()));
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// One test's surroundings while it lives: a data root of its own (an empty temporary folder),
// no hints read, the comment option on, an empty comment table, the project saved.
class EntryTestRoot
{
public:
    explicit EntryTestRoot(MainWindow *main)
    {
        setDataRoot(m_dir.path());
        g_instructionHints.clear();
        g_bCommentEditing = true;
        g_elemCommentTable.clear();
        if (main)
            main->isSaved = true;
    }
    ~EntryTestRoot() { setDataRoot(QString()); }
    EntryTestRoot(const EntryTestRoot &) = delete;
    EntryTestRoot &operator=(const EntryTestRoot &) = delete;

private:
    QTemporaryDir m_dir;
};

} // namespace ladder_test
