// The code editor as a user meets it (typing, clicks, a double click, a read-only library
// block), its line-number gutter, and the C colouring: per line, the format each character
// gets and the block state that carries a block comment to the next line. A picture of an
// editor goes to artefacts/funcblocks.

#include "funcblocks/CodeEditor.h"
#include "funcblocks/HighlighterSyntax.h"
#include "project/ProjectModified.h"
#include "../PictureCheck.h"
#include "../TestArtefacts.h"

#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

using namespace picture_check;

namespace {

// An editor set up as the main window makes one for a block.
std::unique_ptr<CodeEditor> blockEditor(const QString &source)
{
    auto editor = std::make_unique<CodeEditor>();
    QFont font(QStringLiteral("Courier"), 10);
    font.setFixedPitch(true);
    editor->setFont(font);
    editor->setTabStopDistance(32);
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor->setPlainText(source);
    new HighlighterSyntax(editor->document());
    editor->resize(640, 360);
    return editor;
}

// One character per character of the line: K keyword (blue, bold), C class name (dark
// magenta, bold), G comment (dark green), I quoted (italic, editor's colour), . unformatted.
QString formatMask(const QTextBlock &block)
{
    QString mask(block.length() - 1, QLatin1Char('.'));
    for (const QTextLayout::FormatRange &r : block.layout()->formats()) {
        const QTextCharFormat &f = r.format;
        QChar c = QLatin1Char('?');
        const bool bold = f.fontWeight() == QFont::Bold;
        const QColor fg = f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor();
        if (fg == QColor(Qt::blue) && bold && !f.fontItalic())
            c = QLatin1Char('K');
        else if (fg == QColor(Qt::darkMagenta) && bold && !f.fontItalic())
            c = QLatin1Char('C');
        else if (fg == QColor(Qt::darkGreen) && !bold && !f.fontItalic())
            c = QLatin1Char('G');
        else if (!fg.isValid() && !bold && f.fontItalic())
            c = QLatin1Char('I');
        for (int i = r.start; i < r.start + r.length && i < mask.size(); ++i)
            mask[i] = c;
    }
    return mask;
}

// The viewport margin the gutter sits in.
int leftMargin(const CodeEditor &editor)
{
    return editor.viewport()->x() - editor.contentsRect().left();
}

} // namespace

class TestCodeEditor : public QObject
{
    Q_OBJECT

private slots:
    void rules()
    {
        QTextDocument doc;
        HighlighterSyntax h(&doc);
        QCOMPARE(h.rules().size(), 44);
        QCOMPARE(h.rules().at(0).pattern.pattern(), QStringLiteral("\\bchar\\b"));
        QCOMPARE(h.rules().at(29).pattern.pattern(), QStringLiteral("\\#include\\b"));
        QCOMPARE(h.rules().at(40).pattern.pattern(), QStringLiteral("\\bsigned int\\b"));
        QCOMPARE(h.rules().at(41).pattern.pattern(), QStringLiteral("\\bQ[A-Za-z]+\\b"));
        QCOMPARE(h.rules().at(43).pattern.pattern(), QStringLiteral("\".*\""));
        for (const HighlightRule &rule : h.rules())
            QVERIFY2(rule.pattern.isValid(), qPrintable(rule.pattern.pattern()));
    }

    void highlight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("masks");   // one per line, separated by "|"
        QTest::addColumn<QString>("states");  // block state per line

        QTest::newRow("keyword") << "int x;" << "KKK..." << "0";
        QTest::newRow("keyword in a line comment") << "x; // int y" << "...GGGGGGGG" << "0";
        QTest::newRow("keyword in quotes") << "s = \"int\";" << "....IIIII." << "0";
        QTest::newRow("two strings, first to last quote")
            << "f(\"a\", int, \"b\");" << "..IIIIIIIIIIIII.." << "0";
        QTest::newRow("quoted word in a line comment")
            << "// say \"int\" now" << "GGGGGGGIIIIIGGGG" << "0";
        QTest::newRow("#include without blank") << "#include <m.h>" << "KKKKKKKK......" << "0";
        QTest::newRow("# include with blank") << "# include <m.h>" << "..............." << "0";
        QTest::newRow("class names") << "QString Qx Q Q1" << "CCCCCCC.CC....." << "0";
        QTest::newRow("unsigned int") << "unsigned int x" << "KKKKKKKKKKKK.." << "0";
        QTest::newRow("letters of any script are word characters") << "中int x" << "......" << "0";
        QTest::newRow("comment over three lines")
            << "a /* b\nint c\nd */ int e" << "..GGGG|GGGGG|GGGG.KKK.." << "110";
        QTest::newRow("slash star slash is a whole comment") << "/*/" << "GGG" << "0";
        QTest::newRow("opened inside a string")
            << "s = \"/*\"; int x" << "....IGGGGGGGGGG" << "1";
        QTest::newRow("opened inside a line comment") << "// x /* y" << "GGGGGGGGG" << "1";
        QTest::newRow("two comments on a line")
            << "/* a */ int /* b */ c" << "GGGGGGG.KKK.GGGGGGG.." << "0";
        QTest::newRow("closing without an open comment") << "*/ int" << "...KKK" << "0";
        QTest::newRow("rules again after the close")
            << "/* open\nint x */ QString s" << "GGGGGGG|GGGGGGGG.CCCCCCC.." << "10";
    }

    void highlight()
    {
        QFETCH(QString, text);
        QFETCH(QString, masks);
        QFETCH(QString, states);
        QTextDocument doc;
        doc.setPlainText(text);
        HighlighterSyntax h(&doc);
        QCoreApplication::processEvents();  // the highlighter colours a loaded text from the event loop
        QStringList got;
        QString gotStates;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            got << formatMask(b);
            gotStates += QString::number(b.userState());
        }
        QCOMPARE(got.join(QLatin1Char('|')), masks);
        QCOMPARE(gotStates, states);
    }

    // Typing "/*" on the first line turns the lines below into comment; deleting it gives them
    // their colours back.
    void typedCommentReachesTheNextLines()
    {
        auto editor = blockEditor(QStringLiteral("a\nint b;\nint c;"));
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        editor->moveCursor(QTextCursor::Start);
        QTest::keyClicks(editor.get(), QStringLiteral("/*"));
        const QTextDocument *doc = editor->document();
        QCOMPARE(formatMask(doc->findBlockByNumber(2)), QStringLiteral("GGGGGG"));
        QCOMPARE(doc->findBlockByNumber(2).userState(), 1);
        QTest::keyClick(editor.get(), Qt::Key_Backspace);
        QCOMPARE(formatMask(doc->findBlockByNumber(2)), QStringLiteral("KKK..."));
        QCOMPARE(doc->findBlockByNumber(2).userState(), 0);
    }

    void gutterWidth_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("digits");
        QTest::newRow("empty") << 0 << 1;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("nine") << 9 << 1;
        QTest::newRow("ten") << 10 << 2;
        QTest::newRow("99") << 99 << 2;
        QTest::newRow("100") << 100 << 3;
    }

    void gutterWidth()
    {
        QFETCH(int, lines);
        QFETCH(int, digits);
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text << QStringLiteral("x");
        auto editor = blockEditor(text.join(QLatin1Char('\n')));
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        const int width = digits * editor->fontMetrics().horizontalAdvance(QLatin1Char('9')) + 3;
        QCOMPARE(editor->lineNumberAreaWidth(), width);
        QCOMPARE(leftMargin(*editor), width);
        QCOMPARE(editor->lineNumberArea->width(), width);
        QCOMPARE(editor->lineNumberArea->sizeHint(), QSize(width, 0));
    }

    // The gutter grows when Enter makes the tenth line.
    void gutterGrowsWhileTyping()
    {
        auto editor = blockEditor(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9"));
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        const int one = leftMargin(*editor);
        editor->moveCursor(QTextCursor::End);
        QTest::keyClick(editor.get(), Qt::Key_Return);
        QCOMPARE(leftMargin(*editor) - one,
                 editor->fontMetrics().horizontalAdvance(QLatin1Char('9')));
    }

    // Every change clears the compiled flag and marks the project modified, also one that puts
    // the built text back.
    void typingClearsTheCompiledFlag()
    {
        int modified = 0;
        setProjectModifiedHandler([&modified] { ++modified; });
        const auto reset = qScopeGuard([] { setProjectModifiedHandler(nullptr); });
        auto editor = blockEditor(QStringLiteral("void Fun1(WORD W, BIT B)\n{\n}"));
        QCOMPARE(modified, 1);  // loading the text is a change too
        QCOMPARE(editor->compiled, 0);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        modified = 0;
        editor->compiled = 1;
        QTest::keyClicks(editor.get(), QStringLiteral("x"));
        QCOMPARE(editor->compiled, 0);
        QCOMPARE(modified, 1);
        editor->compiled = 1;
        QTest::keyClick(editor.get(), Qt::Key_Backspace);
        QCOMPARE(editor->toPlainText(), QStringLiteral("void Fun1(WORD W, BIT B)\n{\n}"));
        QCOMPARE(editor->compiled, 0);
        QCOMPARE(modified, 2);
    }

    // The cursor line is white in an editable editor; a read-only one gets no highlight once the
    // user clicks into it.
    void cursorLine()
    {
        auto editor = blockEditor(QStringLiteral("int a;\nint b;"));
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        QCOMPARE(editor->extraSelections().size(), 1);
        const QTextEdit::ExtraSelection line = editor->extraSelections().first();
        QCOMPARE(line.format.background().color(), QColor(255, 255, 255));
        QVERIFY(line.format.property(QTextFormat::FullWidthSelection).toBool());
        QVERIFY(!line.cursor.hasSelection());

        editor->setReadOnly(true);
        const QRect second = editor->cursorRect(QTextCursor(editor->document()->findBlockByNumber(1)));
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(editor->textCursor().blockNumber(), 1);
        QVERIFY(editor->extraSelections().isEmpty());
        QTest::keyClicks(editor.get(), QStringLiteral("x"));
        QCOMPARE(editor->toPlainText(), QStringLiteral("int a;\nint b;"));
    }

    void doubleClickSelectsNothing()
    {
        auto editor = blockEditor(QStringLiteral("alpha beta gamma"));
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        QTextCursor c(editor->document());
        c.setPosition(7);  // inside "beta"
        const QPoint at = editor->cursorRect(c).center();
        // A double click as the window system delivers it: a click, then the double click.
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(editor->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(editor->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(!editor->textCursor().hasSelection());
        QVERIFY(qAbs(editor->textCursor().position() - 7) <= 1);
    }

    // The editor as it shows a block: grey gutter with the numbers, coloured C, white cursor line.
    void picture()
    {
        auto editor = blockEditor(QStringLiteral(
            "/***************************** \n FunctionName:Fun1 \n*****************************/ \n"
            "void Fun1(WORD W, BIT B)\n{\n    static int calls = 0; // 调用次数\n"
            "    if (W[0] > 10)\n        FW[1] = _PI * W[0];\n    else\n        *B = 1;\n"
            "    QString s = \"not C\";\n}"));
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        editor->moveCursor(QTextCursor::End);
        const QImage image = editor->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(writePngArtefact(image, artefactDir(QStringLiteral("funcblocks"))
                                            + QStringLiteral("/code-editor.png")));
        // The gutter: a light grey ground with dark digits down its whole height (one number
        // a line, right-aligned), judged by contrast: the digits' greys differ by machine.
        const int gutter = editor->lineNumberAreaWidth();
        const QRect gutterArea(2, 2, gutter - 2, image.height() - 4);
        const int ground = greyCount(image, gutterArea, 170, 215);
        QVERIFY2(ground > gutterArea.width() * gutterArea.height() / 2, qPrintable(QString::number(ground)));
        QVERIFY2(inkCount(image, gutterArea) > 20, "no digits in the gutter");
        const QRect digits = inkBounds(image, gutterArea);
        const int lineHeight = editor->fontMetrics().height();
        QVERIFY2(digits.height() > 10 * lineHeight, qPrintable(QString::number(digits.height())));
        QVERIFY2(digits.right() > gutterArea.center().x(), "the numbers are not right-aligned");
        // The text: keywords blue, comments green, QString (not C) magenta, by hue.
        const QRect text(gutter + 4, 2, image.width() - gutter - 24, image.height() - 4);
        QVERIFY(hueCount(image, text, Hue::Blue) > 20);
        QVERIFY(hueCount(image, text, Hue::Green) > 20);
        QVERIFY(hueCount(image, text, Hue::Magenta) > 5);
        QCOMPARE(hueCount(image, gutterArea, Hue::Blue), 0);
    }
};

QTEST_MAIN(TestCodeEditor)
#include "tst_codeeditor.moc"
