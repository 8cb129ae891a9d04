// The element monitor window by real clicks: its table list and menu, rows added through the
// add-variable dialog, the write dialog's bytes on the link's queues, the link's monitor list
// merged and replaced, start and stop, and the project close and writer keeping the rows. Then
// the window, the write dialog and the canvas value dialog against the PLC simulator.

#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "CappedClock.h"
#include "PlcSimulator.h"
#include "PtyPair.h"
#include "SimServers.h"
#include "SimUsbDevice.h"
#include "TestArtefacts.h"
#include "app/MainWindow.h"
#include "common/Clock.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/OperandText.h"
#include "link/KelVoidUsb.h"
#include "link/LinkGlobals.h"
#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"
#include "link/SerialPortIo.h"
#include "online/MonitorTables.h"
#include "online/QEleMoniterAddEle.h"
#include "online/QMonitorChangeValue.h"
#include "online/QWritePLCDlg.h"
#include "online/QelementMoniter.h"
#include "online/moniterdata.h"
#include "support/EditorFixture.h"
#include "tst_onlinefixture.h"

using namespace ladder_test;

namespace {

// Returns the named descendant of type T, or nullptr when there is none; callers check the result
// where it matters.
template <typename T> T *child(QWidget *w, const char *name)
{
    return w->findChild<T *>(QLatin1String(name));
}

// Fails the test with the button's name when no such push button exists; otherwise clicks it with
// the left mouse button.
void click(QWidget *w, const char *name)
{
    QPushButton *b = child<QPushButton>(w, name);
    QVERIFY2(b, name);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Types into a line edit as a user does: everything selected first.
void typeInto(QLineEdit *edit, const QString &text)
{
    // The old text is cleared with a Delete key press rather than setText, so textEdited and the
    // validator see every change just as with a user's keys.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// The table list's context menu, as a right click on the list asks for it.
void openTableMenu(QelementMoniter *w)
{
    // The event goes straight to the viewport at (10, 10) with its global position mapped. The
    // window's menu is then answered by the fixture from its queued menuChoices.
    QListWidget *list = child<QListWidget>(w, "listWidget");
    const QPoint at(10, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
}

// Item texts of the table list, in list order.
QStringList listNames(QelementMoniter *w)
{
    QStringList out;
    QListWidget *list = child<QListWidget>(w, "listWidget");
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Cells with no item, such as those holding the type combo box, count as empty strings, so the
// list always has one entry per row.
QStringList column(QelementMoniter *w, int c)
{
    QStringList out;
    QTableWidget *t = child<QTableWidget>(w, "tableWidget");
    for (int i = 0; i < t->rowCount(); ++i)
        out << (t->item(i, c) ? t->item(i, c)->text() : QString());
    return out;
}

// Each operand becomes "<text>/<width>"; for example, D100 of width 2 gives "D100/2", so merges
// can be checked for both address and width.
QStringList texts(const QVector<stGraphIOElemVar> &list)
{
    QStringList out;
    for (const stGraphIOElemVar &op : list)
        out << operandText(op) + QLatin1Char('/') + QString::number(op.nWidth);
    return out;
}

// Repainted before the grab so the picture shows the latest state. It is saved as <name>.png under
// the "online" artefact directory.
void writePicture(QWidget *w, const QString &name)
{
    w->repaint();
    QVERIFY(writePngArtefact(w->grab().toImage(),
                             artefactDir(QStringLiteral("online")) + QLatin1Char('/') + name
                                 + QStringLiteral(".png")));
}

} // namespace

// m_fix provides the main window and the prompt service. Dialogs opened by the window run through
// that service and are driven by lambdas queued in prompt.drivers, in order, and menus are
// answered from prompt.menuChoices.
class tst_elementmonitor : public QObject
{
    Q_OBJECT

    EditorFixture m_fix;
    // Owned by the main window, which deletes it on closeElementMonitor and on project close, so
    // it is cleared there and never deleted here.
    QelementMoniter *m_window = nullptr;

    // The window as the main window docks it.
    QelementMoniter *openWindow()
    {
        // The dock is created once and reused. Any earlier monitor is deleted first, so each call
        // builds a fresh window that reads g_monitorTables as they stand.
        MainWindow *main = m_fix.main();
        if (!main->monitorDock) {
            main->monitorDock = new QDockWidget(QStringLiteral("软元件监视"), main);
            main->addDockWidget(Qt::RightDockWidgetArea, main->monitorDock);
        }
        delete main->elementMonitor;
        m_window = new QelementMoniter(main);
        main->elementMonitor = m_window;
        main->monitorDock->setWidget(m_window);
        main->monitorDock->show();
        main->resize(1400, 900);
        main->resizeDocks({main->monitorDock}, {560}, Qt::Horizontal);
        main->show();
        // Clicks and visualItemRect positions below depend on real geometry, so the window has to
        // be exposed first.
        if (!QTest::qWaitForWindowExposed(main))
            qWarning("main window not exposed");
        return m_window;
    }

    // Adds a row through the add dialog: address typed, data type chosen, OK clicked.
    void addRow(const QString &address, int type = 0, int batch = 0)
    {
        // The driver is queued before the click because the add dialog runs through the prompt
        // service, which hands it to the next queued driver.
        m_fix.prompt.drivers << [=](QDialog *d) {
            typeInto(child<QLineEdit>(d, "nRegaddr"), address);
            child<QComboBox>(d, "comboBox")->setCurrentIndex(type);
            // Batch adds step through addresses by the type's width. For example, D0 with type
            // index 4 and batch 3 gives D0, D2 and D4.
            if (batch > 0) {
                QTest::mouseClick(child<QCheckBox>(d, "checkBox"), Qt::LeftButton);
                child<QSpinBox>(d, "spinBox")->setValue(batch);
            }
            QTest::mouseClick(child<QPushButton>(d, "OK"), Qt::LeftButton);
        };
        click(m_window, "AddElement");
    }

    void doubleClickCell(int row, int col)
    {
        QTableWidget *t = child<QTableWidget>(m_window, "tableWidget");
        QTableWidgetItem *item = t->item(row, col);
        QVERIFY(item);
        const QPoint at = t->visualItemRect(item).center();
        // As the window system delivers it: a click, then the second press as a double click.
        QTest::mousePress(t->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(t->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(t->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    // The editor fixture is set up once; setUp fills error on failure.
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
    }
    // Each test starts with no monitor tables, idle link states and a saved project, so it can
    // check whether it marks the project modified.
    void init()
    {
        clearMonitorTables();
        QSerialPortThread::sharedState().reset();
        QUSBThread::sharedState().reset();
        m_fix.main()->setProjectSaved(true);
    }
    // The monitor window is closed before the fixture reset, and the tables and link states are
    // cleared again, so no rows or busy flags leak into the next test.
    void cleanup()
    {
        m_fix.main()->closeElementMonitor();
        m_fix.main()->hide();
        m_window = nullptr;
        m_fix.reset();
        QSerialPortThread::sharedState().reset();
        QUSBThread::sharedState().reset();
        clearMonitorTables();
    }

    void tableMenu();
    void tableNumbers_data();
    void tableNumbers();
    void fourteenTables();
    void switchingKeepsRows();
    void rename();
    void rowsAddChangeDelete();
    void startStop();
    void mergeAndReplace();
    void writeDialogBytes_data();
    void writeDialogBytes();
    void writeDialogLabels_data();
    void writeDialogLabels();
    void addDialog();
    void canvasValueDialog_data();
    void canvasValueDialog();
    void closeAndSaveKeepRows();
    void againstSimulator();
    void overSerialLine();
};

// A new window on a project without tables shows "监视变量表_1"; the menu adds, deletes the
// last one refused, deletes all.
void tst_elementmonitor::tableMenu()
{
    QelementMoniter *w = openWindow();
    QCOMPARE(listNames(w), QStringList{"监视变量表_1"});
    QCOMPARE(child<QLineEdit>(w, "tablename")->text(), QStringLiteral("监视变量表_1"));
    QCOMPARE(w->windowTitle(), QStringLiteral("软元件监视"));
    QCOMPARE(child<QTableWidget>(w, "tableWidget")->columnCount(), 4);
    QVERIFY(!child<QPushButton>(w, "StartMoniter")->isEnabled());

    // The choice is queued before the menu opens. Deleting the only table is refused with a
    // warning, and the menu offers three entries.
    m_fix.prompt.menuChoices << QStringLiteral("删除表格");
    openTableMenu(w);
    QCOMPARE(m_fix.prompt.menus.size(), 1);
    QCOMPARE(m_fix.prompt.menus.at(0).entries.size(), 3);
    QCOMPARE(m_fix.prompt.asked.size(), 1);
    QCOMPARE(m_fix.prompt.asked.at(0).text, QStringLiteral("最后一个不可删除!"));

    // A new table takes the next name, becomes current (index 1) and marks the project modified.
    m_fix.prompt.menuChoices << QStringLiteral("增加表格");
    openTableMenu(w);
    QCOMPARE(listNames(w), QStringList({"监视变量表_1", "监视变量表_2"}));
    QCOMPARE(w->currentTable, 1);
    QCOMPARE(child<QLineEdit>(w, "tablename")->text(), QStringLiteral("监视变量表_2"));
    QVERIFY(!m_fix.main()->isSaved);
    addRow(QStringLiteral("D5"));

    // Deleting removes the current table and its D5 row, leaving table 1 empty and current.
    m_fix.prompt.menuChoices << QStringLiteral("删除表格");
    openTableMenu(w);
    QCOMPARE(listNames(w), QStringList{"监视变量表_1"});
    QCOMPARE(g_monitorTables.size(), 1);
    QCOMPARE(g_monitorTables.at(0).rows.size(), 0); // the deleted table's rows went with it
    QCOMPARE(column(w, 0), QStringList());

    // Two choices for two menus: the first adds a table, which gets a row, and the second deletes
    // all tables. Only an empty table 1 remains, and it is current.
    m_fix.prompt.menuChoices << QStringLiteral("增加表格") << QStringLiteral("删除所有");
    openTableMenu(w);
    addRow(QStringLiteral("D6"));
    openTableMenu(w);
    QCOMPARE(listNames(w), QStringList{"监视变量表_1"});
    QCOMPARE(g_monitorTables.size(), 1);
    QCOMPARE(column(w, 0), QStringList());
    QCOMPARE(w->currentTable, 0);
}

void tst_elementmonitor::tableNumbers_data()
{
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QStringList>("after");
    // With tables 1 and 3, the new table takes the free number 2 and goes at the end of the list.
    QTest::newRow("gap at 2") << QList<int>{1, 3} << QStringList{"监视变量表_1", "监视变量表_3", "监视变量表_2"};
    // With 13 tables, adding is refused: the list and g_monitorTables keep the same 13 names.
    QList<int> thirteen;
    QStringList names;
    for (int i = 1; i <= 13; ++i) {
        thirteen << i;
        names << monitorTableName(i);
    }
    QTest::newRow("13 tables") << thirteen << names;
}

void tst_elementmonitor::tableNumbers()
{
    QFETCH(QList<int>, numbers);
    QFETCH(QStringList, after);
    // Tables are placed before the window opens, which reads them once when it is built.
    for (int n : numbers)
        g_monitorTables.append(MonitorTable{{}, monitorTableName(n)});
    QelementMoniter *w = openWindow();
    m_fix.prompt.menuChoices << QStringLiteral("增加表格");
    openTableMenu(w);
    QCOMPARE(listNames(w), after);
    QCOMPARE(g_monitorTables.size(), after.size());
}

// Rows, value bytes included, come back as they were after a switch away and back.
void tst_elementmonitor::fourteenTables()
{
    // Fourteen tables, one more than the menu lets a user reach, are preloaded, and the list shows
    // all of them.
    for (int i = 1; i <= 14; ++i)
        g_monitorTables.append(MonitorTable{{}, monitorTableName(i)});
    QelementMoniter *w = openWindow();
    QCOMPARE(listNames(w).size(), 14);
    QListWidget *list = child<QListWidget>(w, "listWidget");
    // The item is scrolled into view first, so its rect lies inside the viewport for the click.
    list->scrollToItem(list->item(13));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(13)).center());
    QCOMPARE(w->currentTable, 0); // the 14th table cannot be shown
    QCOMPARE(child<QLineEdit>(w, "tablename")->text(), monitorTableName(1));
    QCOMPARE(g_monitorTables.size(), 14);
}

void tst_elementmonitor::switchingKeepsRows()
{
    g_monitorTables = {MonitorTable{{}, monitorTableName(1)}, MonitorTable{{}, monitorTableName(2)}};
    QelementMoniter *w = openWindow();
    addRow(QStringLiteral("D100"));
    addRow(QStringLiteral("M5"));
    // Value bytes set directly on row 0 must survive the switch away and back.
    w->rows[0]->var.vecValue = {0x12, 0x34};
    QListWidget *list = child<QListWidget>(w, "listWidget");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    QCOMPARE(w->currentTable, 1);
    QCOMPARE(column(w, 0), QStringList());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    QCOMPARE(column(w, 0), QStringList({"D100", "M5"}));
    QCOMPARE(w->rows.at(0)->var.vecValue, QVector<quint8>({0x12, 0x34}));
    // The bit operand M5 comes back with a type box that offers a single choice.
    QCOMPARE(w->rows.at(1)->typeBox->count(), 1);
}

void tst_elementmonitor::rename()
{
    g_monitorTables = {MonitorTable{{}, monitorTableName(1)}, MonitorTable{{}, QStringLiteral("B")}};
    QelementMoniter *w = openWindow();
    QLineEdit *name = child<QLineEdit>(w, "tablename");
    // Return commits the name. A duplicate of another table's name is accepted, while an empty
    // name is ignored and "B" is kept.
    typeInto(name, QStringLiteral("B"));
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(listNames(w), QStringList({"B", "B"})); // names need not be unique
    QCOMPARE(g_monitorTables.at(0).name, QStringLiteral("B"));
    typeInto(name, QString());
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(g_monitorTables.at(0).name, QStringLiteral("B"));
    QCOMPARE(listNames(w).at(0), QStringLiteral("B"));
}

// Rows by the add dialog (single and batch), changed by a double click, deleted by the
// buttons; a cancelled add leaves nothing behind.
void tst_elementmonitor::rowsAddChangeDelete()
{
    QelementMoniter *w = openWindow();
    // Type index 4 with a batch of 3 gives rows D0, D2 and D4 of width 4, with display type 4.
    addRow(QStringLiteral("D0"), 4, 3);
    QCOMPARE(column(w, 0), QStringList({"D0", "D2", "D4"}));
    QCOMPARE(w->rows.at(1)->var.nWidth, 4u);
    QCOMPARE(w->rows.at(1)->displayType, 4);
    // X numbers show as three octal digits, so X10 becomes X010, and its type combo box in column
    // 3 shows BOOL.
    addRow(QStringLiteral("X10"));
    QCOMPARE(column(w, 0).last(), QStringLiteral("X010"));
    QCOMPARE(qobject_cast<QComboBox *>(child<QTableWidget>(w, "tableWidget")->cellWidget(3, 3))
                 ->currentText(),
             QStringLiteral("BOOL"));

    // A cancelled add leaves the row count at 4.
    m_fix.prompt.drivers << [](QDialog *d) {
        typeInto(child<QLineEdit>(d, "nRegaddr"), QStringLiteral("D2"));
        QTest::mouseClick(child<QPushButton>(d, "Cancel"), Qt::LeftButton);
    };
    click(w, "AddElement");
    QCOMPARE(w->rows.size(), 4);
    // A duplicate address is refused with a warning, and the row count stays 4.
    addRow(QStringLiteral("D2")); // already there
    QCOMPARE(m_fix.prompt.asked.last().text, QStringLiteral("该软元件已添加！"));
    QCOMPARE(w->rows.size(), 4);

    // Not monitoring: a double click anywhere changes the row.
    QString title;
    // Starts true, so a false value afterwards shows that the driver ran and found the batch box
    // hidden.
    bool batchShown = true;
    m_fix.prompt.drivers << [&](QDialog *d) {
        title = d->windowTitle();
        batchShown = child<QCheckBox>(d, "checkBox")->isVisible();
        typeInto(child<QLineEdit>(d, "nRegaddr"), QStringLiteral("D20"));
        QTest::mouseClick(child<QPushButton>(d, "OK"), Qt::LeftButton);
    };
    // Outside monitoring, a double click opens the add dialog in its edit form. D2 becomes D20 in
    // place, and the order is kept.
    doubleClickCell(1, 1);
    QCOMPARE(title, QStringLiteral("变量修改"));
    QVERIFY(!batchShown);
    QCOMPARE(column(w, 0), QStringList({"D0", "D20", "D4", "X010"}));
    writePicture(w, QStringLiteral("monitor-window-rows"));

    QTableWidget *t = child<QTableWidget>(w, "tableWidget");
    // Deleting the last row moves the current row to the new last row, 2.
    t->setCurrentCell(3, 0);
    click(w, "DeleteElement");
    QCOMPARE(column(w, 0), QStringList({"D0", "D20", "D4"}));
    QCOMPARE(t->currentRow(), 2);
    click(w, "DeleteAll");
    QCOMPARE(w->rows.size(), 0);
    QCOMPARE(t->rowCount(), 0);
}

void tst_elementmonitor::startStop()
{
    QelementMoniter *w = openWindow();
    // The start button is disabled, so this click does nothing. Calling setMonitoring with no busy
    // link is refused with a warning.
    click(w, "StartMoniter"); // disabled: nothing
    w->setMonitoring(true);   // no busy link
    QCOMPARE(m_fix.prompt.asked.last().text, QStringLiteral("监视线程未启动，请先启动监视功能"));
    QVERIFY(!w->monitoring);

    // A busy USB link lets monitoring start and swaps the enabled states of start and stop.
    QUSBThread::sharedState().busy = true;
    w->setMonitoring(true);
    QVERIFY(w->monitoring);
    QVERIFY(!child<QPushButton>(w, "StartMoniter")->isEnabled());
    QVERIFY(child<QPushButton>(w, "StopMoniter")->isEnabled());
    // Status texts that report success or a connection keep monitoring, while the interruption
    // text ends it and enables start again.
    w->onGetMessage(QStringLiteral("success"));
    w->onGetMessage(QStringLiteral("已连接到PLC！"));
    QVERIFY(w->monitoring);
    w->onGetMessage(QStringLiteral("通信中断！"));
    QVERIFY(!w->monitoring);
    QVERIFY(child<QPushButton>(w, "StartMoniter")->isEnabled());
    click(w, "StartMoniter");
    QVERIFY(w->monitoring);
    click(w, "StopMoniter");
    QVERIFY(!w->monitoring);
    // A merge that finds no busy link ends monitoring silently.
    w->setMonitoring(true);
    QUSBThread::sharedState().busy = false;
    w->refreshLinkVariables();
    QVERIFY(!w->monitoring);
}

// The window's operands go behind the canvas's entries unless one matches loosely; a new data
// type replaces the row's entry exactly; writes and releases go to the serial link first.
void tst_elementmonitor::mergeAndReplace()
{
    QelementMoniter *w = openWindow();
    addRow(QStringLiteral("D100"));
    // Type index 3 gives D8176 a width of 4.
    addRow(QStringLiteral("D8176"), 3);
    addRow(QStringLiteral("Y1"));
    stGraphIOElemVar d8175 = parsed(QStringLiteral("D8175"));
    stGraphIOElemVar d8176 = parsed(QStringLiteral("D8176"));
    // The canvas's entries, both of width 2, are placed on the link first, and the window's rows
    // are merged behind them.
    QUSBThread::setMonitorList({d8175, d8176});
    QUSBThread::sharedState().busy = true;
    w->setMonitoring(true);
    // The canvas entries come first, then the three rows in row order. D8176 appears twice, with
    // widths 2 and 4.
    QCOMPARE(texts(QUSBThread::monitorList()),
             QStringList({"D8175/2", "D8176/2", "D100/2", "D8176/4", "Y001/1"}));
    // A merge with no new operands leaves the five entries as they are.
    w->refreshLinkVariables(); // nothing new
    QCOMPARE(QUSBThread::monitorList().size(), 5);

    // Values reach the rows on the tick.
    QUSBThread::sharedState().updateMonitorList([](QVector<stGraphIOElemVar> &list) {
        list[2].vecValue = {0x04, 0xD2};
        list[3].vecValue = {0x86, 0xA0, 0x00, 0x01};
        list[4].vecValue = {1};
    });
    w->updateIfMonitoring();
    QCOMPARE(column(w, 1), QStringList({"1234", "100000", "ON"}));

    // The write dialog on D100: a 32-bit type, then a write, then its close.
    m_fix.prompt.drivers << [](QDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("元件值修改"));
        child<QComboBox>(d, "DataType")->setCurrentIndex(3);
        typeInto(child<QLineEdit>(d, "lineEdit"), QStringLiteral("131073"));
        QTest::mouseClick(child<QPushButton>(d, "Write"), Qt::LeftButton);
        writePicture(d, QStringLiteral("write-dialog-word"));
        QTest::mouseClick(child<QPushButton>(d, "Close"), Qt::LeftButton);
    };
    // While monitoring, a double click on the value column opens the write dialog. Its type change
    // sets the row to type 3 and width 4 and appends D100/4 to the link list.
    doubleClickCell(0, 1);
    QCOMPARE(w->rows.at(0)->displayType, 3);
    QCOMPARE(w->rows.at(0)->typeBox->currentIndex(), 3);
    QCOMPARE(w->rows.at(0)->var.nWidth, 4u);
    QCOMPARE(texts(QUSBThread::monitorList()),
             QStringList({"D8175/2", "D8176/2", "D100/2", "D8176/4", "Y001/1", "D100/4"}));
    stGraphIOElemVar queued;
    // The write is queued on the USB link, the only busy one at this point.
    QVERIFY(QUSBThread::sharedState().takeWrite(&queued));
    QCOMPARE(operandText(queued), QStringLiteral("D100"));
    QCOMPARE(hexOf(queued.vecValue), QStringLiteral("00010002"));

    // Both links busy: the serial one gets the release of every force of Y.
    QSerialPortThread::sharedState().busy = true;
    m_fix.prompt.drivers << [](QDialog *d) {
        QVERIFY(child<QPushButton>(d, "allcancel")->isVisible());
        QTest::mouseClick(child<QPushButton>(d, "allcancel"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(d, "ON"), Qt::LeftButton);
        writePicture(d, QStringLiteral("write-dialog-bit"));
    };
    // Row 2 is Y1. Release-all queues a cancel-force on Y with address 255, then ON queues a
    // one-byte write of 1. Both go to the serial link and none to USB.
    doubleClickCell(2, 2);
    QVERIFY(QSerialPortThread::sharedState().takeCancelForce(&queued));
    QCOMPARE(queued.eRegType, REG_Y);
    QCOMPARE(queued.nAddr, 255);
    QVERIFY(QSerialPortThread::sharedState().takeWrite(&queued));
    QCOMPARE(queued.vecValue, QVector<quint8>{1});
    QCOMPARE(QUSBThread::sharedState().pendingWrites(), 0);
    writePicture(w, QStringLiteral("monitor-window-values"));

    // A deleted row stays in the list until the canvas rebuilds it.
    child<QTableWidget>(w, "tableWidget")->setCurrentCell(0, 0);
    click(w, "DeleteElement");
    QCOMPARE(QSerialPortThread::monitorList().size(), 2); // serial's own list, merged
    QCOMPARE(QUSBThread::monitorList().size(), 6);
}

void tst_elementmonitor::writeDialogBytes_data()
{
    // Type indices: 0 is unsigned 16-bit, 1 signed 16-bit, 2 BCD, 3 unsigned 32-bit, 4 signed
    // 32-bit and 5 float. Expected bytes are hex, with 32-bit values low word first.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("bytes"); // "" refused, "-" nothing
    QTest::newRow("65535") << 0 << "65535" << "ffff";
    QTest::newRow("65536") << 0 << "65536" << "";
    QTest::newRow("-1 signed") << 1 << "-1" << "ffff";
    QTest::newRow("32768 signed") << 1 << "32768" << "";
    QTest::newRow("-32768") << 1 << "-32768" << "8000";
    QTest::newRow("BCD 1234") << 2 << "1234" << "1234";
    QTest::newRow("BCD 10000") << 2 << "10000" << "";
    QTest::newRow("131073") << 3 << "131073" << "00010002";
    QTest::newRow("negative unsigned") << 3 << "-5" << "";
    QTest::newRow("-1 32-bit") << 4 << "-1" << "ffffffff";
    // 1.0f is 0x3F800000, written low word first as 0000 3f80.
    QTest::newRow("float 1") << 5 << "1" << "00003f80";
    QTest::newRow("float text") << 5 << "abc" << "";
    // Empty text sends nothing and shows no warning.
    QTest::newRow("empty") << 0 << "" << "-";
}

void tst_elementmonitor::writeDialogBytes()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QString, bytes);
    // A standalone dialog on D0; the spies record the signals it emits instead of a link.
    QWritePLCDlg d(parsed(QStringLiteral("D0")));
    QSignalSpy written(&d, &QWritePLCDlg::writeToPLC);
    QSignalSpy types(&d, &QWritePLCDlg::dataTypeChange);
    d.show();
    d.setDataType(type);
    // dataTypeChange fires only when the index moves away from the initial 0.
    QCOMPARE(types.size(), type == 0 ? 0 : 1);
    typeInto(child<QLineEdit>(&d, "lineEdit"), text);
    QTest::mouseClick(child<QPushButton>(&d, "Write"), Qt::LeftButton);
    if (bytes == QLatin1String("-")) {
        QCOMPARE(written.size(), 0);
        QCOMPARE(m_fix.prompt.asked.size(), 0);
    } else if (bytes.isEmpty()) {
        QCOMPARE(written.size(), 0);
        QCOMPARE(m_fix.prompt.asked.at(0).text, QStringLiteral("数值输入错误！"));
    } else {
        QCOMPARE(written.size(), 1);
        const auto op = written.at(0).at(0).value<stGraphIOElemVar>();
        QCOMPARE(hexOf(op.vecValue), bytes);
        // The width is the byte count; for example, "00010002" has 8 hex digits and so a width of
        // 4.
        QCOMPARE(op.nWidth, quint32(bytes.size() / 2));
    }
}

void tst_elementmonitor::writeDialogLabels_data()
{
    QTest::addColumn<QString>("operand");
    QTest::addColumn<bool>("word");
    QTest::addColumn<QString>("on");
    QTest::addColumn<bool>("releases");
    // Y gets force labels and the two release buttons, while M and X200 get write labels without
    // them. D0 shows the word group instead.
    QTest::newRow("Y0") << "Y0" << false << "强制ON" << true;
    QTest::newRow("M0") << "M0" << false << "写入ON" << false;
    QTest::newRow("X200") << "X200" << false << "写入ON" << false;
    QTest::newRow("D0") << "D0" << true << "" << false;
}

void tst_elementmonitor::writeDialogLabels()
{
    QFETCH(QString, operand);
    QFETCH(bool, word);
    QFETCH(QString, on);
    QFETCH(bool, releases);
    QWritePLCDlg d(parsed(operand));
    d.show();
    QCOMPARE(child<QWidget>(&d, "groupBox_Word")->isVisible(), word);
    QCOMPARE(child<QWidget>(&d, "groupBox_Bit")->isVisible(), !word);
    if (!word) {
        QCOMPARE(child<QPushButton>(&d, "ON")->text(), on);
        QCOMPARE(child<QPushButton>(&d, "cancel")->isVisible(), releases);
        QCOMPARE(child<QPushButton>(&d, "allcancel")->isVisible(), releases);
    }
    // The dialog has a fixed size of 407×183 with no size grip.
    QVERIFY(!d.isSizeGripEnabled());
    QCOMPARE(d.size(), QSize(407, 183));
}

// The add dialog's live type choices, its refusals and the 64-row limit.
void tst_elementmonitor::addDialog()
{
    // Rows D1000 to D1063 already fill the 64-row limit.
    QList<moniterdata *> rows;
    for (int i = 0; i < 64; ++i) {
        auto *row = new moniterdata;
        stGraphIOElemVar op = parsed(QStringLiteral("D%1").arg(1000 + i));
        row->setVariable(op, 0, true);
        rows.append(row);
    }
    // The row being added sits in the list as its 65th entry, as the window passes it.
    auto *target = new moniterdata;
    rows.append(target);
    {
        QEleMoniterAddEle d(nullptr, target, &rows);
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("软元件信息"));
        QVERIFY(child<QLineEdit>(&d, "nRegaddr")->toolTip().contains(QStringLiteral("CV\t0,255")));
        // The batch count stays hidden until the batch box is checked.
        QVERIFY(!child<QSpinBox>(&d, "spinBox")->isVisible());
        QLineEdit *address = child<QLineEdit>(&d, "nRegaddr");
        // A word address offers six types, and a bit of a word (D10.3) only BOOL. Going back to
        // D10 resets the choice to index 0.
        typeInto(address, QStringLiteral("D10"));
        QCOMPARE(child<QComboBox>(&d, "comboBox")->count(), 6);
        typeInto(address, QStringLiteral("D10.3"));
        QCOMPARE(child<QComboBox>(&d, "comboBox")->count(), 1);
        QCOMPARE(child<QComboBox>(&d, "comboBox")->currentText(), QStringLiteral("BOOL"));
        typeInto(address, QStringLiteral("D10"));
        QCOMPARE(child<QComboBox>(&d, "comboBox")->currentIndex(), 0);
        typeInto(address, QStringLiteral("D1$0"));
        QCOMPARE(address->text(), QStringLiteral("D10")); // the validator keeps "$" out
        // K100 leaves the six type choices as they were. OK then refuses the constant with a
        // warning and selects the address text for retyping.
        typeInto(address, QStringLiteral("K100"));
        QCOMPARE(child<QComboBox>(&d, "comboBox")->count(), 6); // unchanged while typed
        QTest::mouseClick(child<QPushButton>(&d, "OK"), Qt::LeftButton);
        QCOMPARE(m_fix.prompt.asked.last().text, QStringLiteral("常量不可监视"));
        QCOMPARE(address->selectedText(), QStringLiteral("K100"));
        // A valid address is still refused once 64 rows exist, and the dialog ends Rejected.
        typeInto(address, QStringLiteral("D10"));
        QTest::mouseClick(child<QPushButton>(&d, "OK"), Qt::LeftButton);
        QCOMPARE(m_fix.prompt.asked.last().text,
                 QStringLiteral("为保证刷新速度,请保证监视变量数不超过64个"));
        QCOMPARE(m_fix.prompt.asked.last().title, QStringLiteral("警告"));
        QCOMPARE(d.result(), int(QDialog::Rejected));
        writePicture(&d, QStringLiteral("add-dialog"));
    }
    // The dialog does not take the target out of the list, so all 65 rows are deleted here.
    QCOMPARE(rows.size(), 65);
    qDeleteAll(rows);
}

void tst_elementmonitor::canvasValueDialog_data()
{
    QTest::addColumn<QString>("operand");
    QTest::addColumn<quint32>("width");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("bytes"); // "" refused
    // Here index 0 is signed and 1 unsigned, with float at 4. With width 2, 40000 fits only
    // unsigned (0x9C40), and -2.5f (0xC0200000) is written low word first.
    QTest::newRow("40000 signed") << "D5" << 2u << 0 << "40000" << "";
    QTest::newRow("40000 unsigned") << "D5" << 2u << 1 << "40000" << "9c40";
    QTest::newRow("-1 into 2 bytes") << "D5" << 2u << 0 << "-1" << "ffff";
    QTest::newRow("-1 into 4 bytes") << "D5" << 4u << 0 << "-1" << "ffff0000";
    QTest::newRow("-2.5 float") << "D5" << 2u << 4 << "-2.5" << "0000c020";
}

void tst_elementmonitor::canvasValueDialog()
{
    QFETCH(QString, operand);
    QFETCH(quint32, width);
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QString, bytes);
    stGraphIOElemVar op = parsed(operand);
    op.nWidth = width;
    // The constant K5 is left out of the choices, and X5 is shown as X005.
    QMonitorChangeValue d({parsed(QStringLiteral("K5")), op, parsed(QStringLiteral("X5")),
                           parsed(QStringLiteral("M5"))});
    d.show();
    QCOMPARE(d.choices(), QStringList({operand, "X005", "M5"}));
    QVERIFY(child<QWidget>(&d, "groupBox_word")->isVisible());
    QVERIFY(!child<QPushButton>(&d, "cancelforce")->isVisible());
    child<QComboBox>(&d, "nDatatype")->setCurrentIndex(type);
    typeInto(child<QLineEdit>(&d, "value"), text);
    // The first write has no busy link, so nothing is queued. A bad value is warned about on both
    // clicks, giving two prompts.
    QTest::mouseClick(child<QPushButton>(&d, "write"), Qt::LeftButton); // no link: dropped
    QCOMPARE(QUSBThread::sharedState().pendingWrites(), 0);
    QUSBThread::sharedState().busy = true;
    QTest::mouseClick(child<QPushButton>(&d, "write"), Qt::LeftButton);
    stGraphIOElemVar queued;
    if (bytes.isEmpty()) {
        QCOMPARE(m_fix.prompt.asked.size(), 2);
        QCOMPARE(m_fix.prompt.asked.at(0).text, QStringLiteral("数值输入错误！"));
        QVERIFY(!QUSBThread::sharedState().takeWrite(&queued));
        return;
    }
    QVERIFY(QUSBThread::sharedState().takeWrite(&queued));
    QCOMPARE(hexOf(queued.vecValue), bytes);

    // X005 takes force labels and a release-all, which queues address 255.
    child<QComboBox>(&d, "nValCheck")->setCurrentIndex(1); // X005: forces
    QCOMPARE(child<QPushButton>(&d, "pON")->text(), QStringLiteral("强制ON"));
    QVERIFY(child<QPushButton>(&d, "cancelforceall")->isVisible());
    writePicture(&d, QStringLiteral("canvas-value-dialog"));
    QTest::mouseClick(child<QPushButton>(&d, "cancelforceall"), Qt::LeftButton);
    QVERIFY(QUSBThread::sharedState().takeCancelForce(&queued));
    QCOMPARE(queued.nAddr, 255);
    // M5 is written, not forced: no single release is shown, and OFF queues a one-byte 0.
    child<QComboBox>(&d, "nValCheck")->setCurrentIndex(2); // M5: writes
    QCOMPARE(child<QPushButton>(&d, "pOFF")->text(), QStringLiteral("写入OFF"));
    QVERIFY(!child<QPushButton>(&d, "cancelforce")->isVisible());
    QTest::mouseClick(child<QPushButton>(&d, "pOFF"), Qt::LeftButton);
    QVERIFY(QUSBThread::sharedState().takeWrite(&queued));
    QCOMPARE(queued.vecValue, QVector<quint8>{0});
    QCOMPARE(operandText(queued), QStringLiteral("M5"));
}

// The project writer and the project close keep the rows the window shows, edited since the
// last switch or not.
void tst_elementmonitor::closeAndSaveKeepRows()
{
    QelementMoniter *w = openWindow();
    // The row exists only in the window so far, and g_monitorTables stays empty until the window
    // saves back.
    addRow(QStringLiteral("D7"), 1);
    QVERIFY(g_monitorTables.at(0).rows.isEmpty());
    QByteArray bytes;
    {
        QDataStream s(&bytes, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_4_8);
        s.setByteOrder(QDataStream::LittleEndian);
        // Writing the project first copies the window's rows into g_monitorTables.
        m_fix.main()->writeProjectStream(s);
    }
    QCOMPARE(g_monitorTables.at(0).rows.size(), 1);
    // The operand text is stored as UTF-16 little-endian, so D7 appears as the bytes D, 0, 7, 0.
    QVERIFY(bytes.contains(QByteArray("D\0" "7\0", 4)));

    addRow(QStringLiteral("M3"));
    // The close deletes the window after saving its rows, including M3, which was added after the
    // write. m_window is cleared because it now dangles.
    m_fix.main()->on_closeProject_triggered();
    QVERIFY(!m_fix.main()->elementMonitor);
    m_window = nullptr;
    Q_UNUSED(w);
    QCOMPARE(g_monitorTables.size(), 1);
    QCOMPARE(g_monitorTables.at(0).rows.size(), 2);
    QCOMPARE(operandText(g_monitorTables.at(0).rows.at(1).var), QStringLiteral("M3"));
    QCOMPARE(g_monitorTables.at(0).rows.at(0).displayType, 1);

    // A window opened again shows them; loading their display types marks the project modified.
    m_fix.main()->setProjectSaved(true);
    w = openWindow();
    QCOMPARE(column(w, 0), QStringList({"D7", "M3"}));
    QVERIFY(!m_fix.main()->isSaved);
}

// The main window monitors over the simulated USB device: a register's value in the window
// and on the canvas, writes and a force release reaching the PLC, a data-type change, and a
// PLC that refuses monitoring ending it.
void tst_elementmonitor::againstSimulator()
{
    // The clock serves the link code's waits; it and the USB backend are uninstalled at the end,
    // so later tests see neither.
    InstantClock clock;
    Clock::install(&clock);
    resetLinkGlobals();
    PlcSimulator plc;
    SimUsbDevice device(plc);
    installUsbBackend(&device);
    // Initial PLC state: D0 = 1234, D100 = 77, X0 on and Y3 forced, so the window, the canvas and
    // the release have values to show.
    plc.setWord(REG_D, 0, 1234);
    plc.setWord(REG_D, 100, 77);
    plc.setBit(REG_X, 0, true);
    plc.force(REG_Y, 3);

    // The rung compares D0 with K5, so the canvas also watches D0 and its entry is merged with the
    // window's.
    QLadderMain *program = m_fix.openProgram(
        PLCPRG_MAIN, QStringLiteral("LD:X000 W>=:D0,K5 - - - - - - - OUT:Y000"));
    QVERIFY(program);
    QelementMoniter *w = openWindow();
    addRow(QStringLiteral("D0"));
    addRow(QStringLiteral("D100"));
    addRow(QStringLiteral("Y3"));

    QUSBThread link;
    w->setLinkThreads(nullptr, &link);
    // Command 4 starts monitoring on the link thread; the test waits until the link reports busy
    // before enabling monitoring.
    link.setCommand(4);
    link.start();
    QTRY_VERIFY(QUSBThread::linkBusy());
    program->canvas()->watchMode(program->height());
    w->setMonitoring(true);
    MainWindow *main = m_fix.main();
    // The link runs asynchronously, so each check repeats the tick: window values are pulled,
    // canvas addresses refreshed, and the lists merged.
    const auto tick = [&] {
        w->updateIfMonitoring();
        main->OnUpdateElemAddr();
        w->refreshLinkVariables();
    };
    tick();
    QTRY_VERIFY_WITH_TIMEOUT((tick(), column(w, 1).value(1) == QLatin1String("77")), 20000);
    QCOMPARE(column(w, 1).value(0), QStringLiteral("1234"));

    // A write from the window's dialog and one from the canvas value dialog.
    m_fix.prompt.drivers << [](QDialog *d) {
        typeInto(child<QLineEdit>(d, "lineEdit"), QStringLiteral("-300"));
        child<QComboBox>(d, "DataType")->setCurrentIndex(1);
        QTest::mouseClick(child<QPushButton>(d, "Write"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(d, "Close"), Qt::LeftButton);
    };
    doubleClickCell(1, 1);
    QTRY_VERIFY_WITH_TIMEOUT(plc.word(REG_D, 100) == 0xFED4, 20000);
    QTRY_VERIFY_WITH_TIMEOUT((tick(), column(w, 1).value(1) == QLatin1String("-300")), 20000);
    QVERIFY(plc.count(PlcSimulator::FrameKind::GroupWrite)
            + plc.count(PlcSimulator::FrameKind::RegisterWrite) >= 1);

    // Built directly, not through the prompt service, so it needs no driver and writes straight to
    // the busy link.
    QMonitorChangeValue canvasDialog({parsed(QStringLiteral("D0"))});
    typeInto(child<QLineEdit>(&canvasDialog, "value"), QStringLiteral("4321"));
    QTest::mouseClick(child<QPushButton>(&canvasDialog, "write"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(plc.word(REG_D, 0) == 4321, 20000);
    QTRY_VERIFY_WITH_TIMEOUT((tick(), column(w, 1).value(0) == QLatin1String("4321")), 20000);

    // The force of Y3 released from the window's dialog.
    QVERIFY(plc.forced(REG_Y, 3));
    // The single release for Y3 is clicked in the write dialog, and the PLC must then see a
    // force-cancel frame.
    m_fix.prompt.drivers << [](QDialog *d) {
        QTest::mouseClick(child<QPushButton>(d, "cancel"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(d, "Close"), Qt::LeftButton);
    };
    doubleClickCell(2, 1);
    QTRY_VERIFY_WITH_TIMEOUT(!plc.forced(REG_Y, 3), 20000);
    QVERIFY(plc.count(PlcSimulator::FrameKind::ForceCancel) >= 1);
    tick();
    program->canvas()->repaint();
    // The canvas picture is stored next to the monitor pictures through a relative path from the
    // fixture's own directory.
    QVERIFY(!m_fix.writePicture(program, QStringLiteral("../online/canvas-values")).isEmpty());
    writePicture(main, QStringLiteral("main-window-monitoring"));

    link.requestMonitorStop();
    QVERIFY(link.wait(20000));
    QVERIFY(!QUSBThread::linkBusy());
    QVERIFY(w->monitoring); // stopping the link is the main window's business...
    tick();
    QVERIFY(!w->monitoring); // ... and the next merge finds no busy link

    // A PLC that refuses the monitor handshake: the link's failure text ends monitoring.
    QUSBThread::sharedState().busy = true;
    w->setMonitoring(true);
    QUSBThread::sharedState().busy = false;
    // The handshake is refused three times, so the restarted link fails. Its failure text, not the
    // busy flag, ends monitoring.
    plc.failNext(PlcSimulator::FrameKind::Handshake, PlcSimulator::Fault::Refuse, 3);
    link.setCommand(4);
    link.start();
    QVERIFY(link.wait(20000));
    QTRY_VERIFY(!w->monitoring);
    QVERIFY(!QUSBThread::linkBusy());
    installUsbBackend(nullptr);
    Clock::install(nullptr);
}

// The same over a real serial line (a socat pty pair): the serial link is fed and gets the
// writes, also while the USB flag is set.
void tst_elementmonitor::overSerialLine()
{
    // The capped clock bounds the link's waits. Serial mapping sends COM1 to the pty's PC end,
    // where the simulator server answers on the other end.
    CappedClock clock(10);
    Clock::install(&clock);
    resetLinkGlobals();
    qputenv(kSerialMapVariable, "*="); // no real serial port of this machine is opened
    PtyPair pty;
    QVERIFY2(pty.start(), "socat could not make a pty pair");
    PlcSimulator plc;
    SimPtyServer server(plc);
    QVERIFY(server.start(pty.plcEnd()));
    clearSerialDeviceMappings();
    setSerialDeviceMapping(QStringLiteral("COM1"), pty.pcEnd());
    SerialSettings settings;
    // Baud index 5 with a 30 ms timeout.
    settings.baudIndex = 5;
    settings.timeoutMs = 30;
    setSerialSettings(settings);
    plc.setWord(REG_D, 20, 500);
    plc.force(REG_Y, 2);

    QelementMoniter *w = openWindow();
    addRow(QStringLiteral("D20"));
    addRow(QStringLiteral("Y2"));
    QSerialPortThread link;
    w->setLinkThreads(&link, nullptr);
    link.setCommand(4);
    link.start();
    QTRY_VERIFY(QSerialPortThread::linkBusy());
    w->setMonitoring(true);
    // The serial list holds just the window's two rows, with widths 2 and 1.
    QCOMPARE(texts(QSerialPortThread::monitorList()), QStringList({"D20/2", "Y002/1"}));
    QTRY_VERIFY_WITH_TIMEOUT((w->updateIfMonitoring(), column(w, 1).value(0) == QLatin1String("500")),
                             20000);

    m_fix.prompt.drivers << [](QDialog *d) {
        typeInto(child<QLineEdit>(d, "lineEdit"), QStringLiteral("1234"));
        // BCD writes the decimal digits as nibbles, so 1234 reaches D20 as 0x1234.
        child<QComboBox>(d, "DataType")->setCurrentIndex(2); // BCD
        QTest::mouseClick(child<QPushButton>(d, "Write"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(d, "Close"), Qt::LeftButton);
    };
    doubleClickCell(0, 1);
    QTRY_VERIFY_WITH_TIMEOUT(plc.word(REG_D, 20) == 0x1234, 20000);
    QTRY_VERIFY_WITH_TIMEOUT((w->updateIfMonitoring(), column(w, 1).value(0) == QLatin1String("1234")),
                             20000);
    m_fix.prompt.drivers << [](QDialog *d) {
        // Release-all must clear Y2's force and leave at least one force-cancel request in the
        // simulator's log.
        QTest::mouseClick(child<QPushButton>(d, "allcancel"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(d, "Close"), Qt::LeftButton);
    };
    doubleClickCell(1, 1);
    QTRY_VERIFY_WITH_TIMEOUT(!plc.forced(REG_Y, 2), 20000);
    const QVector<PlcSimulator::LogEntry> releases = plc.requests(PlcSimulator::FrameKind::ForceCancel);
    QVERIFY(!releases.isEmpty());

    // Clearing the busy flag lets the link thread finish, so the wait can return before the server
    // and mappings are torn down.
    QSerialPortThread::sharedState().busy = false;
    QVERIFY(link.wait(20000));
    server.stop();
    clearSerialDeviceMappings();
    Clock::install(nullptr);
}

QTEST_MAIN(tst_elementmonitor)
#include "tst_elementmonitor.moc"
