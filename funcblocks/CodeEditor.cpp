#include "funcblocks/CodeEditor.h"

#include "app/MainWindow.h"
#include "common/PromptService.h"
#include "funcblocks/MacroHeaderRule.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "project/ProjectModified.h"

#include <QPainter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTextBlock>

CodeEditor::CodeEditor(QWidget *parent) : QPlainTextEdit(parent)
{
    lineNumberArea = new LineNumberArea(this);
    connect(this, &CodeEditor::blockCountChanged, this, &CodeEditor::updateLineNumberAreaWidth);
    connect(this, &CodeEditor::updateRequest, this, &CodeEditor::updateLineNumberArea);
    connect(this, &CodeEditor::cursorPositionChanged, this, &CodeEditor::highlightCurrentLine);
    // saveFlag runs before reName on every change.
    connect(this, &CodeEditor::textChanged, this, &CodeEditor::saveFlag);
    connect(this, &CodeEditor::textChanged, this, &CodeEditor::reName);
    updateLineNumberAreaWidth(0);
    highlightCurrentLine();
}

CodeEditor::~CodeEditor() = default;

int CodeEditor::lineNumberAreaWidth()
{
    int digits = 1;
    for (int n = blockCount(); n > 9; n /= 10)
        ++digits;
    return digits * fontMetrics().horizontalAdvance(QLatin1Char('9')) + 3;
}

void CodeEditor::updateLineNumberAreaWidth(int)
{
    setViewportMargins(lineNumberAreaWidth(), 0, 0, 0);
}

void CodeEditor::updateLineNumberArea(const QRect &rect, int dy)
{
    if (dy)
        lineNumberArea->scroll(0, dy);
    else
        lineNumberArea->update(0, rect.y(), lineNumberArea->width(), rect.height());
    if (rect.contains(viewport()->rect()))
        updateLineNumberAreaWidth(0);
}

void CodeEditor::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect cr = contentsRect();
    lineNumberArea->setGeometry(QRect(cr.left(), cr.top(), lineNumberAreaWidth(), cr.height()));
}

void CodeEditor::highlightCurrentLine()
{
    QList<QTextEdit::ExtraSelection> selections;
    if (!isReadOnly()) {
        QTextEdit::ExtraSelection selection;
        // Yellow lightened by 200 % is white under Qt's HSV rule.
        selection.format.setBackground(QColor(Qt::yellow).lighter(200));
        selection.format.setProperty(QTextFormat::FullWidthSelection, true);
        selection.cursor = textCursor();
        selection.cursor.clearSelection();
        selections.append(selection);
    }
    setExtraSelections(selections);
}

void CodeEditor::lineNumberAreaPaintEvent(QPaintEvent *event)
{
    QPainter painter(lineNumberArea);
    painter.fillRect(event->rect(), Qt::lightGray);

    QTextBlock block = firstVisibleBlock();
    int number = block.blockNumber() + 1;
    int top = int(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + int(blockBoundingRect(block).height());
    while (block.isValid() && top <= event->rect().bottom()) {
        if (block.isVisible() && bottom >= event->rect().top()) {
            painter.setPen(Qt::black);
            painter.drawText(0, top, lineNumberArea->width(), fontMetrics().height(),
                             Qt::AlignRight, QString::number(number));
        }
        block = block.next();
        top = bottom;
        bottom = top + int(blockBoundingRect(block).height());
        ++number;
    }
    viewport()->update();
}

void CodeEditor::saveFlag()
{
    // The highlighter's colouring arrives as a change notice too; only a new text counts (the
    // first text set into the editor included).
    QString text = toPlainText();
    if (m_textCounted && text == m_countedText)
        return;
    m_countedText = std::move(text);
    m_textCounted = true;
    if (compiled == 1)
        compiled = 0;
    markProjectModified();
}

void CodeEditor::reName()
{
    MainWindow *main = g_mainWindow;
    const int i = main ? int(main->macroEditors.indexOf(this)) : -1;
    if (i < 0 || i >= g_functionBlocks.size())
        return;
    // The record follows the editor on every change, so a save never stores an older text
    // than the one shown and built; only this block's record is written (two blocks may share
    // a name).
    const QString text = toPlainText();
    g_functionBlocks[i].source = text;
    // The cursor at a line's start (Enter, a whole new text): the name is looked at on the
    // next change.
    if (textCursor().positionInBlock() == 0)
        return;
    QTabWidget *tabs = main->macroTab;
    if (!tabs || tabs->count() < main->macroItems.size() || i >= main->macroItems.size()
        || i >= tabs->count())
        return;
    const QString oldTitle = tabs->tabText(i);
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        if (!MacroHeaderRule::isHeaderLine(line))
            continue;
        const QString name = MacroHeaderRule::headerName(line);
        if (name.isEmpty())
            return;
        if (nameTakenByOther(name, i)) {
            showMessage(this, QMessageBox::Warning, tr("警告"), tr("函数重名!"));
            return;
        }
        // The last header line of the text decides the name.
        main->macroItems.at(i)->setText(0, name);
        g_functionBlocks[i].name = name;
        tabs->setTabText(i, name);
        if (main->projectTree)
            main->projectTree->update();
        tabs->update();
        main->renumberCallmRefs(name, oldTitle, 0);
    }
}

bool CodeEditor::nameTakenByOther(const QString &name, int self)
{
    for (int k = 0; k < g_functionBlocks.size(); ++k) {
        if (k != self && g_functionBlocks.at(k).name == name)
            return true;
    }
    return false;
}

void CodeEditor::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Swallowed: a double click selects no word.
    event->accept();
}

LineNumberArea::LineNumberArea(CodeEditor *editor) : QWidget(editor), codeEditor(editor) {}

QSize LineNumberArea::sizeHint() const
{
    return QSize(codeEditor->lineNumberAreaWidth(), 0);
}

void LineNumberArea::paintEvent(QPaintEvent *event)
{
    codeEditor->lineNumberAreaPaintEvent(event);
}
