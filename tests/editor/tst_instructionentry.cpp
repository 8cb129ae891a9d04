// The instruction entry as a user meets it on a program window: the letter that opens it in
// its line, completion of the mnemonic, the state it opens in, the comment area while
// operands are typed, the help button, and pictures of the window with its popups.

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include "TestArtefacts.h"
#include "app/ProgramLauncher.h"
#include "common/AddrCheckBinder.h"
#include "editor/InstructionKeywords.h"
#include "editor/QPaintrArea.h"
#include "editor/TLineEdit.h"
#include "editor/TWidget.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/BitCells.h"
#include "ladder/OperandText.h"
#include "support/EditorFixture.h"
#include "support/InstructionEntry.h"
#include "support/ShownTexts.h"

using namespace ladder_test;

namespace {

// The keyword list as the instruction set gives it, KEYPF left out.
const char *const kGoldenKeywords[] = {
    "W=", "W<>", "W>=", "W<=", "W>", "W<", "D=", "D<>", "D>=", "D<=", "D>", "D<",
    "F=", "F<>", "F>=", "F<=", "F>", "F<",
    "LD", "LDI", "LDIM", "LDIIM", "LDP", "LDF", "MEP", "MEF", "INV",
    "OUT", "OUTIM", "SET", "SETIM", "RST", "RSTIM", "ALT", "ALTP",
    "INVW", "INVD", "ANDW", "ANDD", "ORW", "ORD", "XORW", "XORD",
    "MOV", "MOVD", "MOVF", "MVBLK", "MVDBLK",
    "ADDF", "SUBF", "MULF", "DIVF", "SQRT", "SIN", "COS", "TAN", "LN", "EXP", "ABSF", "MEANF",
    "ADD", "ADDD", "SUB", "SUBD", "MUL", "MULW", "MULD", "DIV", "DIVW", "DIVD", "INC", "INCD",
    "DEC", "DECD", "ABS", "ABSD", "MEAN", "MEAND",
    "WTOD", "DTOW", "DTOF", "BIN", "BCD", "ROUND", "TRUNC",
    "CTU", "CTD", "CTUD",
    "TON", "TONR", "TOF",
    "FOR", "NEXT", "JMP", "LBL", "CALL", "CALLM", "TEST", "STL", "STLE", "ST",
    "SHL", "SHLD", "SHR", "SHRD", "ROL", "ROLD", "ROR", "RORD", "SHLB", "SHRB",
    "ATCH", "DTCH", "EI", "DI",
    "TRD", "TWR",
    "MBUS", "PID",
    "DPLSF", "DPWM", "DPLSY", "DPLSR", "DPLSRD", "PLSNEXT", "PLSSTOP", "ZRN", "DZRN", "PLSF",
    "PWM", "PLSY", "PLSR", "PLSRD", "DRVI", "DDRVI", "DRVA", "DDRVA", "PLSA", "DPLSA", "PTO",
    "PTOA", "PSTOP", "DZRND", "TBL", "POLYLINEF", "LINEF", "ARCF", "BLOCK", "PAUSE",
    "POLYLINEI", "LINEI", "ARCI", "HMIBLOCK", "FOLLOW", "ZRNR", "EPLSR",
    "HCNT", "EHCNT", "CAM",
    "LOG", "POW", "FACT", "CMP", "CMPD", "CMPF", "ZCP", "ZCPD", "ZCPF", "NEG", "NEGD", "XCH",
    "XCHD", "XCHF", "CML", "CMLD", "SMOV", "FMOV", "FMOVD",
    "SEND", "REV"};

// Networks of the opening tests: contacts of each kind, a compare, a coil, a wire, an empty
// cell and an INV contact without operand.
const char *const kOpeningProgram =
    "LD:X000 LDI:X001 W>=:D0,K5 INV - . . . . OUT:Y000\n"
    "\n"
    ". . . . . . . . . .";

// What the completer lists for the line's text now.
QStringList completions(QCompleter *completer)
{
    QStringList out;
    if (!completer)
        return out;
    QAbstractItemModel *model = completer->completionModel();
    for (int i = 0; i < model->rowCount(); ++i)
        out << model->index(i, 0).data().toString();
    return out;
}

// The picture of a window with the popups it shows, each where it stands on the screen.
QImage composedPicture(QWidget *window, const QList<QWidget *> &popups)
{
    // frameGeometry() and mapToGlobal() are both in screen coordinates, so each popup's rectangle
    // is united with the window's. For example, a 552×39 window at (100,100) with a popup 200 px
    // tall just below it gives an area 552 px wide and about 239 px tall.
    QRect area = window->frameGeometry();
    for (QWidget *p : popups)
        area |= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
    // A freshly made ARGB32 image holds undefined data, so it is filled white; any part of the
    // area no widget covers then stays white.
    QImage image(area.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Subtracting area.topLeft() turns screen positions into image positions. The window is
    // painted first so that popups, drawn after it, lie on top; its grab covers only its client
    // area, so the frame strip stays white.
    painter.drawPixmap(window->mapToGlobal(QPoint(0, 0)) - area.topLeft(), window->grab());
    for (QWidget *p : popups)
        painter.drawPixmap(p->mapToGlobal(QPoint(0, 0)) - area.topLeft(), p->grab());
    return image;
}

// A row of the variable table: name for the operand of kind and number.
VarTableEntry variable(const QString &name, ePLCRegType kind, int number)
{
    // The address text is formatted from kind and number before strVarName is set, so operandText
    // sees the operand without the name.
    VarTableEntry row;
    row.name = name;
    row.operand.eRegType = kind;
    row.operand.nAddr = number;
    row.address = operandText(row.operand);
    row.operand.strVarName = name;
    return row;
}

// Installs a recording launcher while it lives.
struct LauncherScope : RecordingLauncher
{
    // The recording launcher is installed for the scope's whole life and removed in the
    // destructor, so no later test starts programs through an object that no longer exists.
    LauncherScope() { ProgramLauncher::install(this); }
    ~LauncherScope() override { ProgramLauncher::install(nullptr); }
};

} // namespace

// Every test opens a program through the shared fixture m_fix, which is set up once and reset
// after each test; m_root is made anew per test and bound to the fixture's main window.
class TestInstructionEntry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QString error;
        // setUp runs once for the whole class and reports why it failed through error, which
        // becomes the failure message.
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
    }

    void init()
    {
        // Each test gets a hint file with entries only for ADD and MOV; clearedLine relies on the
        // first ADD line being the first hint shown.
        m_root = std::make_unique<EntryTestRoot>(m_fix.main());
        QVERIFY(writeHintFile(hintDocument(
            {{"ADD", {"ADD  整数加法", "IN1: 加数", "IN2: 被加数", "OUT: 和"}},
             {"MOV", {"MOV  传送", "S: 源", "D: 目标"}}})));
    }

    void cleanup()
    {
        // The variable table is global and operandBoxes fills it, so it is emptied before the
        // fixture and the root are dropped.
        g_varTable.clear();
        m_fix.reset();
        m_root.reset();
    }

    void keywordList()
    {
        QStringList golden;
        for (const char *k : kGoldenKeywords)
            golden << QString::fromLatin1(k);
        // Counting the golden list first means an array entry lost or duplicated in editing fails
        // here, before the order comparison below.
        QCOMPARE(golden.size(), 180);
        // QStringList comparison is element by element, so the entry must list the keywords in
        // exactly this order, not merely the same set.
        QCOMPARE(QLDInputDlg::keywordList(), golden);
        QVERIFY(!QLDInputDlg::keywordList().contains(QStringLiteral("KEYPF")));
    }

    void symbolEntries_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("symbol");
        // The nine contact symbols go with codes 51 to 59 and combo entries 1 to 9. For example, i
        // = 2 gives code 53, entry 3 and "-|/|-".
        const char *const symbols[] = {"-| |-", "-|||-", "-|/|-", "-|/||-", "-|↑|-", "-|↓|-",
                                       "-↑-", "-↓-", "-/-"};
        for (int i = 0; i < 9; ++i)
            QTest::addRow("contact %d", 51 + i) << quint32(51 + i) << i + 1
                                                << QString::fromUtf8(symbols[i]);
        // The two coils take entries 10 and 11. SET, a wire (code 0) and ADD have no symbol, so
        // they expect entry 0 and an empty text.
        QTest::newRow("OUT") << 9651u << 10 << "-( )";
        QTest::newRow("OUTIM") << 9652u << 11 << "-(|)";
        QTest::newRow("SET has no symbol") << 9653u << 0 << "";
        QTest::newRow("wire") << 0u << 0 << "";
        QTest::newRow("ADD") << 10001u << 0 << "";
    }

    void symbolEntries()
    {
        QFETCH(quint32, code);
        QFETCH(int, entry);
        QFETCH(QString, symbol);
        // The code-to-entry mapping is checked on its own before any dialog is opened.
        QCOMPARE(contactCodeIndex(code), entry);
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN));
        auto dialog = showEntry(m_fix.canvas(), m_fix.cell(0, 0, 0));
        // One empty item, nine contacts and two coils make the 12 items.
        QCOMPARE(dialog->comboBox()->count(), 12);
        QCOMPARE(dialog->comboBox()->itemText(0), QString());
        // For rows with entry 0 this checks item 0 again and expects it empty.
        QCOMPARE(dialog->comboBox()->itemText(entry), entry ? symbol : QString());
        // Every symbol is an instruction name the entry accepts.
        if (entry)
            QCOMPARE(m_fix.main()->orderMap.value(symbol), int(code));
    }

    void completion_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("offered");
        // Lower-case typing still offers upper-case keywords, so matching ignores case.
        QTest::newRow("ld") << "ld" << QStringList{"LD", "LDI", "LDIM", "LDIIM", "LDP", "LDF"};
        // Offers keep the keyword list's order, not alphabetical order: the six word compares come
        // first and WTOD, which stands much later in the list, comes last.
        QTest::newRow("w: word compares, then WTOD")
            << "w" << QStringList{"W=", "W<>", "W>=", "W<=", "W>", "W<", "WTOD"};
        QTest::newRow("pi offers PID") << "pi" << QStringList{"PID"};
        // KEYPF is the only keyword that begins KEY and it is kept out of the list, so nothing is
        // offered.
        QTest::newRow("KEYPF is not offered") << "KEY" << QStringList{};
        // Once a blank ends the mnemonic, the operand part gets no completion.
        QTest::newRow("nothing after a blank") << "LD X" << QStringList{};
    }

    void completion()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, offered);
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN));
        auto dialog = showEntry(m_fix.canvas(), m_fix.cell(0, 0, 0));
        QVERIFY(dialog->completer());
        QTest::keyClicks(dialog->eleEdit(), typed);
        // The text is checked first, so the completer has not replaced what was typed.
        QCOMPARE(dialog->eleEdit()->text(), typed);
        QCOMPARE(completions(dialog->completer()), offered);
        // The popup is visible exactly when there is at least one offer.
        QCOMPARE(dialog->completer()->popup()->isVisible(), !offered.isEmpty());
    }

    // The letter typed on the canvas is the line's first character, and the popup lists the
    // keywords starting with it. The entry keeps its own copy of the key press.
    void openingKey()
    {
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN));
        // The key event is made on the heap and deleted before show() to prove the dialog no
        // longer needs it.
        auto *key = new QKeyEvent(letterKey('l'));
        auto dialog = std::make_unique<QLDInputDlg>(m_fix.cell(0, 0, 0), m_fix.canvas(), key,
                                                    nullptr);
        delete key;
        // The letter is not in the line right after construction; it appears only once the dialog
        // is shown, which is why QTRY polls for it.
        QCOMPARE(dialog->eleEdit()->text(), QString());
        dialog->show();
        QTRY_COMPARE(dialog->eleEdit()->text(), QStringLiteral("l"));
        QStringList offered = completions(dialog->completer());
        // Only keywords starting with l are offered, in list order. LOG is the last such keyword
        // in the list, so it ends the offers.
        QCOMPARE(offered.mid(0, 6), (QStringList{"LD", "LDI", "LDIM", "LDIIM", "LDP", "LDF"}));
        QCOMPARE(offered.last(), QStringLiteral("LOG"));
        QTRY_VERIFY(dialog->completer()->popup()->isVisible());
        QVERIFY(dialog->commentBox()->isHidden()); // a mnemonic alone has no operands

        // The popup is a window of its own that the dialog's grab does not contain, so the two are
        // composed into one picture.
        writePngArtefact(composedPicture(dialog.get(), {dialog->completer()->popup()}),
                         QDir(artefactDir(QStringLiteral("editor")))
                             .filePath(QStringLiteral("instruction_entry_completion.png")));
    }

    // The letter on a box or coil opens an empty copy of the cell that OK puts in its place.
    void openingOnCoil()
    {
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN, QString::fromLatin1(kOpeningProgram)));
        // Clicking the coil first makes it the canvas's current cell, so the letter typed next
        // opens the entry on it.
        QTest::mouseClick(m_fix.canvas(), Qt::LeftButton, Qt::NoModifier, m_fix.cellPoint(0, 0, 9));
        GraphIOElemBase *coil = m_fix.cell(0, 0, 9);
        LetterEntry e = typeLetter(m_fix.canvas(), 'a');
        // The dialog targets the existing coil object even though it edits an empty copy, which is
        // why the combo starts at entry 0 rather than the OUT symbol.
        QCOMPARE(e.dialog->targetElement(), coil);
        QCOMPARE(e.dialog->comboBox()->currentIndex(), 0);
        QCOMPARE(e.dialog->eleEdit()->text(), QStringLiteral("a"));
        // Together with the opening letter the line reads "alt y1"; the lower-case mnemonic is
        // accepted.
        QTest::keyClicks(e.dialog->eleEdit(), QStringLiteral("lt y1"));
        QTest::mouseClick(e.dialog->findChild<QPushButton *>(QStringLiteral("ptn_ok")),
                          Qt::LeftButton);
        QCOMPARE(e.dialog->result(), int(QDialog::Accepted));
        // The cell is fetched again after OK because the new ALT element takes the old cell's
        // place.
        QCOMPARE(m_fix.cell(0, 0, 9)->code(), 9657); // ALT
        QCOMPARE(m_fix.canvas()->currentElement(), m_fix.cell(0, 0, 9));
    }

    void openingState_data()
    {
        QTest::addColumn<int>("network");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("completing");
        QTest::addColumn<int>("height"); // a symbol's operand shows in the comment area
        // A line shown in symbol mode, with a contact or coil entry, carries the operand in the
        // comment area and so opens at 100 px. The compare opens in mnemonic mode with its first
        // operand, and empty lines open at the first height of 39 px.
        QTest::newRow("LD contact") << 0 << 0 << 1 << "X000" << false << 100;
        QTest::newRow("LDI contact") << 0 << 1 << 3 << "X001" << false << 100;
        QTest::newRow("compare: its first operand") << 0 << 2 << 0 << "D0" << false << 39;
        // The INV contact takes entry 9 but has no operand, so its line starts empty and gets a
        // completer.
        QTest::newRow("INV without operand") << 0 << 3 << 9 << "" << true << 39;
        QTest::newRow("wire") << 0 << 4 << 0 << "" << true << 39;
        QTest::newRow("empty cell") << 0 << 5 << 0 << "" << true << 39;
        QTest::newRow("OUT coil") << 0 << 9 << 10 << "Y000" << false << 100;
    }

    void openingState()
    {
        QFETCH(int, network);
        QFETCH(int, column);
        QFETCH(int, entry);
        QFETCH(QString, line);
        QFETCH(bool, completing);
        QFETCH(int, height);
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN, QString::fromLatin1(kOpeningProgram)));
        auto dialog = showEntry(m_fix.canvas(), m_fix.cell(network, 0, column));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("梯形图输入"));
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        // initialHeight() is 39 for every cell; only the current height differs, taken from the
        // row.
        QCOMPARE(dialog->initialHeight(), 39);
        QCOMPARE(dialog->size(), QSize(552, height));
        QCOMPARE(dialog->comboBox()->currentIndex(), entry);
        QCOMPARE(dialog->eleEdit()->text(), line);
        // Only the rows whose line opens empty get a completer.
        QCOMPARE(dialog->completer() != nullptr, completing);
        QCOMPARE(dialog->focusWidget(), static_cast<QWidget *>(dialog->eleEdit()));
    }

    // Without the library's StrToAddr3 the entry opens plain: empty line, no completion,
    // no symbol.
    void openingWithoutParser()
    {
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN, QString::fromLatin1(kOpeningProgram)));
        // The parser pointer is global, so it is saved and restored right after the dialog opens
        // and before any QCOMPARE can return early and leave it null.
        const StrToAddr3Fn saved = g_pStrToAddr3;
        g_pStrToAddr3 = nullptr;
        const QKeyEvent key = letterKey('a');
        // The key lives on the stack and is const; const_cast only fits it to showEntry's
        // non-const parameter.
        auto dialog = showEntry(m_fix.canvas(), m_fix.cell(0, 0, 1),
                                const_cast<QKeyEvent *>(&key));
        g_pStrToAddr3 = saved;
        QCOMPARE(dialog->comboBox()->currentIndex(), 0);
        QCOMPARE(dialog->eleEdit()->text(), QString());
        QVERIFY(!dialog->completer());
        // The 20 ms wait lets any queued replay of the key run before the line is checked again.
        QTest::qWait(20);
        QCOMPARE(dialog->eleEdit()->text(), QString()); // no key replayed
    }

    void commentArea_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("addresses"); // empty: the area is hidden
        QTest::addColumn<int>("height");
        // The trailing blank creates a second, empty operand. X0 is shown as the formatted address
        // X000.
        QTest::newRow("a blank after LD X0: an empty second operand")
            << 0 << "LD X0 " << QStringList{"X000", ""} << 100;
        // Each row holds two pairs and adds 40 px: one or two operands give 100, three or four
        // give 140, and five give 180.
        QTest::newRow("three operands: two rows") << 0 << "add d0 d1 d2"
                                                  << QStringList{"D0", "D1", "D2"} << 140;
        QTest::newRow("five operands")
            << 0 << "ADD D0 D1 D2 D3 D4" << QStringList{"D0", "D1", "D2", "D3", "D4"} << 180;
        // A sixth operand adds no field and no height.
        QTest::newRow("six operands keep the state of five")
            << 0 << "ADD D0 D1 D2 D3 D4 D5" << QStringList{"D0", "D1", "D2", "D3", "D4"} << 180;
        QTest::newRow("a mnemonic alone") << 0 << "ADD" << QStringList{} << 39;
        // With entry 3 chosen, the whole line is read as the operand, so m5 is shown as M5.
        QTest::newRow("symbol mode: the first word is the operand")
            << 3 << "m5" << QStringList{"M5"} << 100;
        // A refused operand still gets its pair, with an empty address.
        QTest::newRow("an operand the library refuses shows empty")
            << 0 << "MOV D0 Q7" << QStringList{"D0", ""} << 100;
    }

    void commentArea()
    {
        QFETCH(int, entry);
        QFETCH(QString, typed);
        QFETCH(QStringList, addresses);
        QFETCH(int, height);
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN));
        auto dialog = showEntry(m_fix.canvas(), m_fix.cell(0, 0, 0));
        // The mode is set before typing so the text is read in that mode from the first key.
        dialog->comboBox()->setCurrentIndex(entry);
        QTest::keyClicks(dialog->eleEdit(), typed);

        QCOMPARE(dialog->height(), height);
        QCOMPARE(dialog->width(), 552);
        if (addresses.isEmpty()) {
            // The area may never have been created or may only be hidden; either counts as not
            // shown.
            QVERIFY(!dialog->commentBox() || !dialog->commentBox()->isVisible());
            return;
        }
        QGroupBox *area = dialog->commentBox();
        QVERIFY(area && area->isVisible());
        QCOMPARE(area->title(), QStringLiteral("注释编辑"));
        // The area starts at (10,44), is 480 px wide and is 55 px shorter than the dialog. For
        // example, 140 gives 85 px.
        QCOMPARE(area->geometry(), QRect(10, 44, 480, height - 55));
        QStringList shown;
        for (QLineEdit *field : dialog->addressFields()) {
            QVERIFY(field->isReadOnly());
            shown << field->text();
        }
        QCOMPARE(shown, addresses);
        // Each address field has exactly one comment field.
        QCOMPARE(dialog->commentFields().size(), addresses.size());
    }

    void fieldPlaces()
    {
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN));
        auto dialog = showEntry(m_fix.canvas(), m_fix.cell(0, 0, 0));
        QTest::keyClicks(dialog->eleEdit(), QStringLiteral("ADD D0 D1 D2"));
        const QVector<QLineEdit *> addresses = dialog->addressFields();
        const QVector<QLineEdit *> comments = dialog->commentFields();
        // Two columns of pairs, rows 36 px apart; each address field as wide as the longest
        // D operand needs (at least 41 px), its comment field after it up to the column's end.
        const int width = addresses.at(0)->width();
        QVERIFY(width >= 41);
        // The two columns start at x 10 and 250, and the rows sit at y 17 and 53.
        const QPoint places[] = {{10, 17}, {250, 17}, {10, 53}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(addresses.at(i)->geometry(), QRect(places[i], QSize(width, 20)));
            // The comment field starts 9 px after its address field and ends at the column's x +
            // 220. The inclusive QRect corners make it 20 px tall. For example, width 41 in the
            // left column gives left 60 and right 230.
            const int left = places[i].x() + width + 9;
            QCOMPARE(comments.at(i)->geometry(),
                     QRect(QPoint(left, places[i].y()), QPoint(places[i].x() + 220, places[i].y() + 19)));
        }

        // Deleting the last operand drops its pair and the second row.
        QTest::keyClick(dialog->eleEdit(), Qt::Key_Backspace);
        // Three backspaces remove " D2", the last operand and its blank.
        QTest::keyClick(dialog->eleEdit(), Qt::Key_Backspace);
        QTest::keyClick(dialog->eleEdit(), Qt::Key_Backspace);
        QCOMPARE(dialog->eleEdit()->text(), QStringLiteral("ADD D0 D1"));
        QCOMPARE(dialog->addressFields().size(), 2);
        // Two pairs fit one row, so the dialog goes back to 100 px.
        QCOMPARE(dialog->height(), 100);
    }

    void operandBoxes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("pointSize"); // of the dialog's font; 0 keeps the desktop's
        QTest::newRow("D1000") << "MOV D1000 D0" << 0;
        QTest::newRow("M8000") << "LD M8000" << 0;
        QTest::newRow("the largest numbers") << "MOV D8191 TV255" << 0;
        QTest::newRow("bit group and index") << "MOV K4M8000 D100V7" << 0;
        QTest::newRow("word bit") << "LD D8000.F" << 0;
        QTest::newRow("M8000 in a larger font") << "LD M8000" << 12;
        QTest::newRow("five operands") << "ZCP D8000 D8001 D8002 M8000 X177" << 0;
        QTest::newRow("variable") << "LD PUMP_RUNNING" << 0;
        QTest::newRow("long variable") << "MOV CONVEYOR_MOTOR_SPEED_LIMIT D0" << 0;
    }

    // Every address field shows its whole operand (or, longer than any field of its column,
    // the whole operand in its tool tip) and leaves its comment field room in its column.
    void operandBoxes()
    {
        QFETCH(QString, typed);
        QFETCH(int, pointSize);
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN));
        // The table is filled after the program opens and before typing, so the variable names
        // resolve to M8000 and D8000; cleanup empties it again.
        g_varTable = {variable(QStringLiteral("PUMP_RUNNING"), REG_M, 8000),
                      variable(QStringLiteral("CONVEYOR_MOTOR_SPEED_LIMIT"), REG_D, 8000)};
        auto dialog = showEntry(m_fix.canvas(), m_fix.cell(0, 0, 0));
        // The font is changed before typing so the fields are sized with it.
        if (pointSize > 0) {
            QFont font = dialog->font();
            font.setPointSize(pointSize);
            dialog->setFont(font);
        }
        QTest::keyClicks(dialog->eleEdit(), typed);
        const QVector<QLineEdit *> addresses = dialog->addressFields();
        const QVector<QLineEdit *> comments = dialog->commentFields();
        // Every operand follows one blank, so the field count equals the blank count. For example,
        // "MOV D1000 D0" has two.
        QCOMPARE(addresses.size(), typed.count(QLatin1Char(' ')));
        for (QLineEdit *field : addresses)
            QVERIFY(!field->text().isEmpty());
        // textsTooWide lists any text in the area that does not fit its widget; the list becomes
        // the failure message.
        const QStringList cut = textsTooWide(dialog->commentBox());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        for (int i = 0; i < addresses.size(); ++i) {
            const QRect address = addresses.at(i)->geometry();
            const QRect comment = comments.at(i)->geometry();
            // Even-indexed pairs lie in the left column, which ends at 230 (10 + 220); odd ones
            // lie in the right column, which ends at 470 (250 + 220).
            const int columnEnd = i % 2 == 0 ? 230 : 470;
            QVERIFY(comment.left() > address.right());
            QCOMPARE(comment.right(), columnEnd);
            QVERIFY2(comment.width() >= 80, qPrintable(QString::number(comment.width())));
            QVERIFY(dialog->commentBox()->rect().contains(comment));
        }
        // The picture is named after the data tag with blanks turned into underscores, for example
        // instruction_entry_five_operands.png.
        writePngArtefact(dialog->grab().toImage(),
                         QDir(artefactDir(QStringLiteral("editor")))
                             .filePath(QStringLiteral("instruction_entry_%1.png")
                                           .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')))));
    }

    // A field holds any operand of its kind: it keeps its width while the number is typed.
    void operandBoxSteady()
    {
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN));
        auto dialog = showEntry(m_fix.canvas(), m_fix.cell(0, 0, 0));
        QTest::keyClicks(dialog->eleEdit(), QStringLiteral("LD M1"));
        // The width is taken while the number has one digit; it must not change at four digits,
        // because the field is sized for the operand's kind, not its current text.
        const int width = dialog->addressFields().at(0)->width();
        QTest::keyClicks(dialog->eleEdit(), QStringLiteral("000"));
        QCOMPARE(dialog->addressFields().at(0)->text(), QStringLiteral("M1000"));
        QCOMPARE(dialog->addressFields().at(0)->width(), width);
    }

    // Clearing the line hides the area and gives the dialog its first height back; the hint
    // popup keeps the hints it showed.
    void clearedLine()
    {
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN));
        auto dialog = showEntry(m_fix.canvas(), m_fix.cell(0, 0, 0));
        // Three operands give two rows, hence 140.
        QTest::keyClicks(dialog->eleEdit(), QStringLiteral("ADD D0 D1 D2"));
        QCOMPARE(dialog->height(), 140);
        QVERIFY(!dialog->hintWidget()->isHidden());
        // Selecting all and pressing Delete empties the line in one edit.
        dialog->eleEdit()->selectAll();
        QTest::keyClick(dialog->eleEdit(), Qt::Key_Delete);
        QCOMPARE(dialog->eleEdit()->text(), QString());
        QVERIFY(!dialog->commentBox()->isVisible());
        QCOMPARE(dialog->height(), dialog->initialHeight());
        QCOMPARE(dialog->initialHeight(), 39);
        QVERIFY(!dialog->hintWidget()->isHidden());
        // The first hint is the first ADD line of the hint file written in init().
        QCOMPARE(dialog->hintWidget()->hints().value(0), QStringLiteral("ADD  整数加法"));
    }

    // With the comment option off there are neither hints nor comments; completion works.
    void commentOptionOff()
    {
        // This global switches off hints and the comment area before the program and the dialog
        // open.
        g_bCommentEditing = false;
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN));
        auto dialog = showEntry(m_fix.canvas(), m_fix.cell(0, 0, 0));
        QTest::keyClicks(dialog->eleEdit(), QStringLiteral("AD"));
        // "AD" matches ADD and the other AD keywords, so the popup shows while the option is off.
        QVERIFY(dialog->completer()->popup()->isVisible());
        QTest::keyClicks(dialog->eleEdit(), QStringLiteral("D D0 D1"));
        QVERIFY(!dialog->commentBox());
        QVERIFY(dialog->hintWidget()->isHidden());
        // Without an area the height stays at the first 39 px even with two operands.
        QCOMPARE(dialog->height(), 39);
    }

    // Comments of the typed addresses: shown from the table; a comment the user typed stays
    // while another operand is typed, the one under the cursor follows its address.
    void commentsShown()
    {
        // The table gives comments for D0 and D10 only; D1 has none.
        g_elemCommentTable = {{REG_D,
                               {{0, QStringLiteral("启动"), 1, 0, 0},
                                {10, QStringLiteral("计数"), 1, 0, 0}}}};
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN));
        auto dialog = showEntry(m_fix.canvas(), m_fix.cell(0, 0, 0));
        QTest::keyClicks(dialog->eleEdit(), QStringLiteral("MOV D0V1 D1"));
        // The V index on D0V1 is ignored, so D0's comment is shown.
        QCOMPARE(dialog->commentFields().at(0)->text(), QStringLiteral("启动")); // index ignored
        QCOMPARE(dialog->commentFields().at(1)->text(), QString());

        QLineEdit *first = dialog->commentFields().at(0);
        first->selectAll();
        // The field's text is selected first, so typing replaces the table comment.
        typeText(first, QStringLiteral("手写"));
        // Typing 0 turns D1 into D10; that pair's comment follows the new address, while the first
        // pair keeps the typed comment.
        QTest::keyClicks(dialog->eleEdit(), QStringLiteral("0"));
        QCOMPARE(dialog->addressFields().at(1)->text(), QStringLiteral("D10"));
        QCOMPARE(dialog->commentFields().at(0)->text(), QStringLiteral("手写"));
        QCOMPARE(dialog->commentFields().at(1)->text(), QStringLiteral("计数"));

        // The hint popup is a separate window, so it is composed into the picture next to the
        // dialog.
        writePngArtefact(composedPicture(dialog.get(), {dialog->hintWidget()}),
                         QDir(artefactDir(QStringLiteral("editor")))
                             .filePath(QStringLiteral("instruction_entry_comments.png")));
    }

    void help_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("page");
        // The page is found from the mnemonic whatever its case.
        QTest::newRow("typed, lower case") << 0 << "add d0 d1 d2" << "/INTCALC_ADD_I.htm";
        QTest::newRow("compare") << 0 << "W<> D0" << "/CMPOP_NE.htm";
        QTest::newRow("symbol mode: the symbol") << 3 << "X1" << "/B_INPUT.htm";
        // An empty line in symbol mode still opens the symbol's page.
        QTest::newRow("coil symbol") << 10 << "" << "/OCOIL_NORMAL.htm";
        // An unknown mnemonic and an empty line both fall back to the general page.
        QTest::newRow("unknown name: the general page") << 0 << "FOO X0" << "/OrderSys.htm";
        QTest::newRow("empty line") << 0 << "" << "/OrderSys.htm";
    }

    void help()
    {
        QFETCH(int, entry);
        QFETCH(QString, typed);
        QFETCH(QString, page);
        // A CHM viewer on the path that shows topics, and the help file in the data root.
        QTemporaryDir tools;
        const QString viewer = QDir(tools.path()).filePath(QStringLiteral("kchmviewer"));
        QFile script(viewer);
        // The script only needs to exist and be executable so that the PATH search finds it;
        // running it does nothing.
        QVERIFY(script.open(QIODevice::WriteOnly) && script.write("#!/bin/sh\n") > 0);
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The help file must exist in the data root; a few bytes are written so it is not empty.
        QFile help(dataFilePath(QStringLiteral("Kelvoid5.0.chm")));
        QVERIFY(help.open(QIODevice::WriteOnly) && help.write("ITSF") == 4);
        help.close();
        const QByteArray path = qgetenv("PATH");
        // The tool directory is put first on PATH (':' separates entries on Unix), so this script
        // is found before any installed viewer.
        qputenv("PATH", tools.path().toLocal8Bit() + ':' + path);
        // While launcher lives, program starts are recorded instead of run.
        LauncherScope launcher;

        QVERIFY(m_fix.openProgram(PLCPRG_MAIN));
        auto dialog = showEntry(m_fix.canvas(), m_fix.cell(0, 0, 0));
        dialog->comboBox()->setCurrentIndex(entry);
        QTest::keyClicks(dialog->eleEdit(), typed);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("ptn_help")),
                          Qt::LeftButton);
        // PATH is restored right after the click, before any check can return early.
        qputenv("PATH", path);

        // One click starts exactly one program, found by its full path in the tool directory.
        QCOMPARE(launcher.starts.size(), 1);
        QCOMPARE(launcher.starts.first().program, viewer);
        QCOMPARE(launcher.starts.first().arguments,
                 (QStringList{"-showPage", page, help.fileName()}));
        QVERIFY(dialog->isVisible()); // help leaves the entry open
    }

    void cancel()
    {
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN));
        auto dialog = showEntry(m_fix.canvas(), m_fix.cell(0, 0, 0));
        QTest::keyClicks(dialog->eleEdit(), QStringLiteral("LD X0"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("ptn_cancel")),
                          Qt::LeftButton);
        // Cancel rejects and hides the dialog, leaves the cell empty and pushes nothing onto the
        // undo stack.
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(m_fix.cell(0, 0, 0)->elemType(), int(ELEM_NULL));
        QCOMPARE(m_fix.main()->undoStack->count(), 0);
    }

private:
    // The fixture lives for the whole class; its state between tests is cleared by reset() in
    // cleanup().
    EditorFixture m_fix;
    std::unique_ptr<EntryTestRoot> m_root;
};

// QTEST_MAIN supplies main(), which runs every private slot as a test, calling init() and
// cleanup() around each one.
QTEST_MAIN(TestInstructionEntry)
#include "tst_instructionentry.moc"
