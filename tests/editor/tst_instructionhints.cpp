// Operand hints of the instruction entry: the hint file read once per run from the data root
// (its warnings, what the reader takes from it), the popup while the user types and moves
// the cursor (bold operand, rows and wrapping with the test fonts), and the hint file the
// program ships.

#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QFontMetrics>
#include <QtTest>

#include "TestArtefacts.h"
#include "common/CellMetrics.h"
#include "editor/QLDInputDlg.h"
#include "editor/TWidget.h"
#include "editor/TypedInstruction.h"
#include "ladder/CellStream.h"
#include "ladder/GraphIOElemBase.h"
#include "PictureCheck.h"
#include "support/EditorFixture.h"
#include "support/InstructionEntry.h"

using namespace ladder_test;
using namespace picture_check;

namespace {

// Sentinel contents for hintFile rather than document data: with this value the test writes no
// hint file at all, so the entry finds nothing at the data root.
const QByteArray kMissing = "<missing>";
// With this value the test creates a directory at the hint file's path, so the file exists but
// cannot be opened as a file.
const QByteArray kDirectory = "<directory>";

// Places of the operand lines by the popup's rule, from the widths of the test fonts.
QVector<QPoint> expectedPlaces(const QStringList &lines, int width)
{
    // Widths come from the comment font, so the expected places depend on the fonts installed for
    // the tests.
    const QFontMetrics metrics(g_qfontCommentFont);
    QVector<QPoint> places;
    int x = 20;
    // The first row's height depends on the line count: three lines start at y 40, five or more at
    // y 30.
    int y = lines.size() < 5 ? 40 : 30;
    for (const QString &line : lines) {
        places << QPoint(x, y);
        x += 35 + metrics.horizontalAdvance(line);
        // The wrap test runs after the line is placed, so the line that crosses the limit stays in
        // its row and only the next one starts at x 20, one row (20 pixels) lower; with the
        // 451-wide popup the limit is x 402.
        if (x >= width - 49) {
            x = 20;
            y += 20;
        }
    }
    return places;
}

} // namespace

// Each test opens the instruction entry on a fresh program, sets up the hint file at the data root
// beforehand, and reads the results through the global hint map and the popup widget.
class TestInstructionHints : public QObject
{
    Q_OBJECT

private slots:
    // The fixture is set up once for the whole class; a setup failure stops the run and reports
    // the fixture's error text.
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
    }

    void init()
    {
        // The root is created before the program is opened and is replaced for every test
        // function.
        m_root = std::make_unique<EntryTestRoot>(m_fix.main());
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN));
    }

    void cleanup()
    {
        // The fixture is reset before the root is dropped, and that reset clears the prompts
        // recorded by the previous test.
        m_fix.reset();
        m_root.reset();
    }

    void hintFile_data()
    {
        // Each row gives the file content (or a sentinel), the warning text expected, the name
        // looked up, and the lines expected under that name.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("warning"); // empty: none
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("lines");

        const QByteArray add = hintDocument({{"ADD", {"ADD", "IN1", "IN2", "OUT"}}});
        QTest::newRow("an entry") << add << "" << "ADD" << QStringList{"ADD", "IN1", "IN2", "OUT"};
        // A name that appears twice keeps only the lines of its last entry.
        QTest::newRow("the later of two entries")
            << hintDocument({{"ADD", {"old"}}, {"MOV", {"MOV"}}, {"ADD", {"new", "S"}}}) << ""
            << "ADD" << QStringList{"new", "S"};
        // Names are matched exactly, so an entry written in lower case is not found under the
        // upper-case name.
        QTest::newRow("a lower-case name is never found")
            << hintDocument({{"add", {"ADD"}}}) << "" << "ADD" << QStringList{};
        // Each child node of an entry gives one line. Text, comment and processing-instruction
        // nodes give empty lines, and elements give all of their text, nested text included. Here
        // the five nodes give "", "", "S", "" and "D1".
        QTest::newRow("nodes that are not elements give empty lines")
            << QByteArray("<r><Instruction Name=\"MOV\">text<!-- c --><A>S</A><?pi x?>"
                          "<B>D<i>1</i></B></Instruction></r>")
            << "" << "MOV" << QStringList{"", "", "S", "", "D1"};
        // Entries are found at any depth of the document, and the names of their child elements
        // have no effect on the lines.
        QTest::newRow("wherever it stands, element names ignored")
            << QByteArray("<a><b><c><Instruction Name=\"INC\"><x>INC</x><y>IN</y>"
                          "</Instruction></c></b></a>")
            << "" << "INC" << QStringList{"INC", "IN"};
        // An entry without a Name attribute is stored under the empty name.
        QTest::newRow("no name attribute: the empty name")
            << QByteArray("<Instruction><T>t</T></Instruction>") << "" << "" << QStringList{"t"};
        // An unclosed document gives no hints and, unlike a missing or unreadable file, no
        // warning.
        QTest::newRow("not XML: nothing, no message")
            << QByteArray("<Instruction Name=\"ADD\"><T>t</T>") << "" << "ADD" << QStringList{};
        // A missing file and a file that cannot be opened each give their own warning text and no
        // hints.
        QTest::newRow("missing") << kMissing << "参数配置文件未找到" << "ADD" << QStringList{};
        QTest::newRow("unreadable") << kDirectory << "参数配置文件无法打开" << "ADD"
                                    << QStringList{};
    }

    void hintFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, warning);
        QFETCH(QString, name);
        QFETCH(QStringList, lines);
        // The path is built from the data root and the hint file name, which is where the entry
        // reads from.
        const QString path = dataFilePath(instructionHintFileName());
        if (content == kDirectory)
            QVERIFY(QDir().mkpath(path));
        else if (content != kMissing)
            QVERIFY(writeHintFile(content));

        // The file is read when the entry opens, so the file and its sentinel must be in place
        // before this call.
        auto dialog = showEntry(m_fix.canvas(), m_fix.cell(0, 0, 0));
        QCOMPARE(instructionHints(name), lines);
        // An empty warning column means that no message box may be shown at all.
        if (warning.isEmpty()) {
            QCOMPARE(m_fix.prompt.asked.size(), 0);
            return;
        }
        // Exactly one warning is expected. It must carry the fixed title and the warning icon and
        // be parented to the entry dialog, not to the main window.
        QCOMPARE(m_fix.prompt.asked.size(), 1);
        QCOMPARE(m_fix.prompt.asked.first().title, QStringLiteral("警告"));
        QCOMPARE(m_fix.prompt.asked.first().text, warning);
        QCOMPARE(m_fix.prompt.asked.first().icon, QMessageBox::Warning);
        QCOMPARE(m_fix.prompt.parents.first(), dialog.get());
    }

    // A file without hints is tried, and its warning shown, at every opening; once read, the
    // hints stay for the run.
    void readOncePerRun()
    {
        // No hint file is written in this test, so each of the first two openings tries to read it
        // and warns again.
        showEntry(m_fix.canvas(), m_fix.cell(0, 0, 0));
        showEntry(m_fix.canvas(), m_fix.cell(0, 0, 0));
        QCOMPARE(m_fix.prompt.asked.size(), 2);
        QCOMPARE(m_fix.prompt.asked.at(1).text, QStringLiteral("参数配置文件未找到"));

        QVERIFY(writeHintFile(hintDocument({{"ADD", {"first"}}})));
        // The first successful read fills the hints. The later rewrite with "second" is not read
        // again, and neither opening adds a warning.
        showEntry(m_fix.canvas(), m_fix.cell(0, 0, 0));
        QVERIFY(writeHintFile(hintDocument({{"ADD", {"second"}}})));
        showEntry(m_fix.canvas(), m_fix.cell(0, 0, 0));
        QCOMPARE(m_fix.prompt.asked.size(), 2);
        QCOMPARE(instructionHints(QStringLiteral("ADD")), QStringList{"first"});
    }

    // The popup follows the first word; the operand under the cursor is bold.
    void emphasis()
    {
        QVERIFY(writeHintFile(hintDocument({{"ADD", {"ADD", "IN1", "IN2", "OUT"}}})));
        auto dialog = showEntry(m_fix.canvas(), m_fix.cell(0, 0, 0));
        // The popup is hidden until a word with hints is typed. It takes no focus and is a child
        // of the main window, so it can sit outside the dialog.
        TWidget *popup = dialog->hintWidget();
        QVERIFY(popup->isHidden());
        QCOMPARE(popup->focusPolicy(), Qt::NoFocus);
        QCOMPARE(popup->parentWidget(), m_fix.main());

        QTest::keyClicks(dialog->eleEdit(), QStringLiteral("add"));
        QVERIFY(!popup->isHidden());
        // The lower-case word "add" finds the upper-case entry, so the typed word is matched to
        // entries without regard to case.
        QCOMPARE(popup->hints().first(), QStringLiteral("ADD"));
        // 0xFFFF marks that no operand is bold while the cursor is still in the instruction word.
        QCOMPARE(popup->emphasis(), ushort(0xFFFF));
        QTest::keyClick(dialog->eleEdit(), Qt::Key_Space);
        QCOMPARE(popup->emphasis(), ushort(0));
        QTest::keyClicks(dialog->eleEdit(), QStringLiteral("d0  d1 d2"));
        // With the cursor at the end of "add d0  d1 d2", the third operand (index 2) is bold,
        // because the double blank counts as one separator.
        QCOMPARE(popup->emphasis(), ushort(2));

        QTest::keyClick(dialog->eleEdit(), Qt::Key_Home);
        // Moving the cursor back into the instruction word clears the bold operand again.
        QCOMPARE(popup->emphasis(), ushort(0xFFFF));
        for (int i = 0; i < 6; ++i) // into "d0": past "add " and "d"
            QTest::keyClick(dialog->eleEdit(), Qt::Key_Right);
        QCOMPARE(popup->emphasis(), ushort(0));
        for (int i = 0; i < 4; ++i) // "add d0  d|1": two blanks count as one
            QTest::keyClick(dialog->eleEdit(), Qt::Key_Right);
        QCOMPARE(popup->emphasis(), ushort(1));
        QTest::keyClick(dialog->eleEdit(), Qt::Key_End);
        QCOMPARE(popup->emphasis(), ushort(2));

        // Another instruction without hints hides the popup.
        dialog->eleEdit()->selectAll();
        QTest::keyClicks(dialog->eleEdit(), QStringLiteral("MOV D0"));
        // MOV has no entry in this file, so typing it hides the popup even though it is a known
        // instruction.
        QVERIFY(popup->isHidden());
        // In symbol mode the first word is an operand, found only when it names an entry.
        dialog->comboBox()->setCurrentIndex(1);
        dialog->eleEdit()->selectAll();
        QTest::keyClicks(dialog->eleEdit(), QStringLiteral("X0"));
        // In symbol mode "X0" names no entry, so the popup stays hidden; "add" does name one and
        // shows the popup.
        QVERIFY(popup->isHidden());
        dialog->eleEdit()->selectAll();
        QTest::keyClicks(dialog->eleEdit(), QStringLiteral("add"));
        QVERIFY(!popup->isHidden());
    }

    void placesOfLines_data()
    {
        QTest::addColumn<QStringList>("lines"); // operand lines
        // The expected number of rows that the operand lines take in the popup.
        QTest::addColumn<int>("rows");
        // Three lines are fewer than five, so the single row starts at y 40.
        QTest::newRow("three lines, one row at 40") << QStringList{"IN1", "IN2", "OUT"} << 1;
        // Five lines move the first row up to y 30.
        QTest::newRow("five lines start at 30") << QStringList{"S", "N1", "N2", "D", "N3"} << 1;
        // These lines are wide enough in the comment font to cross the wrap limit, giving a second
        // row.
        QTest::newRow("long lines wrap")
            << QStringList{"脉冲参数地址: D0 起始的参数区", "加减速时间(ms): 100 毫秒",
                           "输出脉冲Y: Y0", "方向Y: Y1"}
            << 2;
    }

    void placesOfLines()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, rows);
        // The entry is put straight into the global map: its first line is the title and the rest
        // are the operand lines that the test places.
        g_instructionHints.insert(QStringLiteral("T"), QStringList{"T  title"} + lines);
        TWidget popup;
        // A new popup is 451 by 70 and can grow to at most 500 wide; the expected places use the
        // actual width.
        QCOMPARE(popup.size(), QSize(451, 70));
        QCOMPARE(popup.maximumSize(), QSize(500, 70));
        // The first word "T" selects the entry inserted above, which shows the popup.
        popup.setHints({QStringLiteral("T"), QString()}, 1);
        QVERIFY(!popup.isHidden());
        const QVector<QPoint> places = popup.operandLinePlaces();
        QCOMPARE(places, expectedPlaces(lines, popup.width()));
        QCOMPARE(places.first(), QPoint(20, lines.size() < 5 ? 40 : 30));
        // The last line's row lies 20 pixels per extra row below the first; with two rows it is 20
        // pixels lower.
        QCOMPARE(places.last().y(), places.first().y() + 20 * (rows - 1));
        // Wherever the y value changes between two neighbouring lines, the later line must begin
        // at the left margin.
        for (int i = 1; i < places.size(); ++i) {
            if (places.at(i).y() != places.at(i - 1).y())
                QCOMPARE(places.at(i).x(), 20); // a new row starts at the left
        }

        // The painting: the yellow field (a solid fill) in a dark frame.
        const QImage image = popup.grab().toImage();
        // The pixel at (4, 20) lies inside the fill and the pixel at (0, 30) on the frame.
        QCOMPARE(image.pixelColor(4, 20), QColor(255, 255, 211));
        QVERIFY(luminance(image.pixel(0, 30)) < 64);
        // The picture is named after the line count, for example instruction_hints_3.png, so each
        // data row keeps its own file.
        writePngArtefact(image, QDir(artefactDir(QStringLiteral("editor")))
                                    .filePath(QStringLiteral("instruction_hints_%1.png")
                                                  .arg(lines.size())));
    }

    void followsTheDialog()
    {
        QVERIFY(writeHintFile(hintDocument({{"ADD", {"ADD", "IN1", "IN2", "OUT"}}})));
        auto dialog = showEntry(m_fix.canvas(), m_fix.cell(0, 0, 0));
        QTest::keyClicks(dialog->eleEdit(), QStringLiteral("ADD "));
        // The popup sits 80 pixels right of and 80 pixels above the dialog's position.
        QCOMPARE(dialog->hintWidget()->pos(), dialog->pos() + QPoint(80, -80));
        dialog->move(dialog->pos() + QPoint(130, 250));
        // After the dialog moves, the popup is repositioned later rather than at once, so the
        // comparison is retried until it holds or times out.
        QTRY_COMPARE(dialog->hintWidget()->pos(), dialog->pos() + QPoint(80, -80));
    }

    // The hint file delivered beside the program is the one the element model gives, with an
    // entry of a title and one line per typed operand for every keyword.
    void shippedFile()
    {
        // The shipped file is looked for in the directory named by LADDER_BIN_DIR, beside the
        // built program.
        QFile shipped(QDir(qEnvironmentVariable("LADDER_BIN_DIR"))
                          .filePath(instructionHintFileName()));
        QVERIFY2(shipped.open(QIODevice::ReadOnly), qPrintable(shipped.fileName()));
        const QByteArray content = shipped.readAll();
        // The shipped bytes must equal the document generated from the element model, so a change
        // to the model needs the file to be generated again.
        QCOMPARE(content, instructionHintsDocument());

        QMap<QString, QStringList> hints;
        // The file is also read back through the same reader that the entry uses, which must
        // report a complete read.
        QCOMPARE(readInstructionHintFile(shipped.fileName(), hints), HintFileResult::Read);
        const OrderMap &map = m_fix.main()->orderMap;
        // For each keyword a cell is built from its order-map code, and its variable count gives
        // the number of typed operands. The keyword's entry must have that many lines plus one for
        // the title.
        for (const QString &name : QLDInputDlg::keywordList()) {
            std::unique_ptr<GraphIOElemBase> cell(
                createCellForCode(map.value(name), name, 0, 0, nullptr));
            QVERIFY2(hints.contains(name), qPrintable(name));
            QCOMPARE(hints.value(name).size(),
                     1 + typedOperandCount(map.value(name), cell->elemVars.size()));
        }
        // Beyond the title, ADD has one line per operand and LD a single line.
        QCOMPARE(hints.value(QStringLiteral("ADD")).mid(1), (QStringList{"IN1", "IN2", "OUT"}));
        QCOMPARE(hints.value(QStringLiteral("LD")).mid(1), QStringList{"BIT"});
    }

private:
    EditorFixture m_fix;
    std::unique_ptr<EntryTestRoot> m_root;
};

QTEST_MAIN(TestInstructionHints)
#include "tst_instructionhints.moc"
