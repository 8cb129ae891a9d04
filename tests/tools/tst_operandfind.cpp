// Find and replace of operands on shown program windows (main program and a subroutine, real
// address library): the canonical operand texts, the walks up, down and from the start with
// points, outputs-only, network range and wrap, the instruction find, replace, replace all and
// batch rows with their undo steps and use counts, protected programs left alone, and the find
// dialogs worked with real clicks and keys. Pictures in artefacts/tools/.

#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QUndoStack>

#include "app/HostLinkWriter.h"
#include "app/MainWindow.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/ElemCommentEntry.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"
#include "tools/ElemCommentTable.h"
#include "tools/FindParameterDialogs.h"
#include "tools/FindState.h"
#include "tools/QElemBatchReplaceDlg.h"
#include "tools/QElementReplace.h"
#include "tools/QOrderFind.h"
#include "tools/QOrderFindForm.h"

#include "support/DialogDriver.h"
#include "support/EditorFixture.h"

using namespace ladder_test;

namespace {

const QString kMain = QStringLiteral(
    "LD:M0 - - - - - - - - OUT:M10\n\n"
    "LD:M10 - - - - - - - - MOV:D100,D103\n\n"
    "W>=:D104,K5 - - - - - - - - MOV:D99,D102\n\n"
    "LD:X005 - - - - - - - - OUT:Y000");
const QString kSub = QStringLiteral("LD:M0 - - - - - - - - OUT:M0");

// A click on the indicator of the option of that name (its text may be shorter than the
// option's width).
void clickOption(QWidget *dialog, const char *name)
{
    // findChild looks the option up by object name. QVERIFY inside this helper returns only from
    // the helper, so a missing option fails the test but the caller's next steps still run.
    auto *option = dialog->findChild<QAbstractButton *>(QLatin1String(name));
    QVERIFY(option);
    // The click lands eight pixels in from the left edge, halfway down, so it hits the indicator
    // whatever the width of the label.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

} // namespace

// Each slot drives a real MainWindow through the EditorFixture. Finds and replaces are checked by
// what the canvas does and by what the recorded prompts show. m_host records what the replacement
// code sends to the host.
class tst_operandfind : public QObject
{
    Q_OBJECT

    EditorFixture m_fix;
    // Installed as the HostLinkWriter for the whole run. A replacement that changes a program is
    // expected to leave exactly one message here; one that changes nothing leaves none.
    RecordingHostLinkWriter m_host;

    MainWindow *main() const { return m_fix.main(); }
    // QList::value gives nullptr for an index past the opened programs, so win(2) with two
    // programs open is null rather than undefined.
    QLadderMain *win(int i) const { return main()->programWindows.value(i); }
    QPaintrArea *canvas() const { return m_fix.canvas(); }

    // Opens the programs (main first), the main program current, the cursor on place.
    void open(const QStringList &programs, const QString &place = QStringLiteral("0,0,0"))
    {
        // The first text is opened as the main program and every later one as a subroutine. This
        // order gives the program indexes that where() reports.
        for (int i = 0; i < programs.size(); ++i)
            QVERIFY(m_fix.openProgram(i == 0 ? PLCPRG_MAIN : PLCPRG_SUBROUTINE, programs[i]));
        // The main program must be current before click(), because click() presses on the current
        // program's canvas.
        main()->makeProgramCurrent(win(0));
        click(place);
        // The comment table is rebuilt from the opened texts so that countsMatch() starts from
        // true use counts.
        main()->rebuildCommentTables();
        // The undo stack, the saved flag and the host record are reset last. Counts of undo steps,
        // isSaved and m_host then reflect only what the test itself does, not the loading.
        main()->undoStack->clear();
        main()->setProjectSaved(true);
        m_host.clear();
    }
    // A press on the cell of the current program (the next find starts there).
    void click(const QString &place)
    {
        // place is "network,row,column". For example, "3,0,0" is split by section() into 3, 0 and
        // 0, and cellPoint turns these into a point on the canvas.
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, m_fix.cellPoint(
                              place.section(',', 0, 0).toInt(), place.section(',', 1, 1).toInt(),
                              place.section(',', 2, 2).toInt()));
    }
    // "program index:network,row,column" of the current cell of the current program.
    QString where() const
    {
        // indexOf gives -1 when no program is current. A result reads like "0:1,0,9": program 0,
        // network 1, row 0, column 9.
        return QStringLiteral("%1:%2").arg(main()->programWindows.indexOf(main()->currentProgram))
            .arg(EditorFixture::placeOf(canvas()->currentElement()));
    }
    // One find; the box it showed, else where it stopped.
    QString find(int direction, const QString &text, const QString &points = "1")
    {
        // prompt.asked collects every message box the code shows. Comparing its size before and
        // after tells a find that ended with a box apart from one that moved the cursor.
        const int before = m_fix.prompt.asked.size();
        // The tests use direction 0 to search from the start, 1 to search upwards and 2 to search
        // downwards. points is the count of consecutive addresses as text.
        canvas()->findElement(direction, text, points);
        if (m_fix.prompt.asked.size() > before)
            return m_fix.prompt.asked.constLast().text;
        return where();
    }
    QElementReplace *dialog()
    {
        // The action shows the dialog or reuses the one already made. elemReplaceDlg is read
        // through .data(), so it is null once the dialog has been deleted.
        main()->on_elementFind_triggered();
        return main()->elemReplaceDlg;
    }
    QString textOf(int program) const { return programText(win(program)->canvas()->ladder()); }
    // Every use count of the table equals a recount from the programs.
    bool countsMatch()
    {
        // The table is copied before the rebuild overwrites g_elemCommentTable. The copy holds the
        // counts the editing code kept up to date, and the rebuild gives the recount.
        const QVector<ElemCommentGroup> kept = g_elemCommentTable;
        main()->rebuildCommentTables();
        // Only rows with a nonzero count are listed, as "kind/address:count". A row that is zero
        // in one table and missing from the other does not count as a difference.
        const auto counts = [](const QVector<ElemCommentGroup> &t) {
            QStringList out;
            for (const ElemCommentGroup &g : t)
                for (const ElemCommentEntry &e : g.rows)
                    if (e.useCount)
                        out << QStringLiteral("%1/%2:%3").arg(g.kind).arg(e.address).arg(e.useCount);
            return out;
        };
        const bool same = counts(kept) == counts(g_elemCommentTable);
        // Both lists are printed on a mismatch, so the failing address shows in the log.
        if (!same)
            qWarning() << counts(kept) << counts(g_elemCommentTable);
        return same;
    }

private slots:
    void initTestCase()
    {
        // The recorder is installed before the fixture is set up. cleanupTestCase puts back
        // nullptr once all slots have run.
        HostLinkWriter::install(&m_host);
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
    }
    void cleanupTestCase() { HostLinkWriter::install(nullptr); }
    void cleanup()
    {
        // Both dialogs are deleted after each slot so that the next dialog() builds a fresh one
        // with default options. Deleting an already null pointer does nothing.
        delete main()->elemReplaceDlg.data();
        delete main()->batchReplaceDlg.data();
        m_fix.reset();
    }

    // result 0 means accepted, with out set to the canonical text. -2 is the code for an address
    // out of range and -1 for a malformed text; in both cases out stays empty.
    void normalize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("canonical");
        // X addresses are written with three digits: X5 becomes X005. The rows X8, X18 and X200
        // give -2, while X177 is accepted.
        QTest::newRow("X5") << "X5" << 0 << "X005";
        QTest::newRow("X177") << "X177" << 0 << "X177";
        QTest::newRow("X8") << "X8" << -2 << "";
        QTest::newRow("X18") << "X18" << -2 << "";
        QTest::newRow("X200") << "X200" << -2 << "";
        // D8191 is the last D address that is accepted. Leading zeros are dropped, so D007 becomes
        // D7.
        QTest::newRow("D8191") << "D8191" << 0 << "D8191";
        QTest::newRow("D8192") << "D8192" << -2 << "";
        QTest::newRow("D007") << "D007" << 0 << "D7";
        QTest::newRow("K-1") << "K-1" << -1 << "";
        QTest::newRow("D100.1") << "D100.1" << -1 << "";
        QTest::newRow("HFF") << "HFF" << -1 << "";
        QTest::newRow("H10") << "H10" << 0 << "H10";
        QTest::newRow("K 11 nines") << "K99999999999" << 0 << "K0";
        QTest::newRow("CV200") << "CV200" << 0 << "CV200";
        QTest::newRow("TV256") << "TV256" << -2 << "";
        QTest::newRow("T5") << "T5" << 0 << "T5";
        QTest::newRow("TX") << "TX" << -1 << "";
        QTest::newRow("AI31") << "AI31" << 0 << "AI31";
        QTest::newRow("AO32") << "AO32" << -2 << "";
        QTest::newRow("V8") << "V8" << -2 << "";
        QTest::newRow("D0V1") << "D0V1" << -1 << "";
        QTest::newRow("single") << "D" << -1 << "";
        QTest::newRow("Q5") << "Q5" << -1 << "";
    }
    void normalize()
    {
        QFETCH(QString, text);
        QFETCH(int, result);
        QFETCH(QString, canonical);
        QString out;
        QCOMPARE(QPaintrArea::normalizeOperandText(text, &out), result);
        QCOMPARE(out, canonical);
    }

    // Each step is what find() returns for one press: either "program:network,row,column" of the
    // cell it stopped on, or the text of the box it showed.
    void walks_data()
    {
        QTest::addColumn<QString>("cursor");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("points");
        QTest::addColumn<bool>("outputsOnly");
        QTest::addColumn<QStringList>("steps");
        // D100 with 4 points covers D100 to D103. Going down from 0,0,0, the first match is
        // MOV:D100,D103 at 1,0,9 and the second is D102 of MOV:D99,D102 at 2,0,9. The third press
        // ends the round with the finished box, and the fourth starts over at 1,0,9.
        QTest::newRow("four points, wrap to the start")
            << "0,0,0" << 2 << "D100" << "4" << false
            << QStringList{"0:1,0,9", "0:2,0,9", "查找完毕", "0:1,0,9"};
        QTest::newRow("X5 as X005") << "0,0,0" << 2 << "X5" << "1" << false
                                    << QStringList{"0:3,0,0", "查找完毕"};
        // The only X005 is the start cell itself, and it does not count as a match, so the first
        // press already reports not found.
        QTest::newRow("only match at the cursor") << "3,0,0" << 2 << "X005" << "1" << false
                                                  << QStringList{"未查找到相应元件"};
        // Going down walks on from the main program into the subroutine. There it stops at both
        // the M0 contact and the M0 coil.
        QTest::newRow("down into the subroutine and round")
            << "0,0,0" << 2 << "M0" << "1" << false
            << QStringList{"1:0,0,0", "1:0,0,9", "查找完毕"};
        // With outputs only, the LD:M0 contacts in both programs are passed over. Only the
        // subroutine's OUT:M0 is found.
        QTest::newRow("outputs only skips contacts")
            << "0,0,0" << 2 << "M0" << "1" << true << QStringList{"1:0,0,9", "查找完毕"};
        // D104 is an operand of the W>= compare in column 0, yet outputs only still finds it.
        QTest::newRow("outputs only keeps D in compares")
            << "0,0,0" << 2 << "D104" << "1" << true << QStringList{"0:2,0,0", "查找完毕"};
        // Going up from network 2, M10 is found first as the contact of network 1 and then as the
        // coil of network 0.
        QTest::newRow("upwards") << "2,0,0" << 1 << "M10" << "1" << false
                                 << QStringList{"0:1,0,0", "0:0,0,9", "查找完毕"};
        // Direction 0 ignores the cursor at 3,0,0 and begins at the first cell of the main
        // program. The cell 0,0,0 is therefore a match here.
        QTest::newRow("from the start") << "3,0,0" << 0 << "M0" << "1" << false
                                        << QStringList{"0:0,0,0", "1:0,0,0", "1:0,0,9", "查找完毕"};
        QTest::newRow("from the start, none") << "3,0,0" << 0 << "S5" << "1" << false
                                              << QStringList{"未查找到相应元件"};
        // D1.1 is refused as a malformed operand, and D9000 as out of range. Both answer the first
        // press with a box and do not move the cursor.
        QTest::newRow("form") << "0,0,0" << 2 << "D1.1" << "1" << false
                              << QStringList{"元件设置不正确"};
        QTest::newRow("range") << "0,0,0" << 2 << "D9000" << "1" << false
                               << QStringList{"请在有效范围内输入"};
    }
    void walks()
    {
        QFETCH(QString, cursor);
        QFETCH(int, direction);
        QFETCH(QString, text);
        QFETCH(QString, points);
        QFETCH(bool, outputsOnly);
        QFETCH(QStringList, steps);
        open({kMain, kSub}, cursor);
        QElementReplace *dlg = dialog();
        // checkout is the outputs-only option. The option lives on the dialog and is read by the
        // canvas find, which is why the dialog is opened even though find() calls the canvas
        // directly.
        if (outputsOnly)
            clickChild(dlg, "checkout");
        QCOMPARE(dlg->outputsOnly, outputsOnly);
        QStringList got;
        for (int i = 0; i < steps.size(); ++i)
            got << find(direction, text, points);
        QCOMPARE(got, steps);
        // A plain find must never leave the replace-all flag set.
        QCOMPARE(main()->findState.replaceAllRunning, false);
    }

    void networkRange()
    {
        // M5 is the contact of networks 0, 1, 3 and 6. Only network 3 lies between networks 2 and
        // 5.
        open({"LD:M5 - - - - - - - - OUT:Y0\n\nLD:M5 - - - - - - - - OUT:Y1\n\n"
              "LD:X0 - - - - - - - - OUT:Y2\n\nLD:M5 - - - - - - - - OUT:Y3\n\n"
              "LD:X1 - - - - - - - - OUT:Y4\n\nLD:X2 - - - - - - - - OUT:Y5\n\n"
              "LD:M5 - - - - - - - - OUT:Y6"});
        QElementReplace *dlg = dialog();
        // checkBox limits the search to one program, and checkBox_2, which that enables, limits it
        // to a network range. The range lists are enabled only after both are checked.
        clickChild(dlg, "checkBox");
        clickChild(dlg, "checkBox_2");
        QVERIFY(dlg->ui->comboBox_2->isEnabled());
        // With the lists at items 2 and 5, the first press from 0,0,0 passes over the M5 at
        // network 1 and stops at network 3.
        chooseItem(dlg->ui->comboBox_2, 2);
        chooseItem(dlg->ui->comboBox_3, 5);
        retype(dlg->ui->sOldElementName, "M5");
        QStringList got;
        for (int i = 0; i < 3; ++i) {
            const int before = m_fix.prompt.asked.size();
            clickChild(dlg, "findButton");
            got << (m_fix.prompt.asked.size() > before ? m_fix.prompt.asked.constLast().text : where());
        }
        // The last match is the next start: the only match in the range is then at the cursor.
        QCOMPARE(got, (QStringList{"0:3,0,0", "查找完毕", "未查找到相应元件"}));
        // Lists 5 and 2: refused, nothing searched.
        chooseItem(dlg->ui->comboBox_2, 5);
        chooseItem(dlg->ui->comboBox_3, 2);
        clickChild(dlg, "findButton");
        QCOMPARE(m_fix.prompt.asked.constLast().text, QString("指定网络错误"));
        // The range option without the program option: no range, the lists disabled.
        clickChild(dlg, "checkBox");
        QVERIFY(!dlg->ui->comboBox_2->isEnabled());
        QVERIFY(!dlg->ui->checkBox_2->isEnabled());
        click("0,0,0");
        QCOMPARE(find(2, "M5"), QString("0:1,0,0"));
    }

    // A start cell that is not on the walked path (another program, the walk limited to one):
    // the walk still ends after one round.
    void startCellOffPath()
    {
        open({kMain, kSub});
        QElementReplace *dlg = dialog();
        clickChild(dlg, "checkBox"); // the main program only
        // The stored start cell lies in the subroutine, while the walk covers only the main
        // program. With searchStarted false, the next press opens a new round from that cell.
        main()->findState.searchStartElement = win(1)->canvas()->ladder()->networkAt(0)
                                                   ->firstRow->firstCell;
        main()->findState.searchStarted = false;
        // M77 is in neither program, so the round ends with not found and does not walk forever.
        QCOMPARE(find(2, "M77"), QString("未查找到相应元件"));
        // With a match: found once per press until one round is done.
        main()->findState.searchStartElement = win(1)->canvas()->ladder()->networkAt(0)
                                                   ->firstRow->firstCell;
        QCOMPARE(find(2, "M0"), QString("0:0,0,0"));
        QCOMPARE(find(2, "M0"), QString("查找完毕"));
    }

    void protectedProgramsAreLeftAlone()
    {
        open({kMain, kSub, kSub});
        // passwordSet marks program 1 as protected. Program 2 has the same text but no password.
        win(1)->canvas()->ladder()->info.passwordSet = 1;
        const QString locked = textOf(1);
        dialog();
        // Going down from the main program, the find passes over protected program 1 and stops in
        // program 2.
        QCOMPARE(find(2, "M0"), QString("2:0,0,0"));
        click("0,0,0");
        main()->makeProgramCurrent(win(0));
        // Replace all touches only the unprotected programs. That is three elements: LD:M0 in the
        // main program, plus the LD:M0 and OUT:M0 cells of program 2. Each element is one undo
        // step.
        canvas()->replaceAll(0, false, false, "M0", "M7", "1", QString());
        QCOMPARE(textOf(1), locked);
        QVERIFY(!textOf(2).contains("M0"));
        QCOMPARE(main()->undoStack->count(), 3);
        // Chosen as the single program: refused and hidden.
        QElementReplace *dlg = dialog();
        clickChild(dlg, "checkBox");
        // pickItem chooses program 1 in the program list. The choice shows the password box and
        // leaves program 1 hidden and not current.
        QVERIFY(pickItem(dlg->ui->comboBox, 1));
        QCOMPARE(m_fix.prompt.asked.constLast().text,
                 QString("该程序有密码保护，请先到程序属性页面解锁之后再操作！"));
        QCOMPARE(m_fix.prompt.asked.constLast().title, QString("TORVANE Developer"));
        QVERIFY(!win(1)->isVisible());
        QVERIFY(main()->currentProgram != win(1));
    }

    void instructionFind()
    {
        open({kMain, kSub});
        QOrderFind finder(main());
        // The finder only emits orderFind; the slot on the main window, named as it stands, does
        // the search.
        connect(&finder, &QOrderFind::orderFind, main(), &MainWindow::orferFind);
        finder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finder));
        // Return in an empty name field shows the empty-name box.
        QTest::keyClick(finder.ui->sElementName, Qt::Key_Return);
        QCOMPARE(m_fix.prompt.asked.constLast().text, QString("指令名不能为空"));
        // The lower-case name is accepted. From cursor 0,0,0, LD is found at networks 1 and 3
        // (network 2 begins with a compare, not LD), then in the subroutine. The next press shows
        // the end box, and the round after that starts over from 0,0,0 itself.
        typeText(finder.ui->sElementName, "ld");
        QStringList got;
        for (int i = 0; i < 6; ++i) {
            const int before = m_fix.prompt.asked.size();
            clickChild(&finder, "findButton");
            got << (m_fix.prompt.asked.size() > before ? m_fix.prompt.asked.constLast().text : where());
        }
        QCOMPARE(got, (QStringList{"0:1,0,0", "0:3,0,0", "1:0,0,0", "查找结束", "0:0,0,0", "0:1,0,0"}));
        // Another name restarts at the cursor.
        retype(finder.ui->sElementName->lineEdit(), "OUT");
        clickChild(&finder, "findButton");
        QCOMPARE(where(), QString("0:3,0,9"));
        // An empty name through the button gives the invalid-instruction box, not the empty-name
        // box that Return gave. An unknown name gives the same invalid-instruction box.
        retype(finder.ui->sElementName->lineEdit(), "");
        clickChild(&finder, "findButton");
        QCOMPARE(m_fix.prompt.asked.constLast().text, QString("输入指令错误"));
        retype(finder.ui->sElementName->lineEdit(), "NOSUCH");
        clickChild(&finder, "findButton");
        QCOMPARE(m_fix.prompt.asked.constLast().text, QString("输入指令错误"));
        // writePicture stores a picture of the dialog under artefacts/tools.
        writePicture(&finder, "tools", "orderfind");
    }

    void replaceCases_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("points");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("message");
        const QString moves = "LD:M0 - - - - - - - - MOV:D100,D105\n\nLD:M1 - - - - - - - - OUT:M0";
        // M0 with one point is replaced in the contact of network 0 and the coil of network 1.
        // D100 and D105 are left alone.
        QTest::newRow("one point") << moves << "M0" << "M10" << "1" << true
                                   << "LD:M10 - - - - - - - - MOV:D100,D105\n\nLD:M1 - - - - - - - - OUT:M10"
                                   << "替换完毕";
        // With 10 points, D100 to D109 are shifted by the offset from D100 to D200. replaceCurrent
        // changes only the current cell's D100, so D105 stays; replace all maps D105 to D205 as
        // well.
        QTest::newRow("replace maps one operand")
            << moves << "D100" << "D200" << "10" << false
            << "LD:M0 - - - - - - - - MOV:D200,D105\n\nLD:M1 - - - - - - - - OUT:M0" << "替换完毕";
        QTest::newRow("replace all maps both")
            << moves << "D100" << "D200" << "10" << true
            << "LD:M0 - - - - - - - - MOV:D200,D205\n\nLD:M1 - - - - - - - - OUT:M0" << "替换完毕";
        // D0 to D9 move up by one. Each operand moves only once: D0 becomes D1 and is not moved
        // again, D9 becomes D10, and the D10 already there is outside the range and stays.
        QTest::newRow("overlap moves once")
            << "LD:M0 - - - - - - - - MOV:D0,D5\n\nLD:M1 - - - - - - - - MOV:D9,D10"
            << "D0" << "D1" << "10" << true
            << "LD:M0 - - - - - - - - MOV:D1,D6\n\nLD:M1 - - - - - - - - MOV:D10,D10" << "替换完毕";
        // CV210 is refused against CV10 with the counter-class box, and the program stays
        // unchanged. CV20 is of the same class and is replaced.
        QTest::newRow("counter class") << "LD:M0 - - - - - - - - CTU:CV10,K5" << "CV10" << "CV210"
                                       << "1" << false << "LD:M0 - - - - - - - - CTU:CV10,K5"
                                       << "16位计数器不可与32位计数器相互替换";
        QTest::newRow("counter same class") << "LD:M0 - - - - - - - - CTU:CV10,K5" << "CV10"
                                            << "CV20" << "1" << false
                                            << "LD:M0 - - - - - - - - CTU:CV20,K5" << "替换完毕";
        // Only the word address changes; the .3 bit suffix is kept.
        QTest::newRow("bit form kept") << "LD:D100.3 - - - - - - - - OUT:M0" << "D100" << "D300"
                                       << "1" << false << "LD:D300.3 - - - - - - - - OUT:M0"
                                       << "替换完毕";
        // D8180 with 10 points moves by 10, so D8185 would become D8195, past D8191. The
        // replacement is refused and nothing changes.
        QTest::newRow("leaves the area") << "LD:M0 - - - - - - - - MOV:D8185,D0" << "D8180"
                                         << "D8190" << "10" << false
                                         << "LD:M0 - - - - - - - - MOV:D8185,D0"
                                         << "新元件不符合指令操作数要求";
        // X0 is refused as an operand of MOV in place of D0.
        QTest::newRow("instruction refuses") << "LD:M0 - - - - - - - - MOV:K3,D0" << "D0"
                                             << "X0" << "1" << false
                                             << "LD:M0 - - - - - - - - MOV:K3,D0"
                                             << "新元件不符合指令操作数要求";
    }
    // The test checks that a replacement changes the text as expected, shows the right box, keeps
    // the use counts true, clears the saved flag and tells the host once. A refused replacement
    // does none of these.
    void replaceCases()
    {
        QFETCH(QString, program);
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, points);
        QFETCH(bool, all);
        QFETCH(QString, result);
        QFETCH(QString, message);
        open({program});
        // The current cell is the first match.
        QCOMPARE(find(0, oldText, points).contains(':'), true);
        // Any question box during the replacement is answered Cancel, so a refused element stops
        // the run.
        m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::Cancel);
        if (all)
            canvas()->replaceAll(0, false, false, oldText, newText, points, QString());
        else
            canvas()->replaceCurrent(0, false, false, oldText, newText, points, QString());
        // The text is trimmed before it is compared with the expected result.
        QCOMPARE(programText(canvas()->ladder()).trimmed(), result);
        QCOMPARE(m_fix.prompt.asked.constLast().text, message);
        QVERIFY(!main()->findState.replaceAllRunning);
        QVERIFY(countsMatch());
        const bool changed = message == QStringLiteral("替换完毕");
        QCOMPARE(main()->isSaved, !changed);
        QCOMPARE(m_host.messages().size(), changed ? 1 : 0);
    }

    void replaceUndoRedo_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("points");
        QTest::addColumn<int>("steps");
        // There are three steps for M0: LD:M0 in the main program, plus the LD:M0 and OUT:M0 of
        // the subroutine. D100 with 10 points also gives three, because the steps are per cell:
        // MOV:D100,D103, W>=:D104 and MOV:D99,D102, where two operands share one cell.
        QTest::newRow("M0 to M20") << "M0" << "M20" << "1" << 3;
        QTest::newRow("D100 to D200, 10 points") << "D100" << "D200" << "10" << 3;
    }

    // Each undo and redo of a replacement moves the use counts with the operands (they equal a
    // recount after every step) and marks a saved project modified, telling the host once.
    void replaceUndoRedo()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, points);
        QFETCH(int, steps);
        open({kMain, kSub});
        const QString before0 = textOf(0);
        const QString before1 = textOf(1);
        // The replacement starts with the main program current at 0,0,0.
        canvas()->replaceAll(0, false, false, from, to, points, QString());
        QCOMPARE(m_fix.prompt.asked.constLast().text, QString("替换完毕"));
        QCOMPARE(main()->undoStack->count(), steps);
        QCOMPARE(m_host.messages(), QList<QByteArray>{QByteArray("ZEL9")});
        const QString after0 = textOf(0);
        const QString after1 = textOf(1);
        QVERIFY(countsMatch());
        // The project is marked saved and the host record cleared again, so the undo must change
        // both.
        main()->setProjectSaved(true);
        m_host.clear();
        main()->undoAction->trigger();
        QVERIFY(!main()->isSaved);
        QCOMPARE(m_host.messages(), QList<QByteArray>{QByteArray("ZEL9")});
        QVERIFY(countsMatch());
        // The last replacement is undone first: the subroutine's OUT:M0 comes back, and that
        // program's current cell moves to the restored coil.
        if (from == "M0") {
            QCOMPARE(textOf(1), QString(after1).replace("OUT:M20", "OUT:M0"));
            QCOMPARE(EditorFixture::placeOf(win(1)->canvas()->currentElement()), QString("0,0,9"));
        }
        // After the remaining undo steps both programs read as before; redoing every step brings
        // back the replaced texts.
        for (int i = 1; i < steps; ++i) {
            main()->undoAction->trigger();
            QVERIFY(countsMatch());
        }
        QCOMPARE(textOf(0), before0);
        QCOMPARE(textOf(1), before1);
        for (int i = 0; i < steps; ++i) {
            main()->redoAction->trigger();
            QVERIFY(countsMatch());
        }
        QCOMPARE(textOf(0), after0);
        QCOMPARE(textOf(1), after1);
    }

    void replaceFindsNextWhenCurrentDoesNotMatch()
    {
        open({kMain});
        const QString before = textOf(0);
        // The cursor stays at 0,0,0, where there is no D100. replaceCurrent only moves to the next
        // match at 1,0,9, with no change and no undo step.
        canvas()->replaceCurrent(2, false, false, "D100", "D200", "1", QString());
        QCOMPARE(where(), QString("0:1,0,9"));
        QCOMPARE(textOf(0), before);
        QCOMPARE(main()->undoStack->count(), 0);
    }

    void replaceAllQuestions()
    {
        // In both networks D0 is the destination of MOV, where X0 is refused. Each network
        // therefore asks whether to go on.
        const QString p = "LD:M0 - - - - - - - - MOV:K3,D0\n\nLD:M0 - - - - - - - - MOV:K4,D0";
        open({p});
        // Two Ok answers carry the run past both refusals to the finished box.
        m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::Ok)
                             << PromptAnswer::standardButton(QMessageBox::Ok);
        canvas()->replaceAll(0, false, false, "D0", "X0", "1", QString());
        QStringList texts;
        for (const PromptMessage &m : std::as_const(m_fix.prompt.asked))
            texts << m.text;
        QCOMPARE(texts, (QStringList{"该替换元件无法替换,是否继续替换下一个？",
                                     "该替换元件无法替换,是否继续替换下一个？", "替换完毕"}));
        // The question defaults to Cancel.
        QCOMPARE(m_fix.prompt.asked.first().defaultButton, QMessageBox::Cancel);
        m_fix.prompt.asked.clear();
        // With no queued answer the prompt returns its default, Cancel, so the run stops after the
        // first question.
        canvas()->replaceAll(0, false, false, "D0", "X0", "1", QString()); // default: Cancel
        QCOMPARE(m_fix.prompt.asked.size(), 1);
        m_fix.prompt.asked.clear();
        // An address that no cell holds gives not found and adds no undo step.
        canvas()->replaceAll(0, false, false, "D77", "D78", "1", QString());
        QCOMPARE(m_fix.prompt.asked.constLast().text, QString("未查找到相应元件"));
        QCOMPARE(main()->undoStack->count(), 0);
        // A malformed old text and a malformed new text are told apart by their own boxes.
        canvas()->replaceAll(0, false, false, "D1.1", "D78", "1", QString());
        QCOMPARE(m_fix.prompt.asked.constLast().text, QString("查找元件设置不正确"));
        canvas()->replaceAll(0, false, false, "D1", "Q78", "1", QString());
        QCOMPARE(m_fix.prompt.asked.constLast().text, QString("替换元件设置不正确"));
    }

    void dialogForm()
    {
        // The cursor stands on MOV:K3,D10, and the old-name field is filled with D10, not K3.
        open({"LD:M0 - - - - - - - - MOV:K3,D10"}, "0,0,9");
        QElementReplace *dlg = dialog();
        QCOMPARE(dlg->windowTitle(), QString("软元件查找/替换"));
        // The points box runs from 1 to 9999 and starts at 1. With a single program open, the
        // program list has one item and the range controls are disabled. The default direction is
        // 2, down.
        QCOMPARE(dlg->size(), QSize(444, 298));
        QCOMPARE(dlg->ui->sOldElementName->text(), QString("D10"));
        QCOMPARE(dlg->ui->pointBox->minimum(), 1);
        QCOMPARE(dlg->ui->pointBox->maximum(), 9999);
        QCOMPARE(dlg->ui->pointBox->value(), 1);
        QVERIFY(!dlg->ui->checkBox_2->isEnabled());
        QVERIFY(!dlg->ui->comboBox_2->isEnabled());
        QCOMPARE(dlg->ui->comboBox_2->count(), 1);
        QCOMPARE(dlg->direction, 2);
        QVERIFY(dlg->ui->findButton->autoDefault());
        QCOMPARE(dlg->palette().color(QPalette::Window), QColor(224, 237, 254));
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        writePicture(dlg, "tools", "elementreplace");
        // No operand at the cursor (a wire): the old text stays.
        retype(dlg->ui->sOldElementName, "Y7");
        dlg->hide();
        click("0,0,1");
        dialog();
        QCOMPARE(dlg->ui->sOldElementName->text(), QString("Y7"));
        QCOMPARE(dlg->ui->sOldElementName->selectedText(), QString("Y7"));
    }

    void dialogKeysAndButtons()
    {
        open({kMain, kSub});
        QElementReplace *dlg = dialog();
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        // Lower-case m0 is accepted as M0.
        retype(dlg->ui->sOldElementName, "m0");
        retype(dlg->ui->sNewElementName, "M30");
        // The cursor's own M0 is passed over, so the find stops at the subroutine's contact.
        QTest::keyClick(dlg->ui->sNewElementName, Qt::Key_Return); // a find, not a replace
        QCOMPARE(where(), QString("1:0,0,0"));
        QCOMPARE(main()->undoStack->count(), 0);
        // replaceButton replaces only that current contact, so the subroutine's coil still reads
        // M0.
        clickChild(dlg, "replaceButton");
        QCOMPARE(m_fix.prompt.asked.constLast().text, QString("替换完毕"));
        QCOMPARE(textOf(1).left(9), QString("LD:M30 - "));
        // Q1 is refused with the replace-element box before anything changes.
        retype(dlg->ui->sNewElementName, "Q1");
        clickChild(dlg, "allReplaceButton");
        QCOMPARE(m_fix.prompt.asked.constLast().text, QString("替换元件设置错误"));
        retype(dlg->ui->sNewElementName, "M31");
        // beginButton sets direction 0, so replace all then covers every remaining M0 in both
        // programs.
        clickChild(dlg, "beginButton");
        QCOMPARE(dlg->direction, 0);
        clickChild(dlg, "allReplaceButton");
        QCOMPARE(m_fix.prompt.asked.constLast().text, QString("替换完毕"));
        QVERIFY(!textOf(0).contains("M0 ") && !textOf(1).contains(":M0 "));
        // Escape only hides the dialog; the guarded pointer still holds it for the next open.
        QTest::keyClick(dlg, Qt::Key_Escape);
        QVERIFY(!dlg->isVisible());
        QVERIFY(main()->elemReplaceDlg);
    }

    void batchRows()
    {
        open({kMain, kSub, kSub});
        // Program 2 is protected, and every batch row must pass it with a warning.
        win(2)->canvas()->ladder()->info.passwordSet = 1;
        const QString locked = textOf(2);
        main()->makeProgramCurrent(win(1)); // a subroutine shown
        main()->on_action_BatchReplacement_triggered();
        QElemBatchReplaceDlg *dlg = main()->batchReplaceDlg;
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        QCOMPARE(dlg->size(), QSize(477, 322));
        // The program list has one entry per open program.
        QCOMPARE(dlg->ui->comboBox->count(), 3);
        // Empty table: nothing.
        clickChild(dlg, "pushButton");
        QVERIFY(m_fix.prompt.asked.isEmpty());
        // Row 0 is typed with blanks and in lower case, and is still read as M0. Its count of 0
        // still applies the row.
        QVERIFY(typeIntoCell(dlg->table, dlg->table->model()->index(0, 0), " m0 "));
        QVERIFY(typeIntoCell(dlg->table, dlg->table->model()->index(0, 1), "M100"));
        QVERIFY(typeIntoCell(dlg->table, dlg->table->model()->index(0, 2), "0"));
        // Row 2 maps D100 and D101 to D0 and D1. Row 3 has only an old element.
        QVERIFY(typeIntoCell(dlg->table, dlg->table->model()->index(2, 0), "D100"));
        QVERIFY(typeIntoCell(dlg->table, dlg->table->model()->index(2, 1), "D0"));
        QVERIFY(typeIntoCell(dlg->table, dlg->table->model()->index(2, 2), "2"));
        QVERIFY(typeIntoCell(dlg->table, dlg->table->model()->index(3, 0), "D104"));
        writePicture(dlg, "tools", "batchreplace");
        main()->makeProgramCurrent(win(1)); // the empty run showed the main program
        clickChild(dlg, "pushButton");
        QStringList texts;
        for (const PromptMessage &m : std::as_const(m_fix.prompt.asked))
            texts << m.text;
        // Each applied row passes the protected program with its warning.
        const QString locking = "该程序有密码保护，请先到程序属性页面解锁之后再操作！";
        // Rows 0 and 2 each show the password box once. Row 3 stops the run with the new-element
        // box and is left as the table's current row.
        QCOMPARE(texts, (QStringList{locking, locking, "新元件设置错误"}));
        QVERIFY(!win(2)->isVisible());
        QCOMPARE(dlg->table->currentRow(), 3);
        // Rows 0 and 2 applied, in every unprotected program; one undo step per element.
        QVERIFY(!textOf(0).contains("M0 ") && textOf(0).contains("LD:M100"));
        QVERIFY(textOf(0).contains("MOV:D0,D103"));
        QVERIFY(textOf(1).contains("LD:M100") && textOf(1).contains("OUT:M100"));
        QCOMPARE(textOf(2), locked);
        // There are four steps: row 0 changes the main LD:M0 and the subroutine's contact and
        // coil, and row 2 changes the main MOV:D100,D103 cell.
        QCOMPARE(main()->undoStack->count(), 4);
        // After the run the subroutine that was current before is current again.
        QCOMPARE(main()->currentProgram, win(1));
        QVERIFY(!main()->findState.replaceAllRunning);
        QVERIFY(countsMatch());
        // Only a new element: the old one is refused.
        QVERIFY(typeIntoCell(dlg->table, dlg->table->model()->index(3, 0), ""));
        QVERIFY(typeIntoCell(dlg->table, dlg->table->model()->index(3, 1), "D5"));
        clickChild(dlg, "pushButton");
        QCOMPARE(m_fix.prompt.asked.constLast().text, QString("旧元件设置错误"));
        // One program chosen: a protected one is refused at the choice.
        clickChild(dlg, "checkBox");
        QVERIFY(dlg->programOnly);
        QVERIFY(pickItem(dlg->ui->comboBox, 2));
        QCOMPARE(m_fix.prompt.asked.constLast().text,
                 QString("该程序有密码保护，请先到程序属性页面解锁之后再操作！"));
        // pushButton_2 closes the dialog.
        clickChild(dlg, "pushButton_2");
        QVERIFY(!dlg->isVisible());
    }

    // The test checks the four parameter dialogs. Each passes its fields to the canvas, recorded
    // in the *Args lists, and changes no program.
    void parameterDialogs()
    {
        open({kMain});
        const QString before = textOf(0);
        QPaintrArea *c = canvas();

        main()->on_pointFind_triggered();
        // A QPointer turns null when the dialog is deleted, which is what QTRY_VERIFY waits for
        // after cancel.
        QPointer<QPointFind> point = main()->findChild<QPointFind *>();
        QVERIFY(point && QTest::qWaitForWindowExposed(point));
        QCOMPARE(point->windowTitle(), QString("触点线圈查找"));
        QCOMPARE(point->windowModality(), Qt::ApplicationModal);
        typeText(point->ui->nElementType, "X");
        clickChild(point, "findButton");
        // A field left empty is passed as an empty string.
        QCOMPARE(c->pointFindArgs, (QStringList{"X", ""}));
        clickChild(point, "cancel");
        QTRY_VERIFY(!point);

        main()->on_orderReplace_triggered();
        QPointer<QOrderReplace> order = main()->findChild<QOrderReplace *>();
        QVERIFY(order && QTest::qWaitForWindowExposed(order));
        QCOMPARE(order->windowTitle(), QString("指令替换"));
        typeText(order->ui->nOldOrderName, "LD");
        typeText(order->ui->sOldElementName, "X0");
        clickChild(order, "findButton");
        QCOMPARE(c->orderFindArgs, (QStringList{"0", "LD", "X0"}));
        // After areaButton the find also carries the two area bounds, in orderFindArgs1.
        clickChild(order, "areaButton");
        typeText(order->ui->area0, "1");
        typeText(order->ui->area1, "3");
        clickChild(order, "findButton");
        QCOMPARE(c->orderFindArgs1, (QStringList{"2", "LD", "X0", "1", "3"}));
        typeText(order->ui->nNewOrderName, "LDI");
        typeText(order->ui->sNewElementName, "X1");
        clickChild(order, "replaceButton");
        QCOMPARE(c->replaceOrderArgs, (QStringList{"2", "LD", "X0", "LDI", "X1"}));
        clickChild(order, "allButton");
        clickChild(order, "cancel");
        QTRY_VERIFY(!order);

        main()->on_elementUseList_triggered();
        QPointer<QElementUseList> uses = main()->findChild<QElementUseList *>();
        QVERIFY(uses && QTest::qWaitForWindowExposed(uses));
        QCOMPARE(uses->windowTitle(), QString("触点线圈使用列表"));
        clickOption(uses, "bitButton");
        clickOption(uses, "noteButton");
        typeText(uses->ui->elementBox, "M0");
        clickChild(uses, "runButton");
        // The run passes the choice of options and the typed M0. The use list table gets no rows.
        QCOMPARE(c->useListArgs, (QStringList{"0", "4", "M0", ""}));
        QCOMPARE(uses->ui->ElementUseList->rowCount(), 0);
        clickChild(uses, "cancel");
        QTRY_VERIFY(!uses);

        main()->on_noteFind_triggered();
        // Unlike the other three dialogs, the note find dialog is kept in noteFindDlg. Cancel only
        // hides it, and the next trigger shows the same object.
        QnoteFind *note = main()->noteFindDlg;
        QVERIFY(note && QTest::qWaitForWindowExposed(note));
        clickChild(note, "upButton");
        clickChild(note, "findButton");
        QCOMPARE(c->noteFindArgs, (QStringList{"2", "", ""}));
        clickChild(note, "cancel");
        QVERIFY(!note->isVisible());
        main()->on_noteFind_triggered();
        QCOMPARE(main()->noteFindDlg.data(), note);
        QCOMPARE(note->direction, 2);
        note->hide();

        // Nothing of the programs changed, nothing was said.
        QCOMPARE(textOf(0), before);
        // No box was shown and no undo step was added by any of the four dialogs.
        QVERIFY(m_fix.prompt.asked.isEmpty());
        QCOMPARE(main()->undoStack->count(), 0);
        // The kept note dialog is deleted here, since cleanup() deletes only the two replace
        // dialogs.
        delete main()->noteFindDlg.data();
    }

    // sent says whether the standalone element find emits findNext for the text. A text that is
    // not sent shows the element-form box. The rows fix the outcome for case, trailing letters, a
    // lone letter and a blank.
    void elementFindRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sent");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("d100") << "d100" << true;
        QTest::newRow("upper case") << "D100" << false;
        QTest::newRow("letters after") << "dx1" << false;
        QTest::newRow("single letter") << "m" << true;
        QTest::newRow("with a blank") << "D 1" << true;
    }
    void elementFindRule()
    {
        QFETCH(QString, text);
        QFETCH(bool, sent);
        QElementFind finder;
        QSignalSpy spy(&finder, &QElementFind::findNext);
        finder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finder));
        clickOption(&finder, "downButton");
        clickOption(&finder, "bitButton");
        typeText(finder.ui->sElementName, text);
        QTest::keyClick(finder.ui->sElementName, Qt::Key_Return);
        QCOMPARE(spy.size(), sent ? 1 : 0);
        // The signal carries the two option values set by the clicks and the text as typed.
        if (sent)
            QCOMPARE(spy.first(), (QVariantList{1, 4, text}));
        else
            QCOMPARE(m_fix.prompt.asked.constLast().text, QString("软元件设置不正确"));
    }

    void commandsNeedAProgram()
    {
        // With no current program, none of the five commands makes its dialog.
        main()->currentProgram = nullptr;
        main()->on_elementFind_triggered();
        main()->on_elementReplace_triggered();
        main()->on_action_BatchReplacement_triggered();
        main()->on_orderFind_triggered();
        main()->on_pointFind_triggered();
        QVERIFY(!main()->elemReplaceDlg && !main()->batchReplaceDlg);
        QVERIFY(!main()->findChild<QOrderFind *>() && !main()->findChild<QPointFind *>());
    }

    // The cell a walk stands on goes with its network once no undo step holds it: the next
    // find starts over instead of walking on from the freed cell.
    void findAfterItsCellWasFreed()
    {
        open({kMain});
        // From the start, D100 is first met at the MOV of network 1.
        QCOMPARE(find(0, "D100"), QString("0:1,0,9"));
        main()->on_action_NetWorkDelete_triggered(); // the network of the found cell
        QCOMPARE(textOf(0).count("D100"), 0);
        main()->undoStack->clear(); // frees the deleted network's cells
        // Once network 1 is gone, LD:X005 moves up to network 2. The find from the start reaches
        // it there.
        QCOMPARE(find(0, "X005"), QString("0:2,0,0"));
    }

    // A walk whose cell went with its network (an undo step keeps it) starts over, from the
    // program's own cells.
    void findAfterItsCellWasTakenOut()
    {
        open({kMain});
        QCOMPARE(find(0, "D100"), QString("0:1,0,9"));
        main()->on_action_NetWorkDelete_triggered();
        QCOMPARE(main()->undoStack->count(), 1);
        // The deleted network still lives in its undo step, yet the walk does not use it. The find
        // from the start sees no D100, and a find down starts over from the program's own cells.
        QCOMPARE(find(0, "D100"), QString("未查找到相应元件"));
        QCOMPARE(find(2, "X005"), QString("0:2,0,0"));
    }

    // Closing and opening the instruction find again restarts the search at the cursor.
    void orderFindReopened()
    {
        open({kMain});
        for (int round = 0; round < 2; ++round) {
            main()->on_orderFind_triggered();
            QPointer<QOrderFind> finder = main()->findChild<QOrderFind *>();
            QVERIFY(finder && QTest::qWaitForWindowExposed(finder));
            typeText(finder->ui->sElementName, "LD");
            QTest::keyClick(finder->ui->sElementName, Qt::Key_Return);
            // In both rounds LD is first found at network 1 from the cursor at 0,0,0. The click
            // puts the cursor back for the second round.
            QCOMPARE(where(), QString("0:1,0,0"));
            if (round == 0)
                click("0,0,0");
            // Escape closes and deletes the finder; QTRY_VERIFY waits for the QPointer to turn
            // null.
            QTest::keyClick(finder, Qt::Key_Escape);
            QTRY_VERIFY(!finder);
        }
    }

    void batchEngineCounters()
    {
        open({"LD:C10 - - - - - - - - CTU:CV10,K5\n\nLD:M0 - - - - - - - - MOV:D0,D1"});
        main()->on_action_BatchReplacement_triggered();
        QElemBatchReplaceDlg *dlg = main()->batchReplaceDlg;
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        // Row 0 asks for the counter-class change that the single replace refuses with a box. Here
        // no box appears at all, and CV10 is left as it was.
        QVERIFY(typeIntoCell(dlg->table, dlg->table->model()->index(0, 0), "CV10"));
        QVERIFY(typeIntoCell(dlg->table, dlg->table->model()->index(0, 1), "CV210"));
        // D0 and D1 with 2 points become D1 and D2. Each operand moves once, so the D1 made from
        // D0 is not moved again.
        QVERIFY(typeIntoCell(dlg->table, dlg->table->model()->index(1, 0), "D0"));
        QVERIFY(typeIntoCell(dlg->table, dlg->table->model()->index(1, 1), "D1"));
        QVERIFY(typeIntoCell(dlg->table, dlg->table->model()->index(1, 2), "2"));
        // No operand lies in D8190 to D8192, so row 2 changes nothing.
        QVERIFY(typeIntoCell(dlg->table, dlg->table->model()->index(2, 0), "D8190"));
        QVERIFY(typeIntoCell(dlg->table, dlg->table->model()->index(2, 1), "D8191"));
        QVERIFY(typeIntoCell(dlg->table, dlg->table->model()->index(2, 2), "3"));
        clickChild(dlg, "pushButton");
        QVERIFY(m_fix.prompt.asked.isEmpty());
        QCOMPARE(textOf(0).trimmed(), QString("LD:C10 - - - - - - - - CTU:CV10,K5\n\n"
                                              "LD:M0 - - - - - - - - MOV:D1,D2"));
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc file is included because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_operandfind)
#include "tst_operandfind.moc"
