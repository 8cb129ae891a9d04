// The canvas's element edit, reached by real double clicks on a shown program window: the
// dialog each cell gets, what an accepted or rejected dialog changes (operands, use counts,
// saved flag; never an undo step), the motion-table branch, the no-address warning, monitor
// mode; the program and network comments with their undo steps; and the spare entry dialogs.

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextEdit>
#include <QUndoStack>
#include <QtTest>

#include "app/MainWindow.h"
#include "common/AddrCheckBinder.h"
#include "common/ModelMemoryConfig.h"
#include "editor/QLadderMain.h"
#include "editor/QNoteIntputDlg.h"
#include "editor/QPaintrArea.h"
#include "editor/SpareEntryDialogs.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/NetworkText.h"
#include "ladder/OperandText.h"
#include "ladder/OperandUses.h"
#include "ladder/ZelPLCLadder.h"
#include "motion/PulseTableData.h"
#include "motion/TableEditors.h"
#include "settings/ModbusTableList.h"
#include "support/DialogDriver.h"
#include "support/EditorFixture.h"
#include "tools/ElemCommentTable.h"

using namespace ladder_test;

namespace {

// Texts of a cell's operands, joined by ",".
QString operandTexts(const GraphIOElemBase *cell)
{
    QStringList texts;
    for (const stGraphIOElemVar &op : cell->elemVars)
        texts << operandText(op);
    return texts.join(QLatin1Char(','));
}

int usesOf(ePLCRegType kind, int number)
{
    const ElemCommentEntry *row = commentRowOf(std::as_const(g_elemCommentTable), kind, number);
    return row ? row->useCount : 0;
}

} // namespace

class TestElementEdit : public QObject
{
    Q_OBJECT

    EditorFixture m_fix;

    QPaintrArea *open(const QString &text = QString())
    {
        QLadderMain *w = m_fix.openProgram(PLCPRG_MAIN, text);
        return w ? w->canvas() : nullptr;
    }
    // A double click in the middle of a cell.
    void doubleClick(int net, int row, int column)
    {
        const QPoint at = m_fix.cellPoint(net, row, column);
        QTest::mouseClick(m_fix.canvas(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(m_fix.canvas(), Qt::LeftButton, Qt::NoModifier, at);
    }
    void doubleClickAt(const QPoint &at)
    {
        QTest::mouseDClick(m_fix.canvas(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // Places the instruction at the cell as the palette does and forgets its undo steps.
    GraphIOElemBase *place(int identifier, int column)
    {
        QTest::mouseClick(m_fix.canvas(), Qt::LeftButton, Qt::NoModifier,
                          m_fix.cellPoint(0, 0, column));
        m_fix.canvas()->receivOrder(identifier, QString());
        m_fix.main()->undoStack->clear();
        m_fix.main()->isSaved = true;
        return m_fix.cell(0, 0, column);
    }
    QUndoStack *stack() const { return m_fix.main()->undoStack; }
    QString lastDialog() const { return m_fix.prompt.dialogs.value(m_fix.prompt.dialogs.size() - 1).className; }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
        g_bCommentEditing = true;
    }
    void init()
    {
        m_fix.main()->isSaved = true;
        g_elemCommentTable.clear();
    }
    void cleanup()
    {
        m_fix.reset();
        modbusTables.clear();
        clearPulseTables();
        installTableEditorStandIn({});
    }

    void dispatch_data()
    {
        QTest::addColumn<int>("identifier"); // 0: the cell as the program text has it
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QStringList>("typed"); // field=text typed before OK
        const QStringList none;
        QTest::newRow("empty cell") << 0 << 3 << "QLDInputDlg" << false << false << none;
        QTest::newRow("contact") << 0 << 0 << "QLDInputDlg" << false << false << none;
        QTest::newRow("coil") << 0 << 9 << "QElemEditDlg" << true << true << none;
        QTest::newRow("coil rejected") << 0 << 9 << "QElemEditDlg" << false << false << none;
        QTest::newRow("MBUS") << 10400 << 9 << "QModbusOrderEditDlg" << true << true
                              << QStringList{"Addr=D100"};
        QTest::newRow("MBUS rejected") << 10400 << 9 << "QModbusOrderEditDlg" << false << false
                                       << none;
        QTest::newRow("SEND") << 10651 << 9 << "QFREEDOMEditDlg" << true << true
                              << QStringList{"freedomstart=D0", "sendlen=K10"};
        QTest::newRow("PID") << 10450 << 9 << "QPidEditDlg" << true << true
                             << QStringList{"nPass=D0", "nIn=D20", "nOut=D30", "nPVSV=K5"};
        QTest::newRow("PID rejected") << 10450 << 9 << "QPidEditDlg" << false << false << none;
        QTest::newRow("CALLM") << 10206 << 9 << "QMacroEditDlg" << true << true
                               << QStringList{"sIN1=D0", "sIN2=M0"};
        QTest::newRow("BLOCK rejected") << 10532 << 9 << "ZelDlgOfPulseBlock" << false << false
                                        << none;
        QTest::newRow("timer") << 10051 << 9 << "QElemEditDlg" << true << true
                               << QStringList{"In1Addr=TV1", "In2Addr=K10"};
        QTest::newRow("compare") << 201 << 1 << "QElemEditDlg" << true << true
                                 << QStringList{"In1Addr=D0", "In2Addr=K5"};
    }

    // The dialog per type and code; the saved flag per branch; no undo step in any case.
    void dispatch()
    {
        QFETCH(int, identifier);
        QFETCH(int, column);
        QFETCH(QString, dialog);
        QFETCH(bool, accept);
        QFETCH(bool, modified);
        QFETCH(QStringList, typed);
        // The MBUS dialog needs a Modbus table to choose, the PID dialog a D area for its block.
        modbusTables = {ModbusTable()};
        modbusTables.first().name = QStringLiteral("table");
        g_modelMemory.D_SIZE = 8000;
        QVERIFY(open(QStringLiteral("LD:X000 - . . . . . . . OUT:Y000")));
        GraphIOElemBase *cell = identifier ? place(identifier, column) : m_fix.cell(0, 0, column);
        QVERIFY(cell);
        if (accept)
            m_fix.prompt.drivers << [typed](QDialog *d) {
                for (const QString &t : typed)
                    retype(child<QLineEdit>(d, t.section(QLatin1Char('='), 0, 0)),
                           t.section(QLatin1Char('='), 1));
                // The free-port dialog names its button after the form's designer.
                QVERIFY(clickChild(d, QStringLiteral("OK"))
                        || clickChild(d, QStringLiteral("OKpushButton")));
            };
        doubleClick(0, 0, column);
        QCOMPARE(m_fix.prompt.dialogs.size(), 1);
        QCOMPARE(lastDialog(), dialog);
        QCOMPARE(m_fix.prompt.dialogs.first().result, int(accept ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(m_fix.main()->isSaved, !modified);
        QCOMPARE(stack()->count(), 0);
        if (accept) // the network is highlighted as changed
            QVERIFY(m_fix.canvas()->networkRects.value(0).isValid());
    }

    // A coil edited in the operand dialog: its operand changes, the old address loses its use
    // and the new one gains it, and the typed comment goes into the new address's row.
    void operandDialogAppliesCopy()
    {
        QVERIFY(open(QStringLiteral("LD:X000 - - - - - - - - OUT:Y000\n"
                                    "LD:X001 - - - - - - - - OUT:Y001")));
        m_fix.main()->rebuildCommentTables();
        QCOMPARE(usesOf(REG_Y, 0), 1);
        QCOMPARE(usesOf(REG_Y, 1), 1);
        m_fix.prompt.drivers << [](QDialog *d) {
            retype(child<QLineEdit>(d, QStringLiteral("OUTAddr")), QStringLiteral("Y001"));
            retype(child<QLineEdit>(d, QStringLiteral("lineEdit_4")), QStringLiteral("lamp"));
            QVERIFY(clickChild(d, QStringLiteral("OK")));
        };
        doubleClick(0, 0, 9);
        QCOMPARE(operandTexts(m_fix.cell(0, 0, 9)), QStringLiteral("Y001"));
        QCOMPARE(usesOf(REG_Y, 0), 0);
        QCOMPARE(usesOf(REG_Y, 1), 2);
        const ElemCommentEntry *row = commentRowOf(std::as_const(g_elemCommentTable), REG_Y, 1);
        QVERIFY(row);
        QCOMPARE(row->comment, QStringLiteral("lamp"));
        QCOMPARE(stack()->count(), 0);
        QVERIFY(!m_fix.main()->isSaved);
    }

    // A timer's two operands: TV5 and K100 become TV6 and K200.
    void timerUses()
    {
        QVERIFY(open(QStringLiteral("LD:X003 - - - - - - - - TON:TV5,K100")));
        m_fix.main()->rebuildCommentTables();
        m_fix.prompt.drivers << [](QDialog *d) {
            retype(child<QLineEdit>(d, QStringLiteral("In1Addr")), QStringLiteral("TV6"));
            retype(child<QLineEdit>(d, QStringLiteral("In2Addr")), QStringLiteral("K200"));
            QVERIFY(clickChild(d, QStringLiteral("OK")));
        };
        doubleClick(0, 0, 9);
        QCOMPARE(operandTexts(m_fix.cell(0, 0, 9)), QStringLiteral("TV6,K200"));
        QCOMPARE(usesOf(REG_TV, 5), 0);
        QCOMPARE(usesOf(REG_TV, 6), 1);
        QCOMPARE(stack()->count(), 0);
    }

    // An element without operands and without a dialog of its own.
    void noAddressWarning()
    {
        QVERIFY(open());
        GraphIOElemBase *cell = place(m_fix.main()->orderMap.value(QStringLiteral("EI")), 9);
        QVERIFY(cell && cell->elemVars.isEmpty());
        doubleClick(0, 0, 9);
        QVERIFY(m_fix.prompt.dialogs.isEmpty());
        QCOMPARE(m_fix.prompt.asked.size(), 1);
        const PromptMessage box = m_fix.prompt.asked.first();
        QCOMPARE(box.title, QStringLiteral("Brantwick"));
        QCOMPARE(box.text, QStringLiteral("没有可供修改的地址！"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(m_fix.prompt.parents.first(), m_fix.canvas());
        QVERIFY(m_fix.main()->isSaved);
    }

    // KEYPF naming no table: a new key-point table is made; cancelled, nothing stays behind;
    // accepted, it is registered under the id its editor gave the instruction.
    void motionTableNew()
    {
        QVERIFY(open());
        GraphIOElemBase *cell = place(10541, 9);
        QVERIFY(cell && !cell->elemVars.isEmpty());
        doubleClick(0, 0, 9); // no stand-in: the editor counts as cancelled
        QVERIFY(pulseTableIdMap.isEmpty());
        QVERIFY(m_fix.main()->isSaved);

        installTableEditorStandIn([](ZelPulseTableData *) { return true; });
        doubleClick(0, 0, 9);
        QCOMPARE(pulseTableIdMap.size(), 1);
        ZelPulseTableData *table = pulseTableIdMap.first();
        QCOMPARE(table->typeCode, qint16(PULSE_TABLE_KEYPF));
        QCOMPARE(table->parentWidget, m_fix.canvas());
        QCOMPARE(cell->elemVars.constLast().nAddr, table->id);
        QVERIFY(!m_fix.main()->isSaved);
        QCOMPARE(stack()->count(), 0);

        // Its table exists now: the next edit opens it and makes none; a cancelled edit leaves
        // the project saved.
        m_fix.main()->isSaved = true;
        installTableEditorStandIn([](ZelPulseTableData *) { return false; });
        doubleClick(0, 0, 9);
        QCOMPARE(pulseTableIdMap.size(), 1);
        QVERIFY(m_fix.main()->isSaved);
    }

    // A TBL whose table exists edits that table in its real dialog.
    void motionTableExisting()
    {
        QVERIFY(open());
        GraphIOElemBase *cell = place(10527, 9);
        QVector<stGraphIOElemVar> ops;
        for (QString text : {QStringLiteral("D0"), QStringLiteral("Y0"), QStringLiteral("Y5"),
                             QStringLiteral("K0")}) {
            stGraphIOElemVar op;
            QVERIFY(g_pStrToAddr3(&op, &text, false, nullptr));
            ops << op;
        }
        cell->setOperands(ops);
        m_fix.prompt.drivers << [](QDialog *d) {
            retype(child<QSpinBox>(d, QStringLiteral("TBL_ADDR")), QStringLiteral("30"));
            retype(child<QLineEdit>(d, QStringLiteral("TBL_DIRECTION")), QStringLiteral("M4"));
            QVERIFY(clickChild(d, QStringLiteral("btn_OK")));
        };
        doubleClick(0, 0, 9);
        QCOMPARE(lastDialog(), QStringLiteral("ZelDlgOfPulseTBL"));
        QCOMPARE(pulseTableIdMap.size(), 1);
        m_fix.main()->isSaved = true;
        doubleClick(0, 0, 9); // rejected
        QCOMPARE(m_fix.prompt.dialogs.size(), 2);
        QVERIFY(m_fix.main()->isSaved);
        m_fix.prompt.drivers << [](QDialog *d) { QVERIFY(clickChild(d, QStringLiteral("btn_OK"))); };
        doubleClick(0, 0, 9);
        QCOMPARE(pulseTableIdMap.size(), 1);
        QVERIFY(!m_fix.main()->isSaved);
    }

    // In monitor mode a double click on a cell opens its value dialog, not its edit.
    void monitorModeOpensValues()
    {
        QVERIFY(open(QStringLiteral("LD:X000 - - - - - - - - OUT:Y000")));
        setEditMode(EDITMODE_MONITOR, false);
        doubleClick(0, 0, 9);
        setEditMode(EDITMODE_MONITOR, true);
        QCOMPARE(lastDialog(), QStringLiteral("QMonitorChangeValue"));
    }

    void commentDialogTitles_data()
    {
        QTest::addColumn<bool>("monitor");
        QTest::newRow("write mode") << false;
        QTest::newRow("monitor mode") << true;
    }

    // The program comment block and a network header open the dialog with their titles and
    // texts, in monitor mode too; a point that is neither opens nothing.
    void commentDialogTitles()
    {
        QFETCH(bool, monitor);
        QVERIFY(open(EditorFixture::sampleProgram()));
        m_fix.program()->networks().at(1)->setComment(QStringLiteral("second"));
        if (monitor)
            setEditMode(EDITMODE_MONITOR, false);
        QStringList texts;
        const auto keepText = [&texts](QDialog *d) {
            texts << child<QTextEdit>(d, QStringLiteral("textEdit_2"))->toPlainText();
        };
        m_fix.prompt.drivers << keepText << keepText;
        const ZelPLCLadder *p = m_fix.program();
        doubleClickAt(QPoint(100, p->originY + 2));
        const LadNetworkNode *net = p->networks().at(1);
        doubleClickAt(QPoint(100, net->y + 2));
        // Between the header and the first row of a network: neither.
        doubleClickAt(QPoint(100, net->firstRow->rowY - 3));
        setEditMode(EDITMODE_MONITOR, true);
        QCOMPARE(m_fix.prompt.dialogs.size(), 2);
        QCOMPARE(m_fix.prompt.dialogs[0].title, QStringLiteral("程序注释输入"));
        QCOMPARE(m_fix.prompt.dialogs[1].title, QStringLiteral("网络注释输入"));
        QCOMPARE(texts, QStringList({QString(), QStringLiteral("second")}));
        QCOMPARE(m_fix.canvas()->commentTarget, 3);
        QCOMPARE(stack()->count(), 0);
        QVERIFY(!m_fix.main()->isSaved); // cancelled, still modified
    }

    // A wrapped network comment moves the networks below; undo gives text and places back;
    // an unchanged text is pushed too.
    void networkCommentWithUndo()
    {
        QVERIFY(open(EditorFixture::sampleProgram()));
        ZelPLCLadder *p = m_fix.program();
        LadNetworkNode *first = p->networks().at(0);
        const int y1 = p->networks().at(1)->y;
        const int y2 = p->networks().at(2)->y;
        const QString text = QStringLiteral("A long network comment that needs more than one "
                                            "line at this width, so the networks below move down "
                                            "by the lines it adds to the header of its network.");
        m_fix.prompt.drivers << [text](QDialog *d) {
            auto *edit = child<QTextEdit>(d, QStringLiteral("textEdit_2"));
            typeText(edit, text);
            QVERIFY(clickChild(d, QStringLiteral("ptn_ok")));
        };
        doubleClickAt(QPoint(100, first->y + 2));
        QCOMPARE(first->comment, text);
        QVERIFY(first->commentLines > 1);
        const int moved = p->networks().at(1)->y - y1;
        QVERIFY(moved > 0);
        QCOMPARE(p->networks().at(2)->y - y2, moved);
        QCOMPARE(stack()->count(), 1);
        QVERIFY(!EditorFixture::writePicture(m_fix.window(), "comment_network").isEmpty());

        m_fix.main()->undoAction->trigger();
        QCOMPARE(first->comment, QString());
        QCOMPARE(p->networks().at(1)->y, y1);
        QCOMPARE(p->networks().at(2)->y, y2);

        // OK on an unchanged text pushes a step as well.
        m_fix.prompt.drivers << [](QDialog *d) { QVERIFY(clickChild(d, QStringLiteral("ptn_ok"))); };
        doubleClickAt(QPoint(100, first->y + 2));
        QCOMPARE(stack()->count(), 1); // the undone step is replaced
        QCOMPARE(stack()->index(), 1);
    }

    // Cancel: nothing changes, nothing is pushed, the project counts as modified.
    void commentCancel()
    {
        QVERIFY(open(EditorFixture::sampleProgram()));
        LadNetworkNode *first = m_fix.program()->networks().at(0);
        m_fix.prompt.drivers << [](QDialog *d) {
            typeText(child<QTextEdit>(d, QStringLiteral("textEdit_2")), QStringLiteral("x"));
            QVERIFY(clickChild(d, QStringLiteral("ptn_cancel")));
        };
        doubleClickAt(QPoint(100, first->y + 2));
        QCOMPARE(first->comment, QString());
        QCOMPARE(stack()->count(), 0);
        QVERIFY(!m_fix.main()->isSaved);
    }

    // A program comment of several thousand characters is wrapped into as many lines.
    void longProgramComment()
    {
        QVERIFY(open(EditorFixture::sampleProgram()));
        ZelPLCLadder *p = m_fix.program();
        const int y0 = p->networks().at(0)->y;
        QString text;
        for (int i = 0; text.size() < 4000; ++i)
            text += QStringLiteral("word%1 ").arg(i);
        m_fix.prompt.drivers << [text](QDialog *d) {
            child<QTextEdit>(d, QStringLiteral("textEdit_2"))->setPlainText(text);
            QVERIFY(clickChild(d, QStringLiteral("ptn_ok")));
        };
        doubleClickAt(QPoint(100, p->originY + 2));
        QVERIFY(p->commentLines > 20);
        QVERIFY(p->networks().at(0)->y > y0 + 20 * 10);
        QVERIFY(m_fix.canvas()->canvasHeight > p->networks().last()->y);
        QCOMPARE(stack()->count(), 1);
        QVERIFY(!EditorFixture::writePicture(m_fix.window(), "comment_program_long").isEmpty());
        m_fix.main()->undoAction->trigger();
        QCOMPARE(p->networks().at(0)->y, y0);
    }

    // ---- the spare entry dialogs ----

    void ladFunctionDialog()
    {
        QVERIFY(open(QStringLiteral("LD:X003 - - - - - - - - TON:TV5,K100")));
        QLadFunctionDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *address = child<QLineEdit>(&dialog, QStringLiteral("lineEdit_2"));
        retype(address, QStringLiteral("T300"));
        QCOMPARE(m_fix.prompt.asked.size(), 1);
        QCOMPARE(m_fix.prompt.asked[0].text, QStringLiteral(" 请输入不超过255的数！"));
        QCOMPARE(address->text(), QStringLiteral("T"));
        QVERIFY(clickChild(&dialog, QStringLiteral("pushButton")));
        QCOMPARE(m_fix.prompt.asked.size(), 2);
        QCOMPARE(m_fix.prompt.asked[1].text, QStringLiteral(" 请为地址输入数字！"));
        QVERIFY(dialog.isVisible());
        retype(address, QStringLiteral("T12"));
        retype(child<QLineEdit>(&dialog, QStringLiteral("lineEdit")), QStringLiteral("50"));
        QSignalSpy drawn(&dialog, &QLadFunctionDlg::drawFun);
        QVERIFY(clickChild(&dialog, QStringLiteral("pushButton")));
        QCOMPARE(drawn.size(), 1);
        QCOMPARE(drawn[0][0].toString(), QStringLiteral("50"));
        QCOMPARE(drawn[0][1].toString(), QStringLiteral("T12"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void orderDialog_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("emitted"); // empty: refused
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("ld x0") << "ld x0" << "LD X0";
        QTest::newRow("END alone") << "END" << QString();
        QTest::newRow("bad operand") << "ld x9" << QString();
    }

    void orderDialog()
    {
        QFETCH(QString, line);
        QFETCH(QString, emitted);
        QOrderDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QSignalSpy drawn(&dialog, &QOrderDialog::drawUnit);
        typeText(child<QLineEdit>(&dialog, QStringLiteral("orderEdit")), line);
        QVERIFY(clickChild(&dialog, QStringLiteral("okButton")));
        if (emitted.isEmpty()) {
            QCOMPARE(drawn.size(), 0);
            QCOMPARE(m_fix.prompt.asked.size(), 1);
            QCOMPARE(m_fix.prompt.asked[0].title, QStringLiteral("警告"));
            QCOMPARE(m_fix.prompt.asked[0].text, QStringLiteral("软元件设置不正确"));
        } else {
            QCOMPARE(drawn.size(), 1);
            QCOMPARE(drawn[0][0].toString(), emitted);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
    }

    void selectElem()
    {
        QSelectElem strip;
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        QCOMPARE(strip.size(), QSize(449, 29));
        QVERIFY(pickItem(child<QComboBox>(&strip, QStringLiteral("selectElemBox")), 1));
        QCOMPARE(strip.chosenText, QStringLiteral("a"));
        QCOMPARE(child<QLineEdit>(&strip, QStringLiteral("elem"))->text(), QStringLiteral("a"));
        QSignalSpy sent(&strip, &QSelectElem::sendElem);
        QSignalSpy closed(&strip, &QSelectElem::closeWindow);
        QVERIFY(clickChild(&strip, QStringLiteral("okButton")));
        QVERIFY(clickChild(&strip, QStringLiteral("cancelButton")));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0][0].toString(), QStringLiteral("a"));
        QCOMPARE(closed.size(), 1);
    }
};

QTEST_MAIN(TestElementEdit)
#include "tst_elementedit.moc"
