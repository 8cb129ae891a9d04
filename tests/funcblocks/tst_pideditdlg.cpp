// The PID box's dialog as a user meets it: a project made through the new-project dialog with
// PID programs added by their command, the box opened by a double click on its canvas, fields
// typed and buttons clicked. The address column of the parameter block, OK's checks in their
// order with their texts and the focus they leave, a loop move with every place the program's
// number, name and caption show, an unchanged loop, Cancel after the keypad, the help button
// and a PID box standing in the main program.

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include "app/MainWindow.h"
#include "app/QNewProject.h"
#include "common/CellMetrics.h"
#include "common/ModelMemoryConfig.h"
#include "common/PlcModels.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "funcblocks/QPidEditDlg.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/NetworkText.h"
#include "ladder/OperandText.h"
#include "ladder/ProgramRegistry.h"
#include "ladder/ZelPLCLadder.h"
#include "support/DialogDriver.h"
#include "support/EditorFixture.h"

using namespace ladder_test;

namespace {

QString operandTexts(const QVector<stGraphIOElemVar> &ops)
{
    QStringList texts;
    for (const stGraphIOElemVar &op : ops)
        texts << operandText(op);
    return texts.join(QLatin1Char(','));
}

// Column 0 of the parameter-block table, row by row ("" for a row without a cell).
QStringList addressColumn(const QDialog *d)
{
    const auto *table = child<QTableWidget>(d, QStringLiteral("tableWidget"));
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out << (table->item(r, 0) ? table->item(r, 0)->text() : QString());
    return out;
}

// Types the loop into the spin box over its text.
void typeLoop(QDialog *d, int loop)
{
    retype(child<QSpinBox>(d, QStringLiteral("nLoop")), QString::number(loop));
}

// Types the four address fields (a null text leaves the field as it is).
void typeFields(QDialog *d, const QStringList &texts)
{
    const char *const names[] = {"nPass", "nIn", "nOut", "nPVSV"};
    for (int i = 0; i < 4 && i < texts.size(); ++i) {
        if (!texts.at(i).isNull())
            retype(child<QLineEdit>(d, QLatin1String(names[i])), texts.at(i));
    }
}

} // namespace

class tst_pideditdlg : public QObject
{
    Q_OBJECT

    mutable EditorFixture m_fix;

    MainWindow *main() const { return m_fix.main(); }

    // The PID box of a program window: the last cell of network 0's first row.
    static GraphIOElemBase *pidBox(QLadderMain *window)
    {
        const LadNetworkNode *net = window->canvas()->ladder()->networkAt(0);
        const LineHeadNode *row = net ? net->rowAt(0) : nullptr;
        return row ? row->lastCell : nullptr;
    }

    // Adds a PID program by its command; its window is current afterwards.
    QLadderMain *addPidProgram()
    {
        main()->newPIDproSlot();
        return main()->currentProgram;
    }

    // Double click on the box in its canvas; the drivers given work the dialog.
    void openBox(GraphIOElemBase *box)
    {
        QWidget *canvas = box->canvas;
        const QPoint at(box->posX + int(g_cellWidth) / 2, box->posY + int(g_cellHeight) / 2);
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
    }

    QTreeWidgetItem *pidItem(const QString &caption) const
    {
        for (int i = 0; i < main()->pidGroupItem->childCount(); ++i)
            if (main()->pidGroupItem->child(i)->text(0) == caption)
                return main()->pidGroupItem->child(i);
        return nullptr;
    }

    QString tabOf(QLadderMain *window) const
    {
        return main()->programTab->tabText(main()->programTab->indexOf(window));
    }

    const PRG_INFO *registryEntry(quint16 number) const
    {
        for (const PRG_INFO &e : g_programRegistry)
            if (e.number == number)
                return &e;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
        main()->resize(1200, 800);
        main()->show();
        QVERIFY(QTest::qWaitForWindowExposed(main()));
    }

    void cleanupTestCase()
    {
        main()->isSaved = true;
        main()->on_closeProject_triggered();
    }

    // Each case starts from a new project (main program, one subroutine, one interrupt).
    void init()
    {
        g_plcModelCode = PLC_MODEL_DEFAULT;
        m_fix.prompt.answers.clear();
        auto *action = main()->findChild<QAction *>(QStringLiteral("newProject"));
        QVERIFY(action);
        action->trigger();
        auto *dialog = qobject_cast<QNewProject *>(main()->newProjectDialog);
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::No); // don't save
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("okBtn")), Qt::LeftButton);
        QVERIFY(main()->projectItem);
        g_modelMemory.D_SIZE = 8000;
        m_fix.prompt.asked.clear();
        m_fix.prompt.parents.clear();
        m_fix.prompt.answers.clear();
        m_fix.prompt.dialogs.clear();
        m_fix.prompt.drivers.clear();
    }

    void cleanup()
    {
        m_fix.prompt.drivers.clear();
        m_fix.prompt.answers.clear();
    }

    // A new PID program's box: loop of its number, manual mode, empty fields and an empty
    // address column; d100 typed fills the column; M100 or a text that is no address leaves
    // it; the form's texts and widths.
    void openFromCanvas()
    {
        addPidProgram();
        QLadderMain *window = addPidProgram(); // PID_1
        GraphIOElemBase *box = pidBox(window);
        QVERIFY(box && box->elemType() == ELEM_PID);
        const QVector<stGraphIOElemVar> before = box->operands();
        m_fix.prompt.drivers << [](QDialog *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("PID指令编辑"));
            QCOMPARE(d->size(), QSize(705, 465));
            QCOMPARE(child<QSpinBox>(d, QStringLiteral("nLoop"))->value(), 1);
            QCOMPARE(child<QComboBox>(d, QStringLiteral("nModel"))->currentText(),
                     QStringLiteral("手动模式"));
            for (const char *name : {"nPass", "nIn", "nOut", "nPVSV"})
                QCOMPARE(child<QLineEdit>(d, QLatin1String(name))->text(), QString());
            QCOMPARE(addressColumn(d), QStringList(11, QString()));

            auto *table = child<QTableWidget>(d, QStringLiteral("tableWidget"));
            QCOMPARE(table->rowCount(), 11);
            QCOMPARE(table->columnCount(), 4);
            const QStringList headers{"地址", "参数", "变量类型", "取值范围"};
            for (int c = 0; c < 4; ++c)
                QCOMPARE(table->horizontalHeaderItem(c)->text(), headers.at(c));
            QCOMPARE(table->columnWidth(0), 50);
            QCOMPARE(table->columnWidth(1), 110);
            QCOMPARE(table->columnWidth(2), 60);
            QCOMPARE(table->columnWidth(3), 100);
            QCOMPARE(table->item(1, 1)->text(), QStringLiteral("积分时间TI（ms）"));
            QCOMPARE(table->item(4, 1)->text(), QStringLiteral("采样时间(ms)"));
            QCOMPARE(table->item(8, 2)->text(), QStringLiteral("输入/输出"));
            QCOMPARE(table->item(10, 3)->text(), QStringLiteral("16位整数"));
            QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);

            // The Tab key walks the fields, then the keypad buttons, then the buttons below.
            child<QSpinBox>(d, QStringLiteral("nLoop"))->setFocus();
            QStringList walk;
            for (int i = 0; i < 11; ++i) {
                QWidget *w = d->focusWidget();
                walk << (w->objectName() == QLatin1String("qt_spinbox_lineedit")
                             ? w->parentWidget()->objectName() : w->objectName());
                QTest::keyClick(w, Qt::Key_Tab);
            }
            QCOMPARE(walk, (QStringList{"nLoop", "nModel", "nPass", "nPVSV", "nOut", "btnPass",
                                        "btnPVSV", "btnOut", "OK", "CANCEL", "HELP"}));

            auto *pass = child<QLineEdit>(d, QStringLiteral("nPass"));
            retype(pass, QStringLiteral("d100"));
            const QStringList column{"D100", "D102", "D104", "D106", "D108", "D110",
                                     "D112", "D114", "D115", "D116", "D117"};
            QCOMPARE(addressColumn(d), column);
            QCOMPARE(pass->text(), QStringLiteral("d100")); // the field keeps what was typed
            retype(pass, QStringLiteral("M100"));
            QCOMPARE(addressColumn(d), column);
            retype(pass, QStringLiteral("1D00")); // no prefix of it reads as an address
            QCOMPARE(addressColumn(d), column);
            retype(pass, QStringLiteral("D20V1"));
            QCOMPARE(addressColumn(d).value(10), QStringLiteral("D37V1"));
            retype(pass, QStringLiteral("D100"));
            typeFields(d, {QString(), "AI0", "Y0", "K500"});
            QVERIFY(!writePicture(d, QStringLiteral("funcblocks"), QStringLiteral("pid_edit")).isEmpty());
            QVERIFY(clickChild(d, QStringLiteral("CANCEL")));
        };
        openBox(box);
        QCOMPARE(m_fix.prompt.dialogs.size(), 1);
        QCOMPARE(m_fix.prompt.dialogs.first().className, QStringLiteral("QPidEditDlg"));
        QCOMPARE(m_fix.prompt.dialogs.first().result, int(QDialog::Rejected));
        QCOMPARE(operandTexts(box->operands()), operandTexts(before));
    }

    // With 100 D registers a base of D90 leaves the area from row 5 on.
    void addressColumnPastTheArea()
    {
        g_modelMemory.D_SIZE = 100;
        GraphIOElemBase *box = pidBox(addPidProgram());
        m_fix.prompt.drivers << [](QDialog *d) {
            retype(child<QLineEdit>(d, QStringLiteral("nPass")), QStringLiteral("D90"));
            QCOMPARE(addressColumn(d),
                     (QStringList{"D90", "D92", "D94", "D96", "D98", "ERROR", "ERROR", "ERROR",
                                  "ERROR", "ERROR", "ERROR"}));
        };
        openBox(box);
    }

    // OK's checks in their order: the first that fails shows its text and leaves the focus
    // on its field (text selected) or where it was (on OK); the box stays as it was.
    void checks_data()
    {
        QTest::addColumn<int>("dSize");
        QTest::addColumn<int>("loop"); // -1: as opened
        QTest::addColumn<QStringList>("fields"); // base, input, output, target
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus"); // field of the focus; "OK": unchanged

        const QString bad = QStringLiteral("请输入正确的地址！");
        const QString only = QStringLiteral(" 处变量只能为如下：");
        QTest::newRow("loop taken before any address")
            << 8000 << 0 << QStringList{"x", "x", "x", "x"}
            << QStringLiteral("该回路已被占用，请更改为其他回路！") << "OK";
        QTest::newRow("base unreadable") << 8000 << -1 << QStringList{"", "x", "x", "x"} << bad
                                         << "nPass";
        QTest::newRow("block past the area") << 100 << -1 << QStringList{"D83", "x", "x", "x"}
                                             << QStringLiteral("过程变量值超出限定范围！") << "OK";
        QTest::newRow("block range before the kind") << 100 << -1 << QStringList{"M90", "D0", "D1", "D2"}
                                                      << QStringLiteral("过程变量值超出限定范围！") << "OK";
        QTest::newRow("input unreadable") << 8000 << -1 << QStringList{"D0", "Q1", "x", "x"} << bad
                                          << "nIn";
        QTest::newRow("output unreadable") << 8000 << -1 << QStringList{"D0", "D20", "", "x"} << bad
                                           << "nOut";
        QTest::newRow("target unreadable") << 8000 << -1 << QStringList{"D0", "D20", "D30", "D"} << bad
                                           << "nPVSV";
        QTest::newRow("base of M") << 8000 << -1 << QStringList{"M100", "D20", "D30", "K5"}
                                   << QStringLiteral("过程变量") + only + QStringLiteral("D") << "nPass";
        QTest::newRow("input of Y") << 8000 << -1 << QStringList{"D0", "Y0", "D30", "K5"}
                                    << QStringLiteral("输入") + only + QStringLiteral("D,AI") << "nIn";
        QTest::newRow("output of X") << 8000 << -1 << QStringList{"D0", "D20", "X0", "K5"}
                                     << QStringLiteral("输出") + only + QStringLiteral("Y,M,D,AO") << "nOut";
        QTest::newRow("input and output refused: the output is named")
            << 8000 << -1 << QStringList{"D0", "Y0", "X0", "K5"}
            << QStringLiteral("输出") + only + QStringLiteral("Y,M,D,AO") << "nOut";
        QTest::newRow("target past K65535") << 8000 << -1 << QStringList{"D0", "D20", "D30", "K70000"}
                                            << QStringLiteral("目标值") + only + QStringLiteral("K0~K65535")
                                            << "nPVSV";
        QTest::newRow("target of M") << 8000 << -1 << QStringList{"D0", "D20", "D30", "M1"}
                                     << QStringLiteral("目标值") + only + QStringLiteral("D,K,H") << "nPVSV";
    }

    void checks()
    {
        QFETCH(int, dSize);
        QFETCH(int, loop);
        QFETCH(QStringList, fields);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        g_modelMemory.D_SIZE = quint16(dSize);
        addPidProgram(); // PID_0 holds loop 0
        QLadderMain *window = addPidProgram();
        GraphIOElemBase *box = pidBox(window);
        const QString before = operandTexts(box->operands());
        m_fix.main()->isSaved = true;
        bool stillOpen = false;
        QString focused;
        bool selected = false;
        m_fix.prompt.drivers << [&](QDialog *d) {
            if (loop >= 0)
                typeLoop(d, loop);
            typeFields(d, fields);
            QVERIFY(clickChild(d, QStringLiteral("OK")));
            stillOpen = d->isVisible();
            QWidget *w = d->focusWidget();
            focused = w ? w->objectName() : QString();
            if (auto *field = qobject_cast<QLineEdit *>(w))
                selected = field->hasSelectedText() && field->selectedText() == field->text();
        };
        openBox(box);
        QVERIFY(stillOpen);
        QCOMPARE(m_fix.prompt.asked.size(), 1);
        const PromptMessage box0 = m_fix.prompt.asked.first();
        QCOMPARE(box0.icon, QMessageBox::Warning);
        QCOMPARE(box0.title, QStringLiteral("TORVANE Developer"));
        QCOMPARE(box0.text, message);
        QCOMPARE(box0.standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(m_fix.prompt.parents.first()->objectName(), QStringLiteral("QPidEditDlg"));
        QCOMPARE(focused, focus);
        const int field = QStringList{"nPass", "nIn", "nOut", "nPVSV"}.indexOf(focus);
        if (field >= 0 && !fields.at(field).isEmpty())
            QVERIFY(selected);
        QCOMPARE(operandTexts(box->operands()), before);
        QCOMPARE(window->caption(), QStringLiteral("PID_1(PID1)"));
        QVERIFY(m_fix.main()->isSaved);
    }

    // D82 is the last base whose block fits 100 D registers.
    void lastBaseInside()
    {
        g_modelMemory.D_SIZE = 100;
        GraphIOElemBase *box = pidBox(addPidProgram());
        m_fix.prompt.drivers << [](QDialog *d) {
            typeFields(d, {"D82", "AI1", "M5", "H1234"});
            QVERIFY(clickChild(d, QStringLiteral("OK")));
        };
        openBox(box);
        QVERIFY(m_fix.prompt.asked.isEmpty());
        QCOMPARE(m_fix.prompt.dialogs.first().result, int(QDialog::Accepted));
        QCOMPARE(operandTexts(box->operands()), QStringLiteral("K0,K0,D82,AI1,M5,H1234"));
    }

    // Loop 0 moved to loop 3 in fuzzy mode: the program's number, name, registry entry, tree
    // item, tab and window caption follow; the box shows K3; the project is modified.
    void loopMove()
    {
        QLadderMain *window = addPidProgram();
        addPidProgram(); // PID_1: another loop, untouched
        QLadderMain *other = main()->currentProgram;
        main()->programTab->setCurrentWidget(window);
        QCOMPARE(main()->currentProgram, window);
        ZelPLCLadder *program = window->canvas()->ladder();
        QCOMPARE(program->info.name, QStringLiteral("PID_0"));
        GraphIOElemBase *box = pidBox(window);
        main()->isSaved = true;
        m_fix.prompt.drivers << [](QDialog *d) {
            typeLoop(d, 3);
            QVERIFY(pickItem(child<QComboBox>(d, QStringLiteral("nModel")), 1));
            typeFields(d, {"D100", "D200", "D300", "K50"});
            QVERIFY(clickChild(d, QStringLiteral("OK")));
        };
        openBox(box);
        QVERIFY(m_fix.prompt.asked.isEmpty());
        QCOMPARE(m_fix.prompt.dialogs.first().result, int(QDialog::Accepted));
        QCOMPARE(program->info.number, quint16(203));
        QCOMPARE(program->info.name, QStringLiteral("PID_3"));
        const PRG_INFO *entry = registryEntry(203);
        QVERIFY(entry);
        QCOMPARE(entry->name, QStringLiteral("PID_3"));
        QCOMPARE(entry->kind, quint32(PLCPRG_PID));
        QVERIFY(!registryEntry(200));
        const QString caption = QStringLiteral("PID_3(PID3)");
        QVERIFY(pidItem(caption));
        QVERIFY(!pidItem(QStringLiteral("PID_0(PID0)")));
        QCOMPARE(tabOf(window), caption);
        QCOMPARE(window->caption(), caption);
        QCOMPARE(main()->programTab->currentWidget()->windowIconText(), caption);
        QCOMPARE(operandTexts(box->operands()), QStringLiteral("K3,K1,D100,D200,D300,K50"));
        QCOMPARE(box->paramTexts(box->operands()).value(0), QStringLiteral("LOOP:K3"));
        QVERIFY(!main()->isSaved);
        // The other loop's program stays as it was.
        QCOMPARE(other->canvas()->ladder()->info.number, quint16(201));
        QCOMPARE(tabOf(other), QStringLiteral("PID_1(PID1)"));
        QVERIFY(pidItem(QStringLiteral("PID_1(PID1)")));
        // The freed loop can be taken again: a new PID program gets loop 0.
        QLadderMain *again = addPidProgram();
        QCOMPARE(again->canvas()->ladder()->info.number, quint16(200));
        QCOMPARE(again->caption(), QStringLiteral("PID_0(PID0)"));
    }

    // OK with the loop as opened: its own number does not count as taken; number, name and
    // captions stay; the operands are stored.
    void unchangedLoop()
    {
        addPidProgram();
        QLadderMain *window = addPidProgram();
        GraphIOElemBase *box = pidBox(window);
        m_fix.prompt.drivers << [](QDialog *d) {
            typeFields(d, {"D10", "D40", "AO1", "D41"});
            QVERIFY(clickChild(d, QStringLiteral("OK")));
        };
        openBox(box);
        QVERIFY(m_fix.prompt.asked.isEmpty());
        QCOMPARE(m_fix.prompt.dialogs.first().result, int(QDialog::Accepted));
        ZelPLCLadder *program = window->canvas()->ladder();
        QCOMPARE(program->info.number, quint16(201));
        QCOMPARE(program->info.name, QStringLiteral("PID_1"));
        QCOMPARE(registryEntry(201)->name, QStringLiteral("PID_1"));
        QCOMPARE(window->caption(), QStringLiteral("PID_1(PID1)"));
        QCOMPARE(tabOf(window), QStringLiteral("PID_1(PID1)"));
        QVERIFY(pidItem(QStringLiteral("PID_1(PID1)")));
        QCOMPARE(main()->pidGroupItem->childCount(), 2);
        QCOMPARE(operandTexts(box->operands()), QStringLiteral("K1,K0,D10,D40,AO1,D41"));
    }

    // The keypad writes its choice into the field; opened again it starts from that choice
    // even when the field was retyped; Cancel then leaves box, program and tree alone.
    void cancelAfterKeypad()
    {
        QLadderMain *window = addPidProgram();
        GraphIOElemBase *box = pidBox(window);
        const QString before = operandTexts(box->operands());
        main()->isSaved = true;
        QString second;
        m_fix.prompt.drivers << [&](QDialog *d) {
            m_fix.prompt.drivers << [](QDialog *k) {
                chooseItem(child<QComboBox>(k, QStringLiteral("nRegIndex")), 4); // D
                QVERIFY(clickChild(k, QStringLiteral("Btn1")));
                QVERIFY(clickChild(k, QStringLiteral("Btn2")));
                QVERIFY(clickChild(k, QStringLiteral("OK")));
            };
            QVERIFY(clickChild(d, QStringLiteral("btnPass")));
            auto *pass = child<QLineEdit>(d, QStringLiteral("nPass"));
            QCOMPARE(pass->text(), QStringLiteral("D12"));
            QCOMPARE(addressColumn(d).value(0), QStringLiteral("D12"));
            retype(pass, QStringLiteral("D500"));
            m_fix.prompt.drivers << [&](QDialog *k) {
                second = child<QComboBox>(k, QStringLiteral("nRegIndex"))->currentText()
                    + child<QLineEdit>(k, QStringLiteral("nAddr"))->text();
                QVERIFY(clickChild(k, QStringLiteral("Cancel")));
            };
            QVERIFY(clickChild(d, QStringLiteral("btnPass")));
            QCOMPARE(pass->text(), QStringLiteral("D500"));
            typeLoop(d, 7);
            QVERIFY(clickChild(d, QStringLiteral("CANCEL")));
        };
        openBox(box);
        QCOMPARE(m_fix.prompt.dialogs.size(), 3);
        QCOMPARE(m_fix.prompt.dialogs.at(0).className, QStringLiteral("QkeyDialog"));
        QCOMPARE(m_fix.prompt.dialogs.last().result, int(QDialog::Rejected));
        QCOMPARE(second, QStringLiteral("D12"));
        QCOMPARE(operandTexts(box->operands()), before);
        QCOMPARE(window->canvas()->ladder()->info.number, quint16(200));
        QCOMPARE(window->caption(), QStringLiteral("PID_0(PID0)"));
        QVERIFY(pidItem(QStringLiteral("PID_0(PID0)")));
        QVERIFY(main()->isSaved);
    }

    // Help without a help file: the program's warning over the dialog.
    void help()
    {
        GraphIOElemBase *box = pidBox(addPidProgram());
        m_fix.prompt.drivers << [](QDialog *d) { QVERIFY(clickChild(d, QStringLiteral("HELP"))); };
        openBox(box);
        QCOMPARE(m_fix.prompt.asked.size(), 1);
        QCOMPARE(m_fix.prompt.asked.first().text, QStringLiteral("未找到帮助文档！"));
        QCOMPARE(m_fix.prompt.parents.first()->objectName(), QStringLiteral("QPidEditDlg"));
    }

    // A PID box placed in the main program: OK stores the operands, loop 4 included, and the
    // main program keeps its number, name and caption; no PID program is renamed.
    void boxInMainProgram()
    {
        addPidProgram(); // PID_0, untouched
        QLadderMain *mainWindow = main()->programWindows.first();
        main()->programTab->setCurrentWidget(mainWindow);
        QCOMPARE(main()->currentProgram, mainWindow);
        ZelPLCLadder *program = mainWindow->canvas()->ladder();
        QString error;
        QVERIFY2(setNetworkText(program, program->networkAt(0),
                                QStringLiteral("LD:X000 - - - - - - - - PID:K0,K0,D0,D1,D2,D3"), &error),
                 qPrintable(error));
        program->relayout();
        GraphIOElemBase *box = mainWindow->canvas()->ladder()->networkAt(0)->rowAt(0)->cellAt(9);
        QVERIFY(box && box->elemType() == ELEM_PID);
        const PRG_INFO info = program->info;
        const QString caption = mainWindow->caption();
        m_fix.prompt.drivers << [](QDialog *d) {
            typeLoop(d, 4);
            typeFields(d, {"D100", QString(), QString(), "K7"});
            QVERIFY(clickChild(d, QStringLiteral("OK")));
        };
        openBox(box);
        QCOMPARE(m_fix.prompt.dialogs.first().result, int(QDialog::Accepted));
        QCOMPARE(operandTexts(box->operands()), QStringLiteral("K4,K0,D100,D1,D2,K7"));
        QCOMPARE(program->info.number, info.number);
        QCOMPARE(program->info.name, info.name);
        QCOMPARE(mainWindow->caption(), caption);
        QCOMPARE(tabOf(mainWindow), caption);
        QVERIFY(pidItem(QStringLiteral("PID_0(PID0)")));
        QVERIFY(!registryEntry(204));
        QVERIFY(!main()->isSaved);
    }
};

QTEST_MAIN(tst_pideditdlg)
#include "tst_pideditdlg.moc"
