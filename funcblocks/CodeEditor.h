#pragma once
// The code editor of one C function block: a plain-text editor with a line-number gutter, a
// white cursor line, a compiled flag and the watch on the block's header. One per tab of the
// function-block editor window, in block order.

#include <QPlainTextEdit>

class LineNumberArea;

class CodeEditor : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit CodeEditor(QWidget *parent = nullptr);
    ~CodeEditor() override;

    // Paints the gutter's event rectangle: light grey, the line numbers right-aligned in black.
    void lineNumberAreaPaintEvent(QPaintEvent *event);
    // digits of the line count × the advance of "9" + 3 pixels.
    int lineNumberAreaWidth();

    qint32 compiled = 0;  // 1 while the block is built from its current text
    LineNumberArea *lineNumberArea = nullptr;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void updateLineNumberAreaWidth(int newBlockCount);
    void highlightCurrentLine();
    void updateLineNumberArea(const QRect &rect, int dy);
    void saveFlag();
    // The block's name from its header line "void NAME(WORD W, BIT B)", carried to its record,
    // tree item and tab; the record's source follows the text.
    void reName();

private:
    static bool nameTakenByOther(const QString &name, int self);

    // The text the last counted change left; colouring also reports a change, with the same text.
    QString m_countedText;
    bool m_textCounted = false;
};

// The gutter of a code editor; it asks its editor for its width and its painting.
class LineNumberArea : public QWidget
{
public:
    explicit LineNumberArea(CodeEditor *editor);

    QSize sizeHint() const override;

    CodeEditor *codeEditor;

protected:
    void paintEvent(QPaintEvent *event) override;
};
