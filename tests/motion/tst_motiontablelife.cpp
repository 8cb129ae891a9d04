// The road of the TBL and polyline tables: made and edited by the canvas's edit (their dialogs
// worked with events), registered, written with the project and read back byte-identical,
// copied and pasted (also after an older project was opened), and carried by the pulse-table
// part of a download back through the upload's decoder.

#include "common/AddrCheckBinder.h"
#include "editor/QPaintrArea.h"
#include "ladder/CellStream.h"
#include "ladder/GraphIOElemBase.h"
#include "editor/PulseTableClipboard.h"
#include "link/DownloadList.h"
#include "link/UploadDecoders.h"
#include "motion/PolylineTable.h"
#include "motion/PulseTableForms.h"
#include "motion/TblTable.h"
#include "project/ProjectPulseTables.h"
#include "support/DialogDriver.h"
#include "support/ScriptedPrompt.h"
#include "tst_motionfixture.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QtTest>

using namespace ladder_test;
using Operands = QVector<stGraphIOElemVar>;

namespace {

// Every registered table's record in the current project form, by id.
QMap<int, QByteArray> registeredRecords()
{
    const CurrentFormReadScope currentForm;
    QMap<int, QByteArray> records;
    for (auto it = pulseTableIdMap.cbegin(); it != pulseTableIdMap.cend(); ++it)
        records.insert(it.key(), writeTable(it.value()));
    return records;
}

QByteArray projectSection()
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    prepareStream(s);
    writeProjectPulseTables(s);
    return bytes;
}

// The canvas (one child of parent, made on first need) whose edit opens the tables' editors.
QPaintrArea* canvasOf(QWidget* parent)
{
    auto* canvas = parent->findChild<QPaintrArea*>();
    return canvas ? canvas : new QPaintrArea(parent);
}

// The canvas's edit of a motion instruction cell holding the operands: the cell's operands
// afterwards; true when the table editor was accepted (a table is registered under the id).
bool editMotionTable(int code, Operands& operands, QWidget* parent)
{
    std::unique_ptr<QPaintrArea> own(parent ? nullptr : new QPaintrArea);
    QPaintrArea* canvas = parent ? canvasOf(parent) : own.get();
    std::unique_ptr<GraphIOElemBase> cell(createCellForCode(code, QString(), 0, 0, canvas));
    cell->setOperands(operands);
    canvas->editElement(cell.get());
    operands = cell->operands();
    return pulseTableIdMap.contains(operands.constLast().nAddr);
}

Operands tblOperands() { return {reg(REG_D, 0), reg(REG_Y, 0), reg(REG_Y, 5), reg(REG_K, 0)}; }
Operands polylineOperands() { return {reg(REG_K, 2), reg(REG_D, 50), reg(REG_K, 0), reg(REG_K, 0)}; }

// Places both instructions: the TBL with a start register D30, the polyline with a line and an
// arc added in its dialog.
void placeBoth(ScriptedPrompt& prompt, QWidget* canvas, Operands& tbl, Operands& polyline)
{
    prompt.drivers.append([](QDialog* dialog) {
        retype(child<QSpinBox>(dialog, QStringLiteral("TBL_ADDR")), QStringLiteral("30"));
        retype(child<QLineEdit>(dialog, QStringLiteral("TBL_DIRECTION")), QStringLiteral("M4"));
        QVERIFY(clickChild(dialog, QStringLiteral("btn_OK")));
    });
    prompt.drivers.append([](QDialog* dialog) {
        auto* list = child<QListWidget>(dialog, QStringLiteral("listWidget"));
        for (const char* entry : {"polylineAddLine", "polylineAddArc"}) {
            QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(5, 5));
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                    list->viewport()->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(list->viewport(), &event);
            QMenu* menu = list->findChild<QMenu*>();
            QVERIFY(QTest::qWaitFor([&] { return menu && menu->isVisible(); }));
            for (QAction* a : menu->actions()) {
                if (a->objectName() == QLatin1String(entry))
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            }
            QVERIFY(QTest::qWaitFor([&] { return !menu->isVisible(); }));
        }
        QCOMPARE(list->count(), 2);
        QVERIFY(pickItem(child<QComboBox>(dialog, QStringLiteral("check_OnlyUseAddr")), 1));
        QVERIFY(clickChild(dialog, QStringLiteral("btn_OK")));
    });
    QVERIFY(editMotionTable(10527, tbl, canvas));
    QVERIFY(editMotionTable(10528, polyline, canvas));
}

} // namespace

class TestMotionTableLife : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { resetMotionState(); }
    void cleanup() { resetMotionState(); }

    void canvasMakesEditsAndRegisters();
    void cancelledNewTableIsDropped();
    void projectRoundTrip();
    void copyAndPaste_data();
    void copyAndPaste();
    void pulseTablePart_data();
    void pulseTablePart();
};

void TestMotionTableLife::initTestCase()
{
    const QString bin = qEnvironmentVariable("LADDER_BIN_DIR");
    QVERIFY2(!bin.isEmpty(), "LADDER_BIN_DIR not set");
    QVERIFY(bindAddrcheckLibrary(bin + QStringLiteral("/libaddrcheck.so")));
}

void TestMotionTableLife::canvasMakesEditsAndRegisters()
{
    ScriptedPrompt prompt;
    QWidget canvas;
    Operands tbl = tblOperands();
    Operands polyline = polylineOperands();
    placeBoth(prompt, &canvas, tbl, polyline);
    QCOMPARE(pulseTableIdMap.size(), 2);
    auto* tblTable = dynamic_cast<ZelPulseTableOfTBL*>(pulseTableIdMap.value(tbl[3].nAddr));
    auto* polyTable = dynamic_cast<ZelPulseTableDataOfPolyLine*>(pulseTableIdMap.value(polyline[3].nAddr));
    QVERIFY(tblTable && polyTable);
    QCOMPARE(tblTable->parentWidget, canvasOf(&canvas));
    QCOMPARE(tblTable->startRegister.nAddr, 30);
    QCOMPARE(polyTable->planeNo, quint8(2));
    QCOMPARE(polyTable->onlyUseAddr, quint8(1));
    QCOMPARE(polyline[2].nAddr, 2);

    // The second edit opens the registered table (over the canvas) and registers nothing new.
    prompt.drivers.append([&](QDialog* dialog) {
        QCOMPARE(dialog->parentWidget(), canvasOf(&canvas));
        QCOMPARE(child<QListWidget>(dialog, QStringLiteral("listWidget"))->count(), 2);
        QVERIFY(clickChild(dialog, QStringLiteral("btn_OK")));
    });
    QVERIFY(editMotionTable(10528, polyline, &canvas));
    QCOMPARE(pulseTableIdMap.size(), 2);
    QCOMPARE(prompt.dialogs.size(), 3);
    QCOMPARE(prompt.dialogs[0].className, QStringLiteral("ZelDlgOfPulseTBL"));
    QCOMPARE(prompt.dialogs[1].className, QStringLiteral("ZelDlgOfPulsePolyline"));
}

void TestMotionTableLife::cancelledNewTableIsDropped()
{
    ScriptedPrompt prompt; // no driver: the dialogs are rejected
    Operands tbl = tblOperands();
    Operands polyline = polylineOperands();
    QVERIFY(!editMotionTable(10527, tbl, nullptr));
    QVERIFY(!editMotionTable(10528, polyline, nullptr));
    QVERIFY(pulseTableIdMap.isEmpty());
    QCOMPARE(tbl[3].nAddr, 0);
    QCOMPARE(prompt.dialogs.size(), 2);
}

void TestMotionTableLife::projectRoundTrip()
{
    ScriptedPrompt prompt;
    QWidget canvas;
    QWidget mainWindow;
    Operands tbl = tblOperands();
    Operands polyline = polylineOperands();
    placeBoth(prompt, &canvas, tbl, polyline);
    const QMap<int, QByteArray> before = registeredRecords();
    const QByteArray saved = projectSection();

    clearPulseTables();
    QDataStream in(saved);
    prepareStream(in);
    QVERIFY(readProjectPulseTables(in, &mainWindow));
    QVERIFY(in.atEnd());
    QCOMPARE(registeredRecords(), before);
    QCOMPARE(projectSection(), saved);
    for (ZelPulseTableData* table : std::as_const(pulseTableIdMap))
        QCOMPARE(table->parentWidget, &mainWindow);

    // A count beyond the bytes marks the section damaged without reading on.
    QByteArray damaged = saved;
    damaged[3] = char(0x7F);
    QDataStream bad(damaged);
    prepareStream(bad);
    QVERIFY(!readProjectPulseTables(bad, nullptr));
    QCOMPARE(registeredRecords(), before);
}

void TestMotionTableLife::copyAndPaste_data()
{
    QTest::addColumn<int>("openedVersion");
    QTest::newRow("current project") << 20;
    QTest::newRow("after a version 9 project") << 9;
    QTest::newRow("after a version 17 project") << 17;
}

void TestMotionTableLife::copyAndPaste()
{
    QFETCH(int, openedVersion);
    ScriptedPrompt prompt;
    QWidget canvas;
    Operands tbl = tblOperands();
    Operands polyline = polylineOperands();
    placeBoth(prompt, &canvas, tbl, polyline);
    const QMap<int, QByteArray> before = registeredRecords();

    g_readProjectVersion = openedVersion;
    const QByteArray payload = copyPulseTables({tbl[3].nAddr, polyline[3].nAddr, 12345});
    QCOMPARE(pastePulseTables(payload, &canvas), 0); // the ids are registered: dropped
    clearPulseTables();
    QCOMPARE(pastePulseTables(payload, &canvas), 2);
    QCOMPARE(g_readProjectVersion, openedVersion);
    QCOMPARE(registeredRecords(), before);
    QCOMPARE(pulseTableIdMap.value(tbl[3].nAddr)->parentWidget, &canvas);

    // A payload cut anywhere pastes what came whole before the cut, and nothing leaks.
    for (int cut = 0; cut < payload.size(); cut += 7) {
        clearPulseTables();
        QVERIFY(pastePulseTables(payload.left(cut), nullptr) <= 1);
    }
}

void TestMotionTableLife::pulseTablePart_data()
{
    QTest::addColumn<quint32>("firmware");
    QTest::newRow("full form") << quint32(0x1100);
    QTest::newRow("short coordinates") << quint32(0x1025);
    QTest::newRow("no record lengths") << quint32(0x971);
}

void TestMotionTableLife::pulseTablePart()
{
    QFETCH(quint32, firmware);
    ScriptedPrompt prompt;
    QWidget canvas;
    Operands tbl = tblOperands();
    Operands polyline = polylineOperands();
    placeBoth(prompt, &canvas, tbl, polyline);
    const QMap<int, QByteArray> before = registeredRecords();
    MotionGates::transferTo(firmware).apply();
    const QByteArray part = buildPulseTablePart();
    QDataStream in(part.mid(4)); // after the part's own length
    prepareStream(in);
    decodePulseTablePart(in);
    QVERIFY(in.atEnd());
    MotionGates().apply();
    // The segments the dialog added hold K constants, the kinds a short-form read keeps.
    QCOMPARE(registeredRecords(), before);
}

QTEST_MAIN(TestMotionTableLife)
#include "tst_motiontablelife.moc"
