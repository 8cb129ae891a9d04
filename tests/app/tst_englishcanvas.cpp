// The ladder canvas in English, as a user meets it: the instruction entry a letter opens, the
// operand and box dialogs a double click opens (operands, PID, Modbus, free port, function
// block call, graphic drawing and the motion tables with their segment editors), the keypad,
// the comment dialogs, the context menu and its boxes, and in monitor mode the value, PID and
// pulse monitors; each looked at in English, switched to Chinese and back while open. The
// dialogs no command opens are looked at too. Pictures go to artefacts/english/.

#include <QtTest>

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolTip>

#include "app/MainWindow.h"
#include "app/ProgramStart.h"
#include "common/CellMetrics.h"
#include "common/DataRoot.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "editor/QLDInputDlg.h"
#include "editor/TLineEdit.h"
#include "editor/SpareEntryDialogs.h"
#include "editor/TWidget.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/ZelPLCLadder.h"
#include "link/QUSBThread.h"
#include "motion/PulseTableData.h"
#include "motion/ZelPulseTableOfPolyline.h"
#include "tools/ElemCommentTable.h"
#include "tools/QElemNoteEditdlg.h"
#include "support/DialogDriver.h"
#include "support/EditorFixture.h"
#include "support/EnglishInspector.h"
#include "support/PaintedTexts.h"

using namespace ladder_test;

class tst_englishcanvas : public QObject
{
    Q_OBJECT

    static QString longComment()
    {
        return QStringLiteral("Set value of the oven temperature loop, in tenths of a degree, "
                              "taken from the recipe when the batch starts");
    }

    // A row of a network up to its last cell.
    static QString boxRow() { return QStringLiteral("LD:X000 - - - - - - - - "); }

    EditorFixture m_fix;
    QTemporaryDir m_dir;
    EnglishInspector m_look;

    void expectDialog(const QString &name, std::function<void(QDialog *)> more = {})
    {
        m_fix.prompt.drivers << [this, name, more](QDialog *d) {
            m_look.window(d, name);
            if (more)
                more(d);
        };
    }
    void doubleClick(int network, int row, int column)
    {
        const QPoint at = m_fix.cellPoint(network, row, column);
        QTest::mouseClick(m_fix.canvas(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(m_fix.canvas(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // A right click: the press, then the menu request the window system sends.
    static void rightClick(QWidget *widget, const QPoint &pos)
    {
        QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, pos);
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
        QApplication::sendEvent(widget, &event);
    }
    // The entries of a menu and of its submenus.
    void menuTexts(const QMenu *menu, const QString &name)
    {
        for (const QAction *a : menu->actions()) {
            m_look.text(a->text(), name);
            if (a->menu())
                menuTexts(a->menu(), name);
        }
    }
    void verifyEnglish()
    {
        m_look.asked(m_fix.prompt, QTest::currentTestFunction());
        const QStringList failures = std::exchange(m_look.failures, {});
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

private slots:
    // Every test runs under each font set-up users have.
    void initTestCase_data() { EnglishInspector::addFontSetUps(); }
    void init() { EnglishInspector::applyFontSetUp(); }

    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        setDataRoot(m_dir.path());
        // The delivered operand hints of the instruction entry.
        QVERIFY(QFile::copy(QDir(qEnvironmentVariable("LADDER_BIN_DIR")).filePath(QStringLiteral("ZelInstructionAddr.xml")),
                            m_dir.filePath(QStringLiteral("ZelInstructionAddr.xml"))));
        createTranslator();
        QApplication::installTranslator(g_translator);
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
        QVERIFY2(m_look.setUp(&error), qPrintable(error));
        EnglishInspector::run();
    }

    void cleanup()
    {
        QUSBThread::sharedState().reset();
        m_fix.reset();
        clearPulseTables(); // the tables the motion dialogs made
        m_look.failures.clear();
    }

    // The dialog a double click on a cell of the program opens.
    void cellDialogs_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("name");
        const QString in = QStringLiteral("LD:X000 - - - - - - - - ");
        QTest::newRow("contact") << in + "OUT:Y000" << 0 << "QElemEditDlg (contact)";
        QTest::newRow("coil") << in + "OUT:Y000" << 9 << "QElemEditDlg (coil)";
        QTest::newRow("timer") << in + "TON:TV5,K100" << 9 << "QElemEditDlg (timer)";
        QTest::newRow("counter") << in + "CTU:CV10,K5" << 9 << "QElemEditDlg (counter)";
        QTest::newRow("move") << in + "MOV:K3,D2" << 9 << "QElemEditDlg (move)";
        QTest::newRow("pulse output") << in + "PLSY:K1000,K100,Y000" << 9 << "QElemEditDlg (pulse output)";
        QTest::newRow("subroutine call") << in + "CALL:K10" << 9 << "QElemEditDlg (call)";
        QTest::newRow("interrupt") << in + "ATCH:K10,K10" << 9 << "QElemEditDlg (interrupt)";
        QTest::newRow("PID") << in + "PID:K0,K1,D100,D20,D21,D22" << 9 << "QPidEditDlg";
        QTest::newRow("Modbus") << in + "MBUS:K0,K0,D1" << 9 << "QModbusOrderEditDlg";
        QTest::newRow("send") << in + "SEND:K0,D100,K10" << 9 << "QFREEDOMEditDlg";
        QTest::newRow("function block") << in + "CALLM:K1,D0,D1" << 9 << "QMacroEditDlg";
        QTest::newRow("graphic drawing") << in + "BLOCK:K0,M0" << 9 << "ZelDlgOfPulseBlock";
        QTest::newRow("TBL") << in + "TBL:D0,Y000,M0,K7" << 9 << "ZelDlgOfPulseTBL";
        QTest::newRow("line") << in + "LINEF:K0,D2,K0,K5" << 9 << "ZelDlgOfPulseLine";
        QTest::newRow("arc") << in + "ARCF:K1,D10,K0,K6" << 9 << "ZelDlgOfPulseCircle";
        QTest::newRow("polyline") << in + "POLYLINEF:K3,D2,K0,K7" << 9 << "ZelDlgOfPulsePolyline";
        QTest::newRow("key points") << in + "KEYPF:D0,K5,K5" << 9 << "ZelDlgOfPulseKeypf";
        QTest::newRow("return to origin") << in + "ZRNR:D20,D22,Y000,Y012,K8" << 9 << "ZelDlgOfPulseZrnr";
        QTest::newRow("cam") << in + "CAM:D30,K0,K9" << 9 << "ZelDlgOfCam";
    }

    void cellDialogs()
    {
        QFETCH(QString, program);
        QFETCH(int, column);
        QFETCH(QString, name);
        QString error;
        QVERIFY2(m_fix.openProgram(PLCPRG_MAIN, program, QSize(1200, 600), &error), qPrintable(error));
        expectDialog(name);
        doubleClick(0, 0, column);
        QTRY_COMPARE(m_fix.prompt.dialogs.size(), 1);
        verifyEnglish();
    }

    // The boxes as the canvas paints them, in edit and in monitor mode: every painted text in
    // English (or kept Chinese), inside its box and short of the right rail.
    void canvasBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("monitor");
        const char *const boxes[] = {
            "LINEF:K0,D2,K0,K5", "ARCF:K1,D10,K0,K6", "POLYLINEF:K3,D2,K0,K7", "KEYPF:D0,K5,K5",
            "BLOCK:K0,M0", "ZRNR:D20,D22,Y000,Y012,K8", "TBL:D0,Y000,M0,K7", "CAM:D30,K0,K9",
            "PLSY:K1000,K100,Y000", "PLSR:D0,K100,Y000", "DRVI:K1000,K100,Y000,Y001",
            "ZRN:K1000,K100,X000,Y000", "PID:K0,K1,D100,D20,D21,D22", "MBUS:K0,K0,D1",
            "SEND:K0,D100,K10", "TON:TV5,K100", "CTU:CV10,K5", "ATCH:K10,K10", "MOV:K3,D2",
            "CALLM:K1,D0,D1", "HCNT:C235,K100", "TRD:D0", "SMOV:D0,K1,K2,D1,K3"};
        for (const char *box : boxes) {
            const QString name = QString::fromLatin1(box).section(QLatin1Char(':'), 0, 0);
            QTest::newRow(qPrintable(name)) << QString::fromLatin1(box) << false;
            QTest::newRow(qPrintable(name + QStringLiteral(" monitored"))) << QString::fromLatin1(box) << true;
        }
    }

    void canvasBoxes()
    {
        QFETCH(QString, box);
        QFETCH(bool, monitor);
        QString error;
        QLadderMain *w = m_fix.openProgram(PLCPRG_MAIN, QStringLiteral("LD:X000 - - - - - - - - ") + box,
                                           QSize(1200, 400), &error);
        QVERIFY2(w, qPrintable(error));
        if (monitor) {
            QUSBThread::sharedState().busy = true;
            w->canvas()->watchMode(w->height());
        }
        m_look.window(w, QStringLiteral("canvas ") + QString::fromLatin1(QTest::currentDataTag()));
        verifyEnglish();
    }

    // Every operand painted whole and every text inside its frame and between its bars and
    // arcs, by the ink it paints, for each contact, coil and compare kind and every box family,
    // at the ends and the middle of the zoom range the wheel reaches and at the smallest and
    // largest size the options offer for the canvas font (and the default one). The operands
    // named are the texts the cells must show whole.
    void canvasOperands_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("operands");
        QTest::addColumn<int>("zoom"); // per cent
        QTest::addColumn<int>("pointSize");
        // One network per cell, the cell in the last column after a contact.
        const auto boxes = [](std::initializer_list<const char *> cells) {
            QStringList networks;
            for (const char *cell : cells)
                networks << boxRow() + QLatin1String(cell);
            return networks.join(QStringLiteral("\n\n"));
        };
        struct Row { const char *name; QString program; QStringList operands; };
        const QVector<Row> rows = {
            {"contacts", QStringLiteral("LD:X000 LDI:M8000 LDP:X002 LDF:M1000 LDIM:X004 LDIIM:X005 MEP MEF INV OUT:Y000"),
             {"X000", "M8000", "X002", "M1000", "X004", "X005", "Y000"}},
            {"coils", boxes({"OUT:Y000", "OUTIM:Y001", "SET:M1000,K100", "SETIM:Y002,K8", "RST:M8000,K255",
                             "RSTIM:Y003,K8", "ALT:M2000"}),
             {"Y000", "Y001", "M1000", "K100", "Y002", "M8000", "K255", "Y003", "M2000"}},
            {"compares",
             QStringLiteral("LD:M10 W=:D0,K5 W<>:D1000,K-32768 W>=:D2,D3 W<=:D4,K5 W>:D5,K5 W<:D6,K5 - - OUT:Y000\n\n"
                            "LD:M10 D=:D7000,K2147483647 D<>:D2,D4 D>=:D6,K5 D<=:D8,K5 D>:D10,K5 D<:D12,K5 - - OUT:Y000\n\n"
                            "LD:M10 F=:D0,D2 F<>:D4,D6 F>=:D8,D10 F<=:D12,D14 F>:D16,D18 F<:D7000,D7002 - - OUT:Y000"),
             {"D0", "D1000", "K-32768", "D2", "D3", "D4", "D5", "D6", "D7000(D7001)", "K2147483647", "D2(D3)",
              "D4(D5)", "D6(D7)", "D8(D9)", "D10(D11)", "D12(D13)", "D7002(D7003)"}},
            {"PID", boxes({"PID:K0,K1,D100,AI0,AO0,D2000"}), {"K0", "K1", "D100", "AI0", "AO0", "D2000"}},
            {"pulse output", boxes({"DZRND:K100,K10,X000,Y000,Y001", "DPLSR:D10,D20,Y000",
                                    "DDRVI:K2147483647,K-2147483648,Y000,Y001", "PTO:D7000,Y000,Y001",
                                    "ZRN:K1000,K100,X000,Y000", "PLSY:K1000,K100,Y000", "DPWM:K1000,K50,Y001"}),
             {"K100", "K10", "X000", "Y000", "Y001", "D10(D11)", "D20(D21)", "K2147483647", "K-2147483648",
              "D7000(D7001)", "K1000", "K50"}},
            {"motion", boxes({"TBL:D0,Y000,M0,K7", "LINEF:K0,D2,K0,K5", "ARCF:K1,D10,K0,K6",
                              "POLYLINEF:K3,D2,K0,K7", "KEYPF:D0,K5,K5", "BLOCK:K0,M0",
                              "ZRNR:D20,D22,Y000,Y012,K8"}),
             {"Y000", "M0", "D2", "D10", "Y012"}},
            {"move and arithmetic", boxes({"MOVD:D1000,D2000", "MOVD:D0,D100V7", "ADDD:D1000,K2147483647,D7000",
                                           "ADD:D0,D1,D100V7", "MVBLK:D0,D10,K5", "WTOD:D0,D2", "DTOF:D0,D2",
                                           "ANDW:D0,H00FF,D1", "ADDF:D0,D2,D4", "SQRT:D0,D2", "INC:D0"}),
             {"D1000(D1001)", "D2000(D2001)", "D100V7(D101V7)", "K2147483647", "D7000(D7001)", "D100V7",
              "D10", "K5", "H00FF"}},
            {"timers and counters", boxes({"TON:TV255,K32767", "TONR:TV0,K10", "TOF:TV100,D0", "CTU:CV199,K32767",
                                           "CTUD:CV200,K2147483647", "CTD:CV10,K5"}),
             {"TV255", "K32767", "CV199", "K2147483647", "K10", "D0", "K5"}},
            {"free port, clock and interrupt", boxes({"SEND:K1,D8000,K255", "SEND:K0,D7000,K255", "REV:K1,D100,K10",
                                                      "TRD:D7000", "TWR:D0", "ATCH:K10,K10", "DTCH:K100"}),
             {"K1", "D8000", "K255", "D7000", "D100", "K10", "D0", "K100"}},
            {"high-speed counters", boxes({"HCNT:C235,K2147483647", "EHCNT:C236,K0,K1,K2147483647",
                                           "CAM:D30,K0,K9"}),
             {"K2147483647", "K0", "K1", "D30"}},
            {"shift and auxiliary", boxes({"SHL:D0,D1,K4", "SHLB:M0,M100,K16,K4", "SMOV:D1000,K1,K2,D2000,K3",
                                           "ZCP:D0,D1,D2,M0", "FMOV:K0,D0,K10", "CMPD:D0,D2,M10", "LOG:D0,D2"}),
             {"D1000", "K1", "K2", "D2000", "K3", "M100", "K16", "K4", "M0", "M10"}},
            {"program control", boxes({"FOR:K5", "NEXT", "JMP:K3", "LBL:K3", "CALL:K10", "CALLM:K1,D0,D1",
                                       "STL:S10", "STLE", "ST:S20"}),
             {"K5", "K3", "D0", "D1", "S10", "S20"}},
            {"Modbus", boxes({"MBUS:K0,K0,D1000"}), {"D1000"}},
        };
        // The ends of the zoom range at both font sizes; the default font at zoom 1.
        const QVector<std::pair<int, int>> sizes = {{60, 6}, {60, 20}, {100, 6}, {100, 10}, {100, 20},
                                                    {150, 6}, {150, 20}};
        for (const auto &[zoom, size] : sizes)
            for (const Row &row : rows)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 % %3 pt").arg(QLatin1String(row.name)).arg(zoom).arg(size)))
                    << row.program << row.operands << zoom << size;
    }

    void canvasOperands()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, operands);
        QFETCH(int, zoom);
        QFETCH(int, pointSize);
        g_qfontVariableFont.setPointSize(pointSize);
        m_fix.main()->applyZoom(float(zoom) / 100);
        QString error;
        QLadderMain *w = m_fix.openProgram(PLCPRG_MAIN, program, QSize(1400, 900), &error);
        QVERIFY2(w, qPrintable(error));
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        m_look.window(w, QStringLiteral("operands ") + tag);
        m_look.failures << operandsNotWhole(paintedBy(w->canvas()), operands);
        // The canvas at the ends of the zoom range, where the window shows only part of it:
        // the last columns of the rows of boxes.
        if (zoom != 100) {
            const LadNetworkNode *last = m_fix.program()->networks().last();
            const int left = program.startsWith(boxRow()) ? m_fix.cell(0, 0, 8)->posX : 0;
            m_look.picture(w->canvas(), QRect(QPoint(left, 0), QPoint(QPaintrArea::rightRailX() + 8,
                                                                       last->y + last->height)),
                           QStringLiteral("zoomed canvas ") + tag);
        }
        verifyEnglish();
    }

    // Hovering a cell shows each operand whole with its label and its whole comment, however
    // the cell had to shorten them.
    void hoverShowsOperands_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("lines");
        const QString in = QStringLiteral("LD:X000 - - - - - - - - ");
        QTest::newRow("PID") << in + "PID:K0,K1,D100,AI0,AO0,D2000" << 9
                             << QStringList{"K0", "K1", "D100", "AI0", "AO0", "D2000  " + longComment()};
        QTest::newRow("DZRND") << in + "DZRND:K100,K10,X000,Y000,Y001" << 9
                               << QStringList{"K100", "K10", "X000  start", "Y000", "Y001"};
        QTest::newRow("contact") << in + "OUT:Y000" << 0 << QStringList{"X000  start"};
        QTest::newRow("wire") << in + "OUT:Y000" << 1 << QStringList{};
    }

    void hoverShowsOperands()
    {
        QFETCH(QString, program);
        QFETCH(int, column);
        QFETCH(QStringList, lines);
        ElemCommentGroup x{REG_X, {}}, d{REG_D, {}};
        x.rows << ElemCommentEntry();
        x.rows.last().comment = QStringLiteral("start");
        d.rows << ElemCommentEntry();
        d.rows.last().address = 2000;
        d.rows.last().comment = longComment();
        QLadderMain *w = m_fix.openProgram(PLCPRG_MAIN, program);
        QVERIFY(w);
        QPaintrArea *canvas = w->canvas();
        g_elemCommentTable = {x, d};
        const QPoint at = m_fix.cellPoint(0, 0, column) + QPoint(20, 20);
        QHelpEvent hover(QEvent::ToolTip, at, canvas->mapToGlobal(at));
        QApplication::sendEvent(canvas, &hover);
        g_elemCommentTable.clear();
        const QStringList shown = QToolTip::isVisible() ? QToolTip::text().split(QLatin1Char('\n'))
                                                        : QStringList();
        QToolTip::hideText();
        QCOMPARE(shown.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(shown.at(i).endsWith(lines.at(i)), qPrintable(shown.at(i) + QStringLiteral(" / ") + lines.at(i)));
    }

    // The keypad of an operand field.
    void keypad()
    {
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN, QStringLiteral("LD:X000 - - - - - - - - OUT:Y000")));
        expectDialog(QStringLiteral("QElemEditDlg (keypad)"), [this](QDialog *d) {
            expectDialog(QStringLiteral("QkeyDialog"));
            QVERIFY(clickChild(d, QStringLiteral("OutPushBtn")));
        });
        doubleClick(0, 0, 9);
        QCOMPARE(m_fix.prompt.dialogs.size(), 2);
        verifyEnglish();
    }

    // The polyline dialog's segment editors, added from its list's context menu.
    void polylineSegments()
    {
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN,
                                  QStringLiteral("LD:X000 - - - - - - - - POLYLINEF:K3,D2,K0,K7")));
        expectDialog(QStringLiteral("ZelDlgOfPulsePolyline (empty)"), [this](QDialog *d) {
            auto *list = d->findChild<QListWidget *>(QStringLiteral("listWidget"));
            QVERIFY(list);
            for (const char *entry : {"polylineAddLine", "polylineAddArc"}) {
                rightClick(list->viewport(), QPoint(10, 10));
                auto *add = d->findChild<QAction *>(QString::fromLatin1(entry));
                QVERIFY(add);
                menuTexts(qobject_cast<QMenu *>(add->parent()), QStringLiteral("segment menu"));
                qobject_cast<QMenu *>(add->parent())->hide();
                add->trigger();
            }
            QTRY_COMPARE(list->count(), 2);
            list->setCurrentRow(0);
            m_look.window(d, QStringLiteral("ZelDlgOfPulsePolyline (line)"));
            list->setCurrentRow(1);
            m_look.window(d, QStringLiteral("ZelDlgOfPulsePolyline (arc)"));
        });
        doubleClick(0, 0, 9);
        verifyEnglish();
    }

    // A letter typed on the canvas opens the instruction entry with its completion list.
    void instructionEntry()
    {
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN));
        QTest::mouseClick(m_fix.canvas(), Qt::LeftButton, Qt::NoModifier, m_fix.cellPoint(0, 0, 0));
        g_bCommentEditing = true; // the entry shows its hints while comments are edited
        expectDialog(QStringLiteral("QLDInputDlg"), [this](QDialog *d) {
            // Its operand hints, once an instruction with operands is typed.
            auto *entry = static_cast<QLDInputDlg *>(d);
            QTRY_COMPARE(entry->eleEdit()->text(), QStringLiteral("l")); // the key replayed
            QTest::keyClicks(entry->eleEdit(), QStringLiteral("d x0"));
            TWidget *hints = entry->hintWidget();
            QVERIFY(hints);
            QTRY_VERIFY(!hints->isHidden()); // a child of the main window, which is not shown here
            m_look.window(hints, QStringLiteral("TWidget"));
            for (const QString &line : hints->hints()) // painted, not in a widget
                m_look.text(line, QStringLiteral("TWidget"));
            // The entry with its comment area: operands of five characters and more.
            entry->eleEdit()->clear();
            QTest::keyClicks(entry->eleEdit(), QStringLiteral("mov k4m8000 d8191"));
            QCOMPARE(entry->addressFields().size(), 2);
            m_look.window(entry, QStringLiteral("QLDInputDlg"));
        });
        QTest::keyClick(m_fix.canvas(), Qt::Key_L);
        QCOMPARE(m_fix.prompt.dialogs.size(), 1);
        verifyEnglish();
    }

    // The context menu, and the boxes of entries refused on an empty program.
    void contextMenu()
    {
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN, EditorFixture::sampleProgram()));
        m_fix.prompt.menuChoices << QString();
        rightClick(m_fix.canvas(), m_fix.cellPoint(0, 0, 1));
        QCOMPARE(m_fix.prompt.menus.size(), 1);
        QVERIFY(m_fix.prompt.menus.first().entries.size() > 10);
        menuTexts(m_fix.canvas()->contextMenu, QStringLiteral("canvas menu"));
        verifyEnglish();
    }

    // A double click between the networks edits the network comment.
    void comments()
    {
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN, EditorFixture::sampleProgram()));
        expectDialog(QStringLiteral("QNoteIntputDlg"));
        const QPoint above = m_fix.cellPoint(0, 0, 0) - QPoint(0, 25);
        QTest::mouseDClick(m_fix.canvas(), Qt::LeftButton, Qt::NoModifier, above);
        QCOMPARE(m_fix.prompt.dialogs.size(), 1);
        verifyEnglish();
    }

    // In monitor mode a double click on a polyline box shows its table's segment view, a window
    // beside the canvas.
    void segmentView()
    {
        QLadderMain *w = m_fix.openProgram(PLCPRG_MAIN,
                                           QStringLiteral("LD:X000 - - - - - - - - POLYLINEF:K3,D2,K0,K7"));
        QVERIFY(w);
        m_fix.prompt.drivers << [](QDialog *d) { clickChild(d, QStringLiteral("btn_OK")); };
        doubleClick(0, 0, 9);
        QUSBThread::sharedState().busy = true;
        w->canvas()->watchMode(w->height());
        doubleClick(0, 0, 9);
        QWidget *view = nullptr;
        QTRY_VERIFY((view = w->findChild<ZelPulseTableOfPolyline *>()) && view->isVisible());
        m_look.window(view, QStringLiteral("ZelPulseTableOfPolyline"), EnglishInspector::Modeless);
        view->close();
        verifyEnglish();
    }

    // In monitor mode a double click opens the value dialog, or the monitor of a PID or
    // pulse-output box.
    void monitorDialogs_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("name");
        const QString in = QStringLiteral("LD:X000 - - - - - - - - ");
        QTest::newRow("contact") << in + "OUT:Y000" << 0 << "QMonitorChangeValue";
        QTest::newRow("PID") << in + "PID:K0,K1,D100,D20,D21,D22" << 9 << "QPidMonitorDlg";
        QTest::newRow("pulse output") << in + "PLSY:K1000,K100,Y000" << 9 << "QPuloutMonitorDlg";
    }

    void monitorDialogs()
    {
        QFETCH(QString, program);
        QFETCH(int, column);
        QFETCH(QString, name);
        QLadderMain *w = m_fix.openProgram(PLCPRG_MAIN, program);
        QVERIFY(w);
        QUSBThread::sharedState().busy = true;
        w->canvas()->watchMode(w->height());
        expectDialog(name);
        doubleClick(0, 0, column);
        QTRY_COMPARE(m_fix.prompt.dialogs.size(), 1);
        QCOMPARE(m_fix.prompt.dialogs.first().className, name);
        verifyEnglish();
    }

    // Dialogs of the editor that no command opens: looked at as they are built.
    void dormantDialogs()
    {
        QVector<stGraphIOElemVar> none(3);
        QElemNoteEditdlg comments(none);
        comments.show();
        m_look.window(&comments, QStringLiteral("QElemNoteEditdlg"));
        QSelectElem select;
        select.show();
        m_look.window(&select, QStringLiteral("QSelectElem"));
        QLadFunctionDlg function;
        function.show();
        m_look.window(&function, QStringLiteral("QLadFunctionDlg"));
        QOrderDialog orders;
        orders.show();
        m_look.window(&orders, QStringLiteral("QOrderDialog"));
        verifyEnglish();
    }
};

QTEST_MAIN(tst_englishcanvas)
#include "tst_englishcanvas.moc"
