// The plane-system dialog (opened by the main window's command, kept, ended with its tables by
// an upload), the line and arc dialogs, the cam dialog and the return-to-origin dialog, worked
// with key presses and clicks offscreen and run by the tables' own edit through the prompt
// service; the tables of these kinds carried by the pulse-table part at every firmware form
// and by the project section. Pictures go to artefacts/motion/.

#include "app/HelpTopic.h"
#include "app/MainWindow.h"
#include "app/ProgramLauncher.h"
#include "common/AddrCheckBinder.h"
#include "common/DataRoot.h"
#include "link/DownloadList.h"
#include "link/UploadDecoders.h"
#include "motion/CamTable.h"
#include "motion/LineCircleTables.h"
#include "motion/PolylineSegmentEditors.h"
#include "motion/PolylineTable.h"
#include "motion/PulseTableForms.h"
#include "motion/ZelDlgOfCam.h"
#include "motion/ZelDlgOfPulseLine.h"
#include "motion/ZelDlgOfPulsePlaneSYS.h"
#include "motion/ZelDlgOfPulseZrnr.h"
#include "motion/ZrnrTable.h"
#include "project/ProjectPulseTables.h"
#include "support/DialogDriver.h"
#include "support/ScriptedPrompt.h"
#include "tst_motionfixture.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace ladder_test;
using Operands = QVector<stGraphIOElemVar>;

namespace {

const QString kFolder = QStringLiteral("motion");

struct LauncherScope : RecordingLauncher
{
    LauncherScope() { ProgramLauncher::install(this); }
    ~LauncherScope() override { ProgramLauncher::install(nullptr); }
};

// Typed lookups of the dialogs' widgets by object name, taking C strings so the call sites can
// pass plain literals.
QLineEdit* field(QWidget* w, const char* name) { return child<QLineEdit>(w, QString::fromLatin1(name)); }
QLabel* label(QWidget* w, const char* name) { return child<QLabel>(w, QString::fromLatin1(name)); }
QComboBox* combo(QWidget* w, const char* name) { return child<QComboBox>(w, QString::fromLatin1(name)); }

// A failed QCOMPARE returns only from this helper, so the calling test is marked failed but
// carries on to its next line.
void verifyKindAndNumber(const stGraphIOElemVar& op, ePLCRegType kind, qint32 number)
{
    QCOMPARE(op.eRegType, kind);
    QCOMPARE(op.nAddr, number);
}

// Float constants keep their 32-bit pattern in the address field; memcpy reads those bytes back as
// a float without breaking aliasing rules, so K0.01 stored as a float compares equal to 0.01f.
float floatOf(const stGraphIOElemVar& op)
{
    float value = 0;
    std::memcpy(&value, &op.nAddr, sizeof value);
    return value;
}

// Leaves a field as a user does, with Tab (its editing finishes).
void retypeAndLeave(QLineEdit* edit, const QString& text)
{
    // Moving the focus away with Tab is what makes a field's editing-finished handling run. The
    // display-address and mapping-address tests rely on that handling: it updates the range
    // labels, and for the mapping field it also warns and puts the old text back.
    retype(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

void rightClick(QWidget* widget, const QPoint& at)
{
    // The mouse click gives the widget the press a user would make. The context-menu event is then
    // sent directly, so the menu's opening does not depend on the platform turning the click into
    // one.
    QTest::mouseClick(widget, Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
}

// Returns false if the menu is null, is not shown before qWaitFor's default timeout, or has no
// action with that object name.
bool clickMenuEntry(QMenu* menu, const QString& name)
{
    if (!menu || !QTest::qWaitFor([&] { return menu->isVisible(); }))
        return false;
    for (QAction* action : menu->actions()) {
        if (action->objectName() == name) {
            // The entry is clicked at the centre of its geometry rather than triggered, so the
            // menu's own click handling runs and closes it.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            // Success means the click both reached an entry and closed the menu.
            return QTest::qWaitFor([&] { return !menu->isVisible(); });
        }
    }
    return false;
}

// Which of the menu's five entries are enabled, in menu order, as "10000".
QString enabledEntries(QMenu* menu)
{
    // One character per action, in the order the menu lists them. For example, only the first
    // entry enabled gives "10000".
    QString states;
    for (QAction* a : menu->actions())
        states += a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return states;
}

// A click on the check box's indicator (its middle may lie beyond the short text).
bool tick(QWidget* dialog)
{
    auto* box = child<QCheckBox>(dialog, QStringLiteral("Isuse"));
    if (!box)
        return false;
    // The point sits 8 pixels from the left edge, at half the box's height. Each call toggles the
    // box, so a second call unticks it.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    return true;
}

// The offscreen platform leaves a closed popup's window active; a desktop gives the
// activation back to the dialog.
bool reactivate(QWidget* dialog)
{
    // Used after a cell edit or a context menu, before the next key presses are sent to the
    // dialog.
    dialog->activateWindow();
    return QTest::qWaitForWindowActive(dialog);
}

// Shows the dialog without running its event loop, so clicks can be sent to it directly; true once
// the window is active.
bool showAndWait(QDialog* dialog)
{
    dialog->show();
    dialog->activateWindow();
    return QTest::qWaitForWindowActive(dialog);
}

// The plane-system dialog's twelve axis fields.
const char* const kAxisFields[] = {
    "X_edit_out", "X_edit_direction", "X_edit_equivalent", "X_edit_limitpositive",
    "X_edit_limitreverse", "X_edit_gap", "Y_edit_out", "Y_edit_direction", "Y_edit_equivalent",
    "Y_edit_limitpositive", "Y_edit_limitreverse", "Y_edit_gap"};

// In lineNewTable the first operand receives the chosen plane, the second the start address and
// the last the table's id.
Operands segmentOperands() { return {reg(REG_K, 1), reg(REG_NONE, 0), reg(REG_K, 0), reg(REG_K, 0)}; }
// The counter goes in first. After an accepted cam edit the second operand holds the row count and
// the third the table's id.
Operands camOperands(qint32 counter) { return {reg(REG_CV, counter), reg(REG_K, 0), reg(REG_K, 0)}; }
Operands zrnrOperands()
{
    // The dialog shows these five operands' values: K0, K0, then Y000 and Y001 in the pulse-output
    // and direction fields.
    return {reg(REG_K, 0), reg(REG_K, 0), reg(REG_Y, 0), reg(REG_Y, 1), reg(REG_K, 0)};
}

// Every registered table's record in the current project form, by id.
QMap<int, QByteArray> registeredRecords()
{
    // The records are written under the current-form scope. Keying them by id means that comparing
    // two results also compares which ids are registered.
    const CurrentFormReadScope currentForm;
    QMap<int, QByteArray> records;
    for (auto it = pulseTableIdMap.cbegin(); it != pulseTableIdMap.cend(); ++it)
        records.insert(it.key(), writeTable(it.value()));
    return records;
}

// With floats the constants are 12.5, -3 and 40; without, the integers K1250, K-300 and K4000. The
// two times are K100 and D30 in both cases.
stPolylineSegment lineSegment(bool floats)
{
    stPolylineSegment s(floats);
    s.endX = floats ? fk(12.5f) : reg(REG_K, 1250);
    s.endY = floats ? fk(-3) : reg(REG_K, -300);
    s.speed = floats ? fk(40) : reg(REG_K, 4000);
    s.acTime = reg(REG_K, 100);
    s.deTime = reg(REG_D, 30);
    return s;
}

// Built on the line segment, so the end point, speed and times are the same. Only the arc fields
// are added: radius 5 or K500, clockwise set, and a middle point of (1, 2) or (100, 200).
stPolylineSegment arcSegment(bool floats, quint8 arcType)
{
    stPolylineSegment s = lineSegment(floats);
    s.segmentKind = stPolylineSegment::Arc;
    s.arcType = arcType;
    s.arcRadius = floats ? fk(5) : reg(REG_K, 500);
    s.clockwise = 1;
    s.midX = floats ? fk(1) : reg(REG_K, 100);
    s.midY = floats ? fk(2) : reg(REG_K, 200);
    return s;
}

} // namespace

// Each test shows its dialogs through ScriptedPrompt, whose drivers act as the user. The results
// are then checked on the tables, the instruction operands and the message boxes recorded.
class TestMotionTableDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Every test starts from a registry with no tables and no plane systems.
    void init() { resetMotionState(); }
    void cleanup();

    void planeFirstOpeningFromMainWindow();
    void planeStoreChecks_data();
    void planeStoreChecks();
    void planeFirstFailureOnly();
    void planeSwitchAndDisplayBlock();
    void planeDialogEndsWithUpload();

    void lineNewTable_data();
    void lineNewTable();
    void lineRefusedAndClosed();
    void hiddenMappingGroup_data();
    void hiddenMappingGroup();
    void circleOnDamagedTable();

    void camNewTable();
    void camChecks_data();
    void camChecks();
    void camMappingAndCounter();

    void zrnrDefaultsAndStore();
    void zrnrChecks_data();
    void zrnrChecks();

    void helpTopics_data();
    void helpTopics();

    void everyKindThroughThePart_data();
    void everyKindThroughThePart();

private:
    // Owns the temporary data root for the whole run. Its directory is deleted when the test
    // object is destroyed.
    std::unique_ptr<QTemporaryDir> m_root;
};

void TestMotionTableDialogs::initTestCase()
{
    // The address checks that the dialogs run need the library bound from this directory, so the
    // run stops here if the variable is missing.
    const QString bin = qEnvironmentVariable("LADDER_BIN_DIR");
    QVERIFY2(!bin.isEmpty(), "LADDER_BIN_DIR not set");
    QVERIFY(bindAddrcheckLibrary(bin + QStringLiteral("/libaddrcheck.so")));
    m_root = std::make_unique<QTemporaryDir>();
    // Pointing the data root at an empty temporary folder makes every dialog see no help file.
    // Only the helpTopics rows that create one see it.
    setDataRoot(m_root->path()); // no help file unless a test writes one
}

void TestMotionTableDialogs::cleanup()
{
    // Plane systems are ended first, then everything else is reset, so a dialog kept by a test
    // does not outlive the tables it shows.
    endPlaneSystems();
    resetMotionState();
}

// ---- plane systems ----

void TestMotionTableDialogs::planeFirstOpeningFromMainWindow()
{
    // Each dialog the prompt service shows is handed to the next appended driver. dialogs records
    // each run's class and result, asked records every message box, and parents records each
    // message box's parent.
    ScriptedPrompt prompt;
    MainWindow main;
    main.enableProjectActions(true); // as while a project is open
    main.setProjectSaved(true);
    QVERIFY(main.action_PulsePlane);
    QVERIFY(!main.planeSysDlg());

    // The first opening shows plane 1 unused: every axis field and the unit combo are disabled,
    // and the display group is unchecked and disabled until the box is ticked.
    prompt.drivers.append([&](QDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("平面系统设置"));
        QCOMPARE(dialog->size(), QSize(761, 339));
        QCOMPARE(combo(dialog, "comboBox_Plane")->currentText(), QStringLiteral("1号平面系统"));
        const QStringList shown = {"Y000", "Y012", "K0", "K0", "K0", "K0",
                                   "Y001", "Y013", "K0", "K0", "K0", "K0"};
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(field(dialog, kAxisFields[i])->text(), shown[i]);
            QVERIFY(!field(dialog, kAxisFields[i])->isEnabled());
        }
        QCOMPARE(combo(dialog, "comboBox_unit")->currentText(), QStringLiteral("mm"));
        QCOMPARE(combo(dialog, "comboBox_dealtype")->currentText(), QStringLiteral("不处理"));
        QVERIFY(!combo(dialog, "comboBox_unit")->isEnabled());
        auto* hmi = child<QGroupBox>(dialog, QStringLiteral("group_isHMIshow"));
        QVERIFY(!hmi->isChecked());
        QVERIFY(!hmi->isEnabled());
        QCOMPARE(field(dialog, "edit_ShowAddr")->text(), QStringLiteral("D0"));
        // The display block starting at D0 spans D0 to D104, which is 105 words. The label follows
        // the address typed, as planeSwitchAndDisplayBlock shows.
        QCOMPARE(label(dialog, "lab_addrPrompt")->text(), QStringLiteral("(D0 ~ D104)"));
        QCOMPARE(label(dialog, "unit_2")->text(), QStringLiteral("mm"));
        QCOMPARE(label(dialog, "unit_1")->text(), QStringLiteral("mm/pls"));
        writePicture(dialog, kFolder, QStringLiteral("plane_system_dialog_new"));
        // Ticking "启用" enables the fields at once; Escape leaves.
        QVERIFY(tick(dialog));
        QVERIFY(field(dialog, "X_edit_gap")->isEnabled());
        QVERIFY(hmi->isEnabled());
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // trigger() runs the dialog modally through the prompt service and returns after the driver
    // has closed it.
    main.action_PulsePlane->trigger();
    QCOMPARE(prompt.dialogs.size(), 1);
    QCOMPARE(prompt.dialogs[0].className, QStringLiteral("ZelDlgOfPulsePlaneSYS"));
    QCOMPARE(prompt.dialogs[0].result, int(QDialog::Rejected));
    QVERIFY(main.isSaved); // only an accepted dialog marks the project
    ZelDlgOfPulsePlaneSYS* kept = main.planeSysDlg();
    QVERIFY(kept);
    QCOMPARE(kept->parentWidget(), &main);
    // The opening alone created plane 1 and registered it by id, although the dialog was rejected.
    QCOMPARE(planeSystemMap.size(), 1);
    ZelPulseTableDataOfPlaneSYS* plane1 = planeSystemMap.value(1);
    QVERIFY(plane1);
    QCOMPARE(pulseTableIdMap.value(plane1->id), plane1);
    QCOMPARE(plane1->isUse, quint8(0)); // the tick was not stored
    // The new plane's parent widget is the main window that opened the dialog.
    QCOMPARE(plane1->parentWidget, &main);

    // The kept dialog opens again on the plane shown last, reloaded; OK stores and marks.
    prompt.drivers.append([&](QDialog* dialog) {
        // The reopened dialog shows the stored state, unticked, not the tick left over from the
        // first run.
        QVERIFY(!child<QCheckBox>(dialog, QStringLiteral("Isuse"))->isChecked());
        QVERIFY(tick(dialog));
        QVERIFY(clickChild(dialog, QStringLiteral("btn_OK")));
    });
    main.action_PulsePlane->trigger();
    QCOMPARE(main.planeSysDlg(), kept);
    QCOMPARE(prompt.dialogs[1].result, int(QDialog::Accepted));
    // Only the accepted run clears the saved flag.
    QVERIFY(!main.isSaved);
    QCOMPARE(plane1->isUse, quint8(1));
    // Neither run raised a message box.
    QVERIFY(prompt.asked.isEmpty());
}

void TestMotionTableDialogs::planeStoreChecks_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("asFloat"); // how an accepted constant is stored

    // Units: 0 is mm and 1 is pls. An equivalent is a float in both units. A fractional limit
    // passes only in mm, while an integer limit passes in pls. A bit address is refused in a
    // numeric field, and the outputs accept D or Y but not X or M. Plane 2's default X output Y2
    // is still accepted for plane 1, so outputs are not checked across planes.
    QTest::newRow("equivalent K0.01 in mm") << "X_edit_equivalent" << "K0.01" << 0 << true << true;
    QTest::newRow("equivalent K0.01 in pls") << "Y_edit_equivalent" << "K0.01" << 1 << true << true;
    QTest::newRow("limit K1.5 in mm") << "X_edit_limitpositive" << "K1.5" << 0 << true << true;
    QTest::newRow("limit K1.5 in pls") << "X_edit_limitpositive" << "K1.5" << 1 << false << false;
    QTest::newRow("limit K12.5 after mm to pls") << "Y_edit_limitreverse" << "K12.5" << 1 << false << false;
    QTest::newRow("limit K-300 in pls") << "Y_edit_limitreverse" << "K-300" << 1 << true << false;
    QTest::newRow("backlash D7") << "X_edit_gap" << "D7" << 0 << true << false;
    QTest::newRow("numeric M5") << "X_edit_gap" << "M5" << 0 << false << false;
    QTest::newRow("pulse output D10") << "X_edit_out" << "D10" << 0 << true << false;
    QTest::newRow("pulse output X0") << "Y_edit_out" << "X0" << 0 << false << false;
    QTest::newRow("direction M0") << "Y_edit_direction" << "M0" << 0 << false << false;
    QTest::newRow("same output as plane 2") << "X_edit_out" << "Y2" << 0 << true << false;
    QTest::newRow("display M0, display off") << "edit_ShowAddr" << "M0" << 0 << false << false;
    QTest::newRow("display empty") << "edit_ShowAddr" << "" << 0 << false << false;
}

void TestMotionTableDialogs::planeStoreChecks()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, text);
    QFETCH(int, unit);
    QFETCH(bool, accepted);
    QFETCH(bool, asFloat);
    ScriptedPrompt prompt;
    QWidget owner;
    ZelDlgOfPulsePlaneSYS dialog(nullptr, &owner);
    // Constructing the dialog already made and registered plane 1.
    ZelPulseTableDataOfPlaneSYS* plane1 = planeSystemMap.value(1);
    QVERIFY(plane1);
    // The snapshot is used to show that a refused OK writes nothing to the plane.
    const QByteArray before = writeTable(plane1);
    bool focused = false;
    prompt.drivers.append([&](QDialog* d) {
        QVERIFY(tick(d));
        // Switching to pls changes the unit labels but not the texts, so a constant typed
        // afterwards is checked against the new unit.
        if (unit != 0) {
            QVERIFY(pickItem(combo(d, "comboBox_unit"), unit));
            QCOMPARE(label(d, "unit_8")->text(), QStringLiteral("pls"));
            QCOMPARE(field(d, "X_edit_gap")->text(), QStringLiteral("K0")); // texts stay
        }
        QLineEdit* edit = child<QLineEdit>(d, fieldName);
        auto* hmi = child<QGroupBox>(d, QStringLiteral("group_isHMIshow"));
        if (fieldName == QLatin1String("edit_ShowAddr")) { // typed while shown, then off
            hmi->setFocus();
            QTest::keyClick(hmi, Qt::Key_Space);
            QVERIFY(hmi->isChecked());
        }
        retype(edit, text);
        // The display group is switched off before OK in every row. The display rows therefore
        // show that a bad display address is refused even while the display is off.
        if (hmi->isChecked()) {
            hmi->setFocus();
            QTest::keyClick(hmi, Qt::Key_Space);
            QVERIFY(!hmi->isChecked());
        }
        QVERIFY(clickChild(d, QStringLiteral("btn_OK")));
        // On refusal the refused field takes the focus. A disabled field cannot, so in that case
        // the check is waived.
        focused = d->focusWidget() == edit || !edit->isEnabled();
    });
    // runDialog returns the dialog's result code; rows marked accepted must end with Accepted.
    QCOMPARE(runDialog(&dialog) == QDialog::Accepted, accepted);
    if (!accepted) {
        QCOMPARE(prompt.asked.size(), 1);
        QCOMPARE(prompt.asked[0].title, QStringLiteral("警告"));
        QCOMPARE(prompt.asked[0].text, QStringLiteral("操作数设置错误"));
        QCOMPARE(prompt.asked[0].icon, QMessageBox::Warning);
        QVERIFY(focused);
        QCOMPARE(writeTable(plane1), before); // nothing written
        return;
    }
    QVERIFY(prompt.asked.isEmpty());
    QCOMPARE(plane1->isUse, quint8(1));
    QCOMPARE(plane1->unit, quint8(unit));
    const stPlaneAxis* axes[] = {plane1->xAxis(), plane1->yAxis()};
    // Fields whose name starts with 'Y' belong to the Y axis; all others belong to the X axis.
    const stPlaneAxis* axis = axes[fieldName.startsWith('Y') ? 1 : 0];
    if (fieldName.endsWith(QLatin1String("equivalent"))) {
        QVERIFY(axis->equivalent.bFloat);
        QCOMPARE(floatOf(axis->equivalent), 0.01f);
    } else if (fieldName.endsWith(QLatin1String("limitpositive"))) {
        QCOMPARE(axis->limitPositive.bFloat, asFloat);
        QCOMPARE(floatOf(axis->limitPositive), 1.5f);
    } else if (fieldName.endsWith(QLatin1String("limitreverse"))) {
        verifyKindAndNumber(axis->limitReverse, REG_K, -300);
        QVERIFY(!axis->limitReverse.bFloat);
    } else if (fieldName.endsWith(QLatin1String("gap"))) {
        verifyKindAndNumber(axis->gap, REG_D, 7);
    } else if (text == QLatin1String("D10")) {
        verifyKindAndNumber(axis->pulseOut, REG_D, 10);
    } else {
        verifyKindAndNumber(axis->pulseOut, REG_Y, 2);
    }
}

// A pulse output of D10 passes; the direction output M0 after it is the one refused, and the
// refused Y pulse output later in the order is never reached.
void TestMotionTableDialogs::planeFirstFailureOnly()
{
    ScriptedPrompt prompt;
    ZelDlgOfPulsePlaneSYS dialog(nullptr, nullptr);
    // The first OK finds D10 valid and stops at M0. The warning names no field, so the focus shows
    // which field was refused.
    prompt.drivers.append([&](QDialog* d) {
        QVERIFY(tick(d));
        retype(field(d, "X_edit_out"), QStringLiteral("D10"));
        retype(field(d, "X_edit_direction"), QStringLiteral("M0"));
        retype(field(d, "Y_edit_out"), QStringLiteral("M1"));
        QVERIFY(clickChild(d, QStringLiteral("btn_OK")));
        // The focus lands on the first field that failed. The Y pulse output M1, checked later,
        // gets no message of its own.
        QCOMPARE(d->focusWidget(), field(d, "X_edit_direction"));
        QVERIFY(d->isVisible());
        // Y12 is a valid direction output once both bad fields are replaced.
        retype(field(d, "X_edit_direction"), QStringLiteral("Y12"));
        retype(field(d, "Y_edit_out"), QStringLiteral("Y1"));
        QVERIFY(tick(d)); // off: the fields are still checked and stored
        QVERIFY(!field(d, "X_edit_out")->isEnabled());
        QVERIFY(clickChild(d, QStringLiteral("btn_OK")));
    });
    QCOMPARE(runDialog(&dialog), int(QDialog::Accepted));
    // Only one warning over both OK presses: the first press reports only its first failure, and
    // the second press passes.
    QCOMPARE(prompt.asked.size(), 1);
    const ZelPulseTableDataOfPlaneSYS* plane1 = planeSystemMap.value(1);
    // The untick is stored together with the fields, so plane 1 ends up not in use.
    QCOMPARE(plane1->isUse, quint8(0));
    verifyKindAndNumber(plane1->xAxis()->pulseOut, REG_D, 10);
    verifyKindAndNumber(plane1->xAxis()->dirOut, REG_Y, 10); // Y12 is octal
}

void TestMotionTableDialogs::planeSwitchAndDisplayBlock()
{
    ScriptedPrompt prompt;
    ZelDlgOfPulsePlaneSYS dialog(nullptr, nullptr);
    prompt.drivers.append([&](QDialog* d) {
        // Changing plane first checks and stores the current one, so a bad field blocks the
        // switch.
        QComboBox* planes = combo(d, "comboBox_Plane");
        QVERIFY(tick(d));
        retype(field(d, "X_edit_out"), QStringLiteral("X3"));
        QVERIFY(pickItem(planes, 1) == false); // refused: the combo is put back
        QCOMPARE(planes->currentIndex(), 0);
        QCOMPARE(prompt.asked.size(), 1);
        QCOMPARE(field(d, "X_edit_out")->text(), QStringLiteral("X3")); // unstored edit kept
        // A refused switch does not create plane 2.
        QVERIFY(!planeSystemMap.contains(2));

        retype(field(d, "X_edit_out"), QStringLiteral("Y6"));
        auto* hmi = child<QGroupBox>(d, QStringLiteral("group_isHMIshow"));
        hmi->setFocus();
        QTest::keyClick(hmi, Qt::Key_Space); // its check box
        QVERIFY(hmi->isChecked());
        // Accepted on leaving the field: the block starting at D100 ends at D204 (100 + 104), and
        // the label follows.
        retypeAndLeave(field(d, "edit_ShowAddr"), QStringLiteral("D100"));
        QCOMPARE(label(d, "lab_addrPrompt")->text(), QStringLiteral("(D100 ~ D204)"));
        // A refused display address on leaving the field keeps the last accepted range and raises
        // no warning, unlike the mapping field in hiddenMappingGroup.
        retypeAndLeave(field(d, "edit_ShowAddr"), QStringLiteral("M7"));
        QCOMPARE(label(d, "lab_addrPrompt")->text(), QStringLiteral("(D100 ~ D204)"));
        QCOMPARE(prompt.asked.size(), 1); // no message on leaving the field
        // Restores a valid address, so the display block passes the check made on switching.
        retypeAndLeave(field(d, "edit_ShowAddr"), QStringLiteral("D100"));
        QVERIFY(pickItem(combo(d, "comboBox_dealtype"), 1));
        writePicture(d, kFolder, QStringLiteral("plane_system_dialog_in_use"));

        // This switch stores plane 1 and creates plane 2 with default outputs, shown as
        // three-digit octal addresses. Plane 2 is not in use, so its fields are disabled.
        QVERIFY(pickItem(planes, 1));
        QCOMPARE(field(d, "X_edit_out")->text(), QStringLiteral("Y002"));
        QCOMPARE(field(d, "Y_edit_direction")->text(), QStringLiteral("Y015"));
        QVERIFY(!field(d, "X_edit_out")->isEnabled());
        // Going back to plane 1 reloads what was stored: Y6 now shows as Y006.
        QVERIFY(pickItem(planes, 0));
        QCOMPARE(field(d, "X_edit_out")->text(), QStringLiteral("Y006"));
        QCOMPARE(label(d, "lab_addrPrompt")->text(), QStringLiteral("(D100 ~ D204)"));
        d->close(); // keeps what was stored on switching
    });
    // Closing gives Rejected, yet plane 1 keeps everything stored by the switch.
    QCOMPARE(runDialog(&dialog), int(QDialog::Rejected));
    QCOMPARE(planeSystemMap.size(), 2);
    const ZelPulseTableDataOfPlaneSYS* plane1 = planeSystemMap.value(1);
    QCOMPARE(plane1->isUse, quint8(1));
    QCOMPARE(plane1->dealType, quint8(1));
    QCOMPARE(plane1->isHMIShow, quint8(1));
    verifyKindAndNumber(plane1->showAddr, REG_D, 100);
    verifyKindAndNumber(plane1->xAxis()->pulseOut, REG_Y, 6);
    const ZelPulseTableDataOfPlaneSYS* plane2 = planeSystemMap.value(2);
    QCOMPARE(pulseTableIdMap.value(plane2->id), plane2);
    QList<int> ids;
    collectPlaneSystemIds(ids);
    // Ids come back in plane order, plane 1's first.
    QCOMPARE(ids, (QList<int>{plane1->id, plane2->id}));
}

// The upload ends the plane systems with the kept dialog (the dialog's table would dangle
// otherwise); the next command makes a fresh dialog on the uploaded tables. Each table is
// deleted exactly once (the leak checker and the sanitizer watch).
void TestMotionTableDialogs::planeDialogEndsWithUpload()
{
    ScriptedPrompt prompt;
    MainWindow main;
    main.enableProjectActions(true); // as while a project is open
    prompt.drivers.append([](QDialog* d) {
        // Index 3 is plane 4. The opening made plane 1 and the switch made plane 4, hence the keys
        // {1, 4}.
        QVERIFY(pickItem(combo(d, "comboBox_Plane"), 3));
        QVERIFY(clickChild(d, QStringLiteral("btn_OK")));
    });
    main.action_PulsePlane->trigger();
    QCOMPARE(planeSystemMap.keys(), (QList<int>{1, 4}));
    // QPointer becomes null when the kept dialog is deleted, which lets the decoder's effect be
    // checked without touching a freed object.
    QPointer<ZelDlgOfPulsePlaneSYS> kept = main.planeSysDlg();

    // The part as the PLC returns it: plane 3 in use, and a cam table.
    ZelPulseTableDataOfPlaneSYS* uploaded = new ZelPulseTableDataOfPlaneSYS(3, nullptr);
    uploaded->isUse = 1;
    ZelPulseTableDataOfCam* cam = new ZelPulseTableDataOfCam(nullptr);
    // The live registry and plane map are saved, then replaced by just the two uploaded tables, so
    // the built part holds only those. Both maps are restored right after, and the two temporaries
    // are deleted because no map refers to them any more.
    const QMap<int, ZelPulseTableData*> registered = pulseTableIdMap;
    const QMap<int, ZelPulseTableDataOfPlaneSYS*> planes = planeSystemMap;
    pulseTableIdMap = {{uploaded->id, uploaded}, {cam->id, cam}};
    planeSystemMap.clear();
    // The part is built at firmware form 4136. In everyKindThroughThePart this is the one form
    // whose rows expect the full plane layout.
    MotionGates::transferTo(4136).apply();
    const QByteArray part = buildPulseTablePart();
    pulseTableIdMap = registered;
    planeSystemMap = planes;
    delete uploaded;
    delete cam;

    // The decoder reads the part from its fifth byte on, as everyKindThroughThePart does too.
    QDataStream in(part.mid(4));
    prepareStream(in);
    // Decoding replaces the tables: the kept dialog is deleted and the main window holds none.
    // Only plane 3 and the cam remain, which makes two registered tables.
    decodePulseTablePart(in);
    // A default-constructed MotionGates puts back the gates used by the rest of the tests.
    MotionGates().apply();
    QVERIFY(!kept);
    QVERIFY(!main.planeSysDlg());
    QCOMPARE(planeSystemMap.keys(), QList<int>{3});
    QCOMPARE(pulseTableIdMap.size(), 2);

    prompt.drivers.append([](QDialog* d) {
        // The fresh dialog starts at plane 1 and creates it, which is why plane 1 appears again in
        // the keys below.
        QCOMPARE(combo(d, "comboBox_Plane")->currentIndex(), 0);
        QVERIFY(pickItem(combo(d, "comboBox_Plane"), 2));
        QVERIFY(child<QCheckBox>(d, QStringLiteral("Isuse"))->isChecked());
        // The uploaded plane 3 kept its constructor defaults apart from isUse, so its X output
        // shows Y004.
        QCOMPARE(field(d, "X_edit_out")->text(), QStringLiteral("Y004"));
        QVERIFY(clickChild(d, QStringLiteral("btn_OK")));
    });
    main.action_PulsePlane->trigger();
    QCOMPARE(planeSystemMap.keys(), (QList<int>{1, 3}));
    QCOMPARE(pulseTableIdMap.size(), 3);
    endPlaneSystems(); // as the close does
    QVERIFY(planeSystemMap.isEmpty());
    // Only the cam table is left registered.
    QCOMPARE(pulseTableIdMap.size(), 1);
}

// ---- line and arc ----

void TestMotionTableDialogs::lineNewTable_data()
{
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("endX");
    // The row names pair each type code with its kind. The float kinds show mm and take K10.5 as
    // the end X; the integer kinds show pls and take K1050.
    QTest::newRow("LINEF") << 224 << "直线插补" << "mm" << QSize(675, 395) << "K10.5";
    QTest::newRow("LINEI") << 231 << "直线插补" << "pls" << QSize(675, 395) << "K1050";
    QTest::newRow("ARCF") << 225 << "圆弧插补" << "mm" << QSize(681, 395) << "K10.5";
    QTest::newRow("ARCI") << 232 << "圆弧插补" << "pls" << QSize(681, 395) << "K1050";
}

void TestMotionTableDialogs::lineNewTable()
{
    QFETCH(int, typeCode);
    QFETCH(QString, title);
    QFETCH(QString, unit);
    QFETCH(QSize, size);
    QFETCH(QString, endX);
    ScriptedPrompt prompt;
    QWidget canvas;
    // The unique_ptr owns the table. The cast relies on each of the four codes making an
    // interpolation table.
    std::unique_ptr<ZelPulseTableData> made(createPulseTable(qint16(typeCode)));
    auto* table = static_cast<InterpolationTableData*>(made.get());
    table->setParentWidget(&canvas);
    // Codes 225 and 232 are the arc rows; they also fill the radius field.
    const bool arc = typeCode == 225 || typeCode == 232;
    Operands operands = segmentOperands();
    prompt.drivers.append([&](QDialog* d) {
        QCOMPARE(d->parentWidget(), &canvas);
        QCOMPARE(d->windowTitle(), title);
        QCOMPARE(d->size(), size);
        QCOMPARE(combo(d, "comboBox")->currentText(), QStringLiteral("平面系统_1"));
        QComboBox* unitBox = child<QComboBox>(child<QGroupBox>(d, QStringLiteral("groupBox_2")),
                                              QStringLiteral("comboBox_2"));
        QCOMPARE(unitBox->currentText(), unit);
        QVERIFY(!unitBox->isEnabled());
        QVERIFY(child<QGroupBox>(d, QStringLiteral("groupBox_3"))->isHidden());
        QCOMPARE(field(d, "Edit_endX")->text(), QStringLiteral("K0"));
        QCOMPARE(label(d, "unit_endX")->text(), unit);
        // On opening, the OK button holds the focus rather than a field.
        QCOMPARE(d->focusWidget(), child<QPushButton>(d, QStringLiteral("btn_OK")));
        // One picture per dialog kind, taken from the float rows only.
        if (typeCode == 224 || typeCode == 225)
            writePicture(d, kFolder, arc ? QStringLiteral("circle_dialog") : QStringLiteral("line_dialog"));
        retype(field(d, "Edit_endX"), endX);
        retype(field(d, "Edit_speed"), QStringLiteral("D300"));
        if (arc)
            retype(field(d, "Edit_arcradius"), QStringLiteral("K8"));
        // Index 2 picks plane 3, which is stored both in the table and in the first operand.
        QVERIFY(pickItem(combo(d, "comboBox"), 2));
        QVERIFY(clickChild(d, QStringLiteral("btn_OK")));
    });
    // edit returns true on OK and rewrites the operands in place.
    QVERIFY(table->edit(operands));
    QVERIFY(prompt.asked.isEmpty());
    verifyKindAndNumber(operands[0], REG_K, 3);
    // The dialog's start address, D0, is written into the second operand.
    verifyKindAndNumber(operands[1], REG_D, 0);
    QCOMPARE(operands[2].nAddr, 1);
    QCOMPARE(operands[3].nAddr, table->id);
    QCOMPARE(table->plane, quint8(3));
    QCOMPARE(table->mapMode, quint8(0));
    // One segment is stored plus the end marker.
    QCOMPARE(table->storedSegments().size(), 2);
    QVERIFY(table->storedSegments().last().isEndMarker());
    const stPolylineSegment s = table->segments().first();
    QCOMPARE(int(s.segmentKind), arc ? 1 : 0);
    verifyKindAndNumber(s.speed, REG_D, 300);
    // In mm, K10.5 is stored as the float 10.5. In pls, K1050 stays the integer constant 1050.
    if (unit == QLatin1String("mm")) {
        QVERIFY(s.endX.bFloat);
        QCOMPARE(floatOf(s.endX), 10.5f);
    } else {
        QVERIFY(!s.endX.bFloat);
        verifyKindAndNumber(s.endX, REG_K, 1050);
    }
    QCOMPARE(table->unit, quint8(unit == QLatin1String("mm") ? 0 : 1));
}

// An invalid speed keeps the dialog open and the table as it was; closing the window then
// makes edit return false with the operands untouched.
void TestMotionTableDialogs::lineRefusedAndClosed()
{
    ScriptedPrompt prompt;
    ZelPulseTableDataOfLine table(nullptr);
    table.setSegments({lineSegment(true)});
    const QByteArray before = writeTable(&table);
    Operands operands = segmentOperands();
    operands[0] = reg(REG_K, 7); // not a plane: the table keeps its own
    operands[1] = reg(REG_D, 60);
    const Operands given = operands;
    prompt.drivers.append([&](QDialog* d) {
        // The float segment shows 12.5 as K12.5 and -3 as K-3.
        QCOMPARE(field(d, "Edit_endX")->text(), QStringLiteral("K12.5"));
        QCOMPARE(field(d, "Edit_endY")->text(), QStringLiteral("K-3"));
        // M3 is neither D nor K, so OK warns and the dialog stays open.
        retype(field(d, "Edit_speed"), QStringLiteral("M3"));
        QVERIFY(clickChild(d, QStringLiteral("btn_OK")));
        QVERIFY(d->isVisible());
        QCOMPARE(prompt.asked.size(), 1);
        QCOMPARE(prompt.asked[0].text, QStringLiteral("速度设置错误(D,K)"));
        d->close();
    });
    // Closing the window counts as no edit: false, and the table bytes are unchanged.
    QVERIFY(!table.edit(operands));
    QCOMPARE(writeTable(&table), before);
    QCOMPARE(table.plane, quint8(1));
    verifyKindAndNumber(table.startAddr, REG_D, 60); // taken before the dialog, kept
    verifyKindAndNumber(operands[1], REG_D, 60);
    QCOMPARE(operands[0].nAddr, given[0].nAddr);
    // The id slot was never written and keeps its 0.
    QCOMPARE(operands[3].nAddr, 0);
}

void TestMotionTableDialogs::hiddenMappingGroup_data()
{
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<int>("arcType");
    QTest::addColumn<QString>("range");      // after D100 is accepted
    QTest::addColumn<QString>("otherType");  // after the editor turns to the other arc type
    // Once D100 is accepted, the line uses D100 to D114 (15 words), the arc by radius D100 to D116
    // (17) and the arc through a point D100 to D118 (19). Turning the arc type swaps the two arc
    // ranges.
    QTest::newRow("line") << 224 << 0 << "使用:D100-D114" << "";
    QTest::newRow("arc by radius") << 225 << 0 << "使用:D100-D116" << "使用:D100-D118";
    QTest::newRow("arc through a point") << 225 << 1 << "使用:D100-D118" << "使用:D100-D116";
    QTest::newRow("integer arc by radius") << 232 << 0 << "使用:D100-D116" << "使用:D100-D118";
}

// The mapping group is hidden in use; shown here on purpose, it works as its slots say.
void TestMotionTableDialogs::hiddenMappingGroup()
{
    QFETCH(int, typeCode);
    QFETCH(int, arcType);
    QFETCH(QString, range);
    QFETCH(QString, otherType);
    ScriptedPrompt prompt;
    std::unique_ptr<ZelPulseTableData> made(createPulseTable(qint16(typeCode)));
    auto* table = static_cast<InterpolationTableData*>(made.get());
    const bool arc = typeCode != 224;
    // Code 225 gets a float arc, while 232 gets an integer one. The line row gets the float line.
    table->setSegments({arc ? arcSegment(typeCode == 225, quint8(arcType)) : lineSegment(true)});
    Operands operands = segmentOperands();
    operands[1] = reg(REG_M, 5); // taken whole by edit: the field shows it
    prompt.drivers.append([&](QDialog* d) {
        auto* mapping = child<QGroupBox>(d, QStringLiteral("groupBox_3"));
        mapping->show();
        QGroupBox* addressBox = child<QGroupBox>(mapping, QStringLiteral("groupBox_4"));
        // The address box stays disabled until mapping choice 1 is picked.
        QVERIFY(!addressBox->isEnabled());
        QVERIFY(pickItem(combo(d, "check_OnlyUseAddr"), 1));
        QVERIFY(addressBox->isEnabled());
        QLineEdit* start = field(d, "edit_startAddr");
        QCOMPARE(start->text(), QStringLiteral("M5"));
        QVERIFY(clickChild(d, QStringLiteral("btn_OK"))); // mapped with M5: refused
        QVERIFY(d->isVisible());
        QCOMPARE(d->focusWidget(), start);
        QCOMPARE(prompt.asked.size(), 1);
        QCOMPARE(prompt.asked[0].text, QStringLiteral("地址设置错误"));
        // Leaving the field with D100 accepts it, and the range label follows.
        retypeAndLeave(start, QStringLiteral("D100"));
        QCOMPARE(label(d, "lab_AddrRange")->text(), range);
        // The X end coordinate takes two words, D100 and D101.
        QCOMPARE(label(d, "label_6")->text(), QStringLiteral("X轴终点坐标:\n(D100D101)"));
        if (!otherType.isEmpty()) {
            // 1 - arcType flips between 0 and 1. The range follows the kind, then returns with it.
            QVERIFY(pickItem(combo(d, "comboBox_3"), 1 - arcType));
            QCOMPARE(label(d, "lab_AddrRange")->text(), otherType);
            QVERIFY(pickItem(combo(d, "comboBox_3"), arcType));
            QCOMPARE(label(d, "lab_AddrRange")->text(), range);
        }
        if (typeCode == 225 && arcType == 1)
            writePicture(d, kFolder, QStringLiteral("circle_dialog_mapping_shown"));
        // Unlike the plane dialog's display field, this field warns on leaving and puts back the
        // last accepted text.
        retypeAndLeave(start, QStringLiteral("M7"));
        QCOMPARE(prompt.asked.size(), 2);
        QCOMPARE(prompt.asked[1].text, QStringLiteral("地址设置错误"));
        QCOMPARE(start->text(), QStringLiteral("D100")); // put back
        QCOMPARE(label(d, "lab_AddrRange")->text(), range);
        QVERIFY(clickChild(d, QStringLiteral("btn_OK")));
    });
    QVERIFY(table->edit(operands));
    // Mapping mode 1 and the start address D100 reach both the table and the second operand.
    QCOMPARE(table->mapMode, quint8(1));
    verifyKindAndNumber(table->startAddr, REG_D, 100);
    verifyKindAndNumber(operands[1], REG_D, 100);
}

// A record holding only its end marker opens on a fresh segment of the table's kind.
void TestMotionTableDialogs::circleOnDamagedTable()
{
    ScriptedPrompt prompt;
    ZelPulseTableDataOfCircle table(nullptr);
    table.setSegments({});
    Operands operands = segmentOperands();
    prompt.drivers.append([&](QDialog* d) {
        // The fresh segment shows arc type 0 and radius K0.
        QCOMPARE(combo(d, "comboBox_3")->currentIndex(), 0);
        QCOMPARE(field(d, "Edit_arcradius")->text(), QStringLiteral("K0"));
        QVERIFY(clickChild(d, QStringLiteral("btn_OK")));
    });
    QVERIFY(table.edit(operands));
    QCOMPARE(table.segments().size(), 1);
    // Kind 1 is the arc kind, the same value lineNewTable expects for codes 225 and 232.
    QCOMPARE(int(table.segments().first().segmentKind), 1);
}

// ---- cam ----

void TestMotionTableDialogs::camNewTable()
{
    ScriptedPrompt prompt;
    ZelPulseTableDataOfCam table(nullptr);
    // The counter operand CV240 shows in the spin box; a new table has no rows and amount 0.
    Operands operands = camOperands(240);
    prompt.drivers.append([&](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("凸轮指令"));
        QCOMPARE(d->size(), QSize(473, 382));
        QCOMPARE(child<QSpinBox>(d, QStringLiteral("spin_counter"))->value(), 240);
        QCOMPARE(child<QSpinBox>(d, QStringLiteral("spin_Amount"))->value(), 0);
        QCOMPARE(field(d, "Edit_MaxAim")->text(), QStringLiteral("K10"));
        QCOMPARE(field(d, "edit_MapAddr")->text(), QStringLiteral("D0"));
        QVERIFY(!child<QGroupBox>(d, QStringLiteral("groupBox_5"))->isEnabled());
        auto* grid = child<QTableWidget>(d, QStringLiteral("tableWidget"));
        QCOMPARE(grid->rowCount(), 0);
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("操作地址"));
        // The dialog's context menu, whose five entries' enabled states are read by
        // enabledEntries.
        QMenu* menu = static_cast<ZelDlgOfCam*>(d)->menu();
        rightClick(grid->viewport(), QPoint(20, 20));
        // A right click on empty space with no rows enables only the first entry, tableAddItem.
        QCOMPARE(enabledEntries(menu), QStringLiteral("10000"));
        QVERIFY(clickMenuEntry(menu, QStringLiteral("tableAddItem")));
        // A new row defaults to aim 1, address Y000 and the operation combo's first item.
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("1"));
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("Y000"));
        QCOMPARE(static_cast<QComboBox*>(grid->cellWidget(0, 2))->currentText(), QStringLiteral("置位"));
        clickCell(grid, grid->model()->index(0, 0));
        rightClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center());
        // With a single row selected the first three entries are enabled; the last two are the
        // moves.
        QCOMPARE(enabledEntries(menu), QStringLiteral("11100")); // one row: no moves
        QVERIFY(clickMenuEntry(menu, QStringLiteral("tableAddItem")));
        rightClick(grid->viewport(), QPoint(20, 20));
        QVERIFY(clickMenuEntry(menu, QStringLiteral("tableAddItem")));
        // The closed menu leaves its popup window active offscreen, so the dialog is reactivated
        // before each typed cell.
        QVERIFY(reactivate(d));
        QVERIFY(typeIntoCell(grid, grid->model()->index(0, 0), QStringLiteral("500")));
        QVERIFY(reactivate(d));
        // Grid state after these edits: row 0 is 500, row 1 is -20 with M7 and operation 1, and
        // row 2 is 900.
        QVERIFY(typeIntoCell(grid, grid->model()->index(1, 0), QStringLiteral("-20")));
        QVERIFY(reactivate(d));
        // Lower-case m7 is accepted and stored as M7, as the row checks below show.
        QVERIFY(typeIntoCell(grid, grid->model()->index(1, 1), QStringLiteral("m7")));
        QVERIFY(pickItem(static_cast<QComboBox*>(grid->cellWidget(1, 2)), 1));
        QVERIFY(reactivate(d));
        QVERIFY(typeIntoCell(grid, grid->model()->index(2, 0), QStringLiteral("900")));
        clickCell(grid, grid->model()->index(1, 0));
        rightClick(grid->viewport(), grid->visualRect(grid->model()->index(1, 0)).center());
        // A middle row of three enables all five entries.
        QCOMPARE(enabledEntries(menu), QStringLiteral("11111"));
        // Moving row 1 up swaps it with row 0. The current row index stays 1, which now holds 500.
        QVERIFY(clickMenuEntry(menu, QStringLiteral("tableMoveUp")));
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("-20"));
        QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("500"));
        QCOMPARE(grid->currentRow(), 1); // the current row stays
        rightClick(grid->viewport(), grid->visualRect(grid->model()->index(1, 0)).center());
        // Inserting at row 1 adds a default row there and pushes 500 down to row 2.
        QVERIFY(clickMenuEntry(menu, QStringLiteral("tableInsertItem")));
        QCOMPARE(grid->rowCount(), 4);
        QCOMPARE(grid->item(2, 0)->text(), QStringLiteral("500"));
        clickCell(grid, grid->model()->index(3, 0));
        rightClick(grid->viewport(), grid->visualRect(grid->model()->index(3, 0)).center());
        // The last row enables everything except the last entry.
        QCOMPARE(enabledEntries(menu), QStringLiteral("11110"));
        // Deleting row 3 drops the 900 row, leaving three.
        QVERIFY(clickMenuEntry(menu, QStringLiteral("tableDeleteItem")));
        QCOMPARE(grid->rowCount(), 3);
        retype(child<QSpinBox>(d, QStringLiteral("spin_Amount")), QStringLiteral("77"));
        retype(field(d, "Edit_MaxAim"), QStringLiteral("D100"));
        writePicture(d, kFolder, QStringLiteral("cam_dialog"));
        QVERIFY(clickChild(d, QStringLiteral("btn_OK")));
    });
    QVERIFY(table.edit(operands));
    QVERIFY(prompt.asked.isEmpty());
    verifyKindAndNumber(operands[0], REG_CV, 240);
    // The second operand receives the row count, 3.
    QCOMPARE(operands[1].nAddr, 3);
    verifyKindAndNumber(operands[2], REG_K, table.id);
    QCOMPARE(table.amount, 77);
    verifyKindAndNumber(table.maxAim, REG_D, 100);
    QCOMPARE(table.rows().size(), 3);
    // The final rows are -20 with M7 and operation 1, the inserted default with aim 1, and 500
    // with operation 0.
    QCOMPARE(table.rows()[0].aim, -20);
    verifyKindAndNumber(table.rows()[0].addr, REG_M, 7);
    QCOMPARE(table.rows()[0].operation, quint8(1));
    QCOMPARE(table.rows()[1].aim, 1); // the inserted default
    QCOMPARE(table.rows()[2].aim, 500);
    QCOMPARE(table.rows()[2].operation, quint8(0));
}

void TestMotionTableDialogs::camChecks_data()
{
    QTest::addColumn<QString>("what"); // "max", "aim", "addr" or "map"
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: accepted
    // The maximum takes D or K and refuses a bit address or an empty text. A target must be an
    // integer but is not compared with the maximum. Operation addresses take only Y or M, in
    // either case. The mapping address refuses M0 and D9000.
    QTest::newRow("max D100") << "max" << "D100" << "";
    QTest::newRow("max K5000") << "max" << "K5000" << "";
    QTest::newRow("max M0") << "max" << "M0" << "最大目标值设置错误";
    QTest::newRow("max empty") << "max" << "" << "最大目标值设置错误";
    QTest::newRow("target empty") << "aim" << "" << "目标值设置错误";
    QTest::newRow("target 1.5") << "aim" << "1.5" << "目标值设置错误";
    QTest::newRow("target beyond the maximum") << "aim" << "99999" << "";
    QTest::newRow("address D5") << "addr" << "D5" << "操作地址设置错误只能为Y,M";
    QTest::newRow("address nonsense") << "addr" << "Q1" << "操作地址设置错误只能为Y,M";
    QTest::newRow("address y10") << "addr" << "y10" << "";
    QTest::newRow("mapping M0") << "map" << "M0" << "映射地址设置错误";
    QTest::newRow("mapping D9000") << "map" << "D9000" << "映射地址设置错误";
    QTest::newRow("mapping D100") << "map" << "D100" << "";
}

void TestMotionTableDialogs::camChecks()
{
    QFETCH(QString, what);
    QFETCH(QString, text);
    QFETCH(QString, message);
    ScriptedPrompt prompt;
    ZelPulseTableDataOfCam table(nullptr);
    // Two default rows. Only row 1 is edited, so a refusal can be told apart from row 0.
    stCamRow row;
    table.setRows({row, row});
    const QByteArray before = writeTable(&table);
    Operands operands = camOperands(10); // not a counter: the table keeps 235
    QWidget* expectedFocus = nullptr;
    bool open = false;
    prompt.drivers.append([&](QDialog* d) {
        auto* grid = child<QTableWidget>(d, QStringLiteral("tableWidget"));
        if (what == QLatin1String("max")) {
            retype(field(d, "Edit_MaxAim"), text);
            expectedFocus = field(d, "Edit_MaxAim");
        } else if (what == QLatin1String("map")) {
            QVERIFY(pickItem(combo(d, "comboBox"), 1));
            QVERIFY(!grid->isEnabled());
            retype(field(d, "edit_MapAddr"), text);
            expectedFocus = field(d, "edit_MapAddr");
        } else {
            // Column 0 holds the aim and column 1 the operation address, both in row 1.
            QVERIFY(typeIntoCell(grid, grid->model()->index(1, what == QLatin1String("aim") ? 0 : 1), text));
        }
        QVERIFY(clickChild(d, QStringLiteral("btn_OK")));
        open = d->isVisible();
        // A refused cell selects row 1's first cell instead of moving the focus to a field.
        if (!message.isEmpty() && !expectedFocus)
            QVERIFY(grid->item(1, 0)->isSelected());
        if (expectedFocus && !message.isEmpty())
            QCOMPARE(d->focusWidget(), expectedFocus);
        // A refused dialog is still open; Cancel ends it so edit returns false.
        if (open)
            QVERIFY(clickChild(d, QStringLiteral("btn_Cancel")));
    });
    // The edit returns true only for rows with no message, and only refused rows leave the dialog
    // open.
    QCOMPARE(table.edit(operands), message.isEmpty());
    QCOMPARE(open, !message.isEmpty());
    if (message.isEmpty()) {
        QVERIFY(prompt.asked.isEmpty());
        QCOMPARE(table.counter, 235);
        if (what == QLatin1String("addr"))
            verifyKindAndNumber(table.rows()[1].addr, REG_Y, 8);
        if (what == QLatin1String("map"))
            verifyKindAndNumber(table.mapAddr, REG_D, 100);
        return;
    }
    QCOMPARE(prompt.asked.size(), 1);
    QCOMPARE(prompt.asked[0].title, QStringLiteral("警告"));
    QCOMPARE(prompt.asked[0].text, message);
    QCOMPARE(writeTable(&table), before);
    // A refused edit leaves the counter operand at its given 10.
    QCOMPARE(operands[0].nAddr, 10);
}

// Mapping choice 0 leaves the mapping address unchecked and the table's own; a counter of 300
// shows as 255 and is stored so; an address typed in lower case shows in its octal form.
void TestMotionTableDialogs::camMappingAndCounter()
{
    ScriptedPrompt prompt;
    ZelPulseTableDataOfCam table(nullptr);
    table.mapAddr = reg(REG_D, 40);
    Operands operands = camOperands(300);
    prompt.drivers.append([&](QDialog* d) {
        QCOMPARE(child<QSpinBox>(d, QStringLiteral("spin_counter"))->value(), 255);
        QCOMPARE(field(d, "edit_MapAddr")->text(), QStringLiteral("D40"));
        QVERIFY(pickItem(combo(d, "comboBox"), 1));
        retype(field(d, "edit_MapAddr"), QStringLiteral("M0"));
        // Choice 0 disables the mapping group again; M0 is then not checked and the table keeps
        // D40.
        QVERIFY(pickItem(combo(d, "comboBox"), 0));
        QVERIFY(!child<QGroupBox>(d, QStringLiteral("groupBox_5"))->isEnabled());
        QVERIFY(clickChild(d, QStringLiteral("btn_OK")));
    });
    QVERIFY(table.edit(operands));
    QCOMPARE(table.counter, 255);
    verifyKindAndNumber(operands[0], REG_CV, 255);
    verifyKindAndNumber(table.mapAddr, REG_D, 40);
    QCOMPARE(operands[1].nAddr, 0); // no rows

    // One default row, so the next run has a cell to type into.
    table.setRows({stCamRow()});
    prompt.drivers.append([&](QDialog* d) {
        auto* grid = child<QTableWidget>(d, QStringLiteral("tableWidget"));
        // Typed in lower case, this address is stored in the first run.
        QVERIFY(typeIntoCell(grid, grid->model()->index(0, 1), QStringLiteral("y10")));
        QVERIFY(clickChild(d, QStringLiteral("btn_OK")));
    });
    QVERIFY(table.edit(operands));
    prompt.drivers.append([&](QDialog* d) {
        auto* grid = child<QTableWidget>(d, QStringLiteral("tableWidget"));
        // The second run shows the stored address in upper case as a three-digit octal number.
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("Y010"));
        d->close();
    });
    // Closing this run returns false and changes nothing.
    QVERIFY(!table.edit(operands));
}

// ---- return to origin ----

void TestMotionTableDialogs::zrnrDefaultsAndStore()
{
    ScriptedPrompt prompt;
    ZelPulseTableDataOfZRNR table(nullptr);
    Operands operands = zrnrOperands();
    // The first operand carries a name, and the creep-speed field shows that name instead of its
    // value.
    operands[0].strVarName = QStringLiteral("creep");
    prompt.drivers.append([&](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("任意点回原点"));
        const char* fields[] = {"edit_runspeed", "edit_regressionSpeed", "edit_pulseOutput",
                                "edit_pulseDirection", "edit_originSignal", "edit_justSignal",
                                "edit_loseSignal", "edit_ZSignal"};
        const QStringList shown = {"creep", "K0", "Y000", "Y001", "X000", "X001", "X002", "X003"};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(field(d, fields[i])->text(), shown[i]);
        // All four polarity combos open on their first item.
        for (const char* name : {"cmb_originPolar", "cmb_justPolar", "cmb_losePolar", "cmb_ZPolar"})
            QCOMPARE(combo(d, name)->currentText(), QStringLiteral("常开"));
        QCOMPARE(combo(d, "cmb_regressionDirection")->currentText(), QStringLiteral("正方向"));
        writePicture(d, kFolder, QStringLiteral("zrnr_dialog"));
        retype(field(d, "edit_runspeed"), QStringLiteral("D100"));
        retype(field(d, "edit_regressionSpeed"), QStringLiteral("K500"));
        retype(field(d, "edit_originSignal"), QStringLiteral("M5"));
        QVERIFY(pickItem(combo(d, "cmb_ZPolar"), 1));
        QVERIFY(pickItem(combo(d, "cmb_regressionDirection"), 1));
        // This dialog's OK button is named btn_Ok, and its Cancel button btn_cancel.
        QVERIFY(clickChild(d, QStringLiteral("btn_Ok")));
    });
    QVERIFY(table.edit(operands));
    QVERIFY(prompt.asked.isEmpty());
    verifyKindAndNumber(operands[0], REG_D, 100);
    QCOMPARE(operands[0].strVarName, QStringLiteral("creep")); // other fields as they were
    // The regression speed K500 goes back into the second operand.
    verifyKindAndNumber(operands[1], REG_K, 500);
    verifyKindAndNumber(operands[4], REG_K, table.id);
    verifyKindAndNumber(table.signalBlock.originSignal, REG_M, 5);
    // polar holds the four signals in field order, origin to Z. Only Z's combo was changed to 1.
    QCOMPARE(table.signalBlock.polar[0], quint8(0));
    QCOMPARE(table.signalBlock.polar[3], quint8(1));
    QCOMPARE(table.signalBlock.regressionDirection, quint8(1));

    // Cancel after editing leaves table and instruction alone.
    const QByteArray before = writeTable(&table);
    const Operands edited = operands;
    prompt.drivers.append([](QDialog* d) {
        retype(field(d, "edit_justSignal"), QStringLiteral("M9"));
        QVERIFY(pickItem(combo(d, "cmb_justPolar"), 1));
        QVERIFY(clickChild(d, QStringLiteral("btn_cancel")));
    });
    QVERIFY(!table.edit(operands));
    QCOMPARE(writeTable(&table), before);
    // Cancel returns false, and the first operand keeps the D100 from the first edit.
    verifyKindAndNumber(operands[0], edited[0].eRegType, edited[0].nAddr);
}

void TestMotionTableDialogs::zrnrChecks_data()
{
    QTest::addColumn<QStringList>("typed"); // field=text pairs
    QTest::addColumn<QString>("refused");   // the field that gets the focus; empty: accepted
    // The creep speed takes K and refuses M. Outputs refuse X, signals take M but refuse Y, and an
    // empty Z signal is refused.
    QTest::newRow("creep K500") << QStringList{"edit_runspeed=K500"} << "";
    QTest::newRow("creep M10") << QStringList{"edit_runspeed=M10"} << "edit_runspeed";
    QTest::newRow("output X0") << QStringList{"edit_pulseOutput=X0"} << "edit_pulseOutput";
    QTest::newRow("direction Y1") << QStringList{"edit_pulseDirection=Y1"} << "";
    QTest::newRow("origin M5") << QStringList{"edit_originSignal=M5"} << "";
    QTest::newRow("origin Y2") << QStringList{"edit_originSignal=Y2"} << "edit_originSignal";
    QTest::newRow("Z empty") << QStringList{"edit_ZSignal="} << "edit_ZSignal";
    // The three fields are typed in a different order from the check. The pulse direction X1 is
    // reported because it comes first in the dialog's check order.
    QTest::newRow("several: the first in order") << QStringList{"edit_ZSignal=D1", "edit_pulseDirection=X1",
                                                                "edit_loseSignal=Y0"}
                                                 << "edit_pulseDirection";
}

void TestMotionTableDialogs::zrnrChecks()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, refused);
    ScriptedPrompt prompt;
    ZelPulseTableDataOfZRNR table(nullptr);
    const QByteArray before = writeTable(&table);
    Operands operands = zrnrOperands();
    QWidget* focused = nullptr;
    prompt.drivers.append([&](QDialog* d) {
        for (const QString& pair : typed) {
            const QStringList parts = pair.split('=');
            // Splitting on '=' yields the field name and its text. "edit_ZSignal=" gives an empty
            // text.
            retype(child<QLineEdit>(d, parts[0]), parts[1]);
        }
        QVERIFY(clickChild(d, QStringLiteral("btn_Ok")));
        focused = d->focusWidget();
        // A dialog still open after OK means a refusal; the focus must then be on the refused
        // field.
        if (d->isVisible()) {
            QCOMPARE(focused, child<QLineEdit>(d, refused));
            d->close();
        }
    });
    QCOMPARE(table.edit(operands), refused.isEmpty());
    if (refused.isEmpty()) {
        QVERIFY(prompt.asked.isEmpty());
        return;
    }
    QCOMPARE(prompt.asked.size(), 1);
    QCOMPARE(prompt.asked[0].title, QStringLiteral("警告"));
    QCOMPARE(prompt.asked[0].text, QStringLiteral("地址设置错误"));
    QCOMPARE(writeTable(&table), before);
    // A refused edit never writes the table's id into the last operand.
    verifyKindAndNumber(operands[4], REG_K, 0);
}

// ---- help ----

void TestMotionTableDialogs::helpTopics_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("topic");
    // Each topic appears twice: once with a help file present and once without. A '-' on the kind
    // marks the row without one.
    for (bool file : {true, false}) {
        const char* suffix = file ? "" : ", no help file";
        QTest::addRow("plane%s", suffix) << (file ? "plane" : "plane-") << "btn_help" << "::/平面系统设置.htm";
        QTest::addRow("line%s", suffix) << (file ? "line" : "line-") << "btn_Help" << "::/LINE.htm";
        QTest::addRow("circle%s", suffix) << (file ? "circle" : "circle-") << "btn_Help" << "::/CIRCLE.htm";
        QTest::addRow("cam%s", suffix) << (file ? "cam" : "cam-") << "btn_Help" << "::/CAM.htm";
    }
}

void TestMotionTableDialogs::helpTopics()
{
    QFETCH(QString, kind);
    QFETCH(QString, button);
    QFETCH(QString, topic);
    // The marker is read, then removed, so kind names the dialog to build.
    const bool helpFile = !kind.endsWith('-');
    kind.remove('-');
    // The file lives in the test's data root, which initTestCase set. Without this step no dialog
    // finds help.
    QFile chm(QDir(m_root->path()).filePath(QStringLiteral("Kelvoid5.0.chm")));
    if (helpFile)
        QVERIFY(chm.open(QIODevice::WriteOnly) && chm.write("ITSF") == 4);
    else
        chm.remove();
    chm.close();
    ScriptedPrompt prompt;
    // The launcher records the start request instead of running a viewer, and uninstalls itself
    // when the scope ends.
    LauncherScope launcher;
    // Tables the line, circle and cam dialogs are built on; they outlive the dialog.
    ZelPulseTableDataOfLine line(nullptr);
    ZelPulseTableDataOfCircle circle(nullptr);
    ZelPulseTableDataOfCam cam(nullptr);
    std::unique_ptr<QDialog> dialog;
    if (kind == QLatin1String("plane"))
        dialog.reset(new ZelDlgOfPulsePlaneSYS(nullptr, nullptr));
    else if (kind == QLatin1String("line"))
        dialog.reset(new ZelDlgOfPulseLine(&line, nullptr));
    else if (kind == QLatin1String("circle"))
        dialog.reset(new ZelDlgOfPulseCircle(&circle, nullptr));
    else
        dialog.reset(new ZelDlgOfCam(&cam, nullptr));
    QVERIFY(showAndWait(dialog.get()));
    QVERIFY(clickChild(dialog.get(), button));
    // The dialog stays open in both cases: help does not close it.
    QVERIFY(dialog->isVisible());
    if (helpFile) {
        QVERIFY(prompt.asked.isEmpty());
        QCOMPARE(launcher.starts.size(), 1);
        // The expected command is built by the same helper from the installed viewer, so only the
        // program and arguments passed need to match.
        const HelpViewerCommand expected =
            helpViewerCommand(installedHelpViewer(), helpFilePath(), topic);
        QCOMPARE(launcher.starts[0].program, expected.program);
        QCOMPARE(launcher.starts[0].arguments, expected.arguments);
        const HelpViewerCommand kchm =
            helpViewerCommand(QStringLiteral("kchmviewer"), helpFilePath(), topic);
        // For kchmviewer the second argument is the topic without its first two characters, "::".
        QCOMPARE(kchm.arguments.value(1), topic.mid(2));
    } else {
        QVERIFY(launcher.starts.isEmpty());
        QCOMPARE(prompt.asked.size(), 1);
        QCOMPARE(prompt.asked[0].text, QStringLiteral("未找到帮助文档！"));
        // The missing-help message is parented to the dialog that asked for help.
        QCOMPARE(prompt.parents[0], dialog.get());
    }
    // The dialog is destroyed before the file is removed, so the next row starts with no dialog
    // and no file.
    dialog.reset();
    chm.remove();
}

// ---- the tables on their roads ----

void TestMotionTableDialogs::everyKindThroughThePart_data()
{
    QTest::addColumn<quint32>("firmware");
    QTest::addColumn<bool>("planeFull");
    // Only firmware 4136 is above 4135, so it is the only row expecting the full plane layout.
    for (quint32 fw : {0x971u, 0x972u, 4133u, 4134u, 4135u, 4136u})
        QTest::addRow("firmware %u", fw) << fw << (fw > 4135);
}

// Every kind of these tables goes out in the pulse-table part and comes back through the
// upload's decoder equal (a short plane layout brings the display block back as its default),
// and a project holding them is saved, opened and saved again byte for byte.
void TestMotionTableDialogs::everyKindThroughThePart()
{
    QFETCH(quint32, firmware);
    QFETCH(bool, planeFull);
    auto* plane = new ZelPulseTableDataOfPlaneSYS(2, nullptr);
    plane->isUse = 1;
    plane->unit = 0;
    // A nonzero reserved value shows that the field survives both round trips.
    plane->reserved = 0x1234;
    stPlaneAxis x;
    x.pulseOut = reg(REG_D, 10);
    x.equivalent = fk(0.01f);
    x.limitPositive = fk(150.5f);
    x.gap = fk(0.2f);
    x.setFloatFlags(true);
    plane->setXAxis(x);
    plane->isHMIShow = 1;
    // Display on at D8000, so the short plane layout has a non-default block to drop.
    plane->showAddr = reg(REG_D, 8000);
    planeSystemMap.insert(2, plane);

    auto* line = new ZelPulseTableDataOfLine(nullptr);
    line->setSegments({lineSegment(true)});
    // The line table refers to plane 2, which is registered above.
    line->plane = 2;
    auto* lineI = new ZelPulseTableDataOfLineI(nullptr);
    lineI->setSegments({lineSegment(false)});
    auto* circle = new ZelPulseTableDataOfCircle(nullptr);
    circle->setSegments({arcSegment(true, 1)});
    auto* circleI = new ZelPulseTableDataOfCircleI(nullptr);
    circleI->setSegments({arcSegment(false, 0)});
    auto* polylineI = new ZelPulseTableDataOfPolyLineI(nullptr);
    polylineI->setSegments({lineSegment(false), arcSegment(false, 1)});
    auto* cam = new ZelPulseTableDataOfCam(nullptr);
    stCamRow row;
    row.aim = -7;
    row.addr = reg(REG_M, 12);
    row.operation = 1;
    // Two equal rows placed around a default one.
    cam->setRows({row, stCamRow(), row});
    cam->maxAim = reg(REG_D, 4);
    auto* zrnr = new ZelPulseTableDataOfZRNR(nullptr);
    zrnr->signalBlock.ZSignal = reg(REG_M, 100);
    zrnr->signalBlock.polar[2] = 1;
    int id = 1000;
    for (ZelPulseTableData* t : std::initializer_list<ZelPulseTableData*>{
             plane, line, lineI, circle, circleI, polylineI, cam, zrnr})
        pulseTableIdMap.insert(t->id = ++id, t);
    QMap<int, QByteArray> expected = registeredRecords();

    // The project section: save, open, save.
    QByteArray saved;
    {
        QDataStream out(&saved, QIODevice::WriteOnly);
        prepareStream(out);
        writeProjectPulseTables(out);
    }
    // The reset drops every table; reading the section has to rebuild all eight, plane 2 included.
    resetMotionState();
    QDataStream in(saved);
    prepareStream(in);
    QVERIFY(readProjectPulseTables(in, nullptr));
    // The reader must consume the whole section and no more.
    QVERIFY(in.atEnd());
    QCOMPARE(planeSystemMap.keys(), QList<int>{2});
    QCOMPARE(registeredRecords(), expected);
    QByteArray again;
    {
        QDataStream out(&again, QIODevice::WriteOnly);
        prepareStream(out);
        writeProjectPulseTables(out);
    }
    // Writing the reopened tables again gives exactly the first bytes.
    QCOMPARE(again, saved);

    // The pulse-table part at this firmware and back through the upload.
    if (!planeFull) {
        // For a short layout the expected records are taken with the display block at its defaults
        // (off, D0). The values are then put back, so the part itself is built from the full
        // plane.
        ZelPulseTableDataOfPlaneSYS* p = planeSystemMap.value(2);
        const quint8 shown = p->isHMIShow;
        const stGraphIOElemVar addr = p->showAddr;
        p->isHMIShow = 0;
        p->showAddr = reg(REG_D, 0);
        expected = registeredRecords();
        p->isHMIShow = shown;
        p->showAddr = addr;
    }
    MotionGates::transferTo(firmware).apply();
    const QByteArray part = buildPulseTablePart();
    // As in planeDialogEndsWithUpload, the first four bytes are left out for the decoder.
    QDataStream up(part.mid(4));
    prepareStream(up);
    decodePulseTablePart(up);
    // The decoder must read exactly the bytes the builder wrote, at every firmware form.
    QVERIFY(up.atEnd());
    MotionGates().apply();
    // All eight tables come back from the part.
    QCOMPARE(pulseTableIdMap.size(), 8);
    QCOMPARE(planeSystemMap.keys(), QList<int>{2});
    QCOMPARE(registeredRecords(), expected);
}

QTEST_MAIN(TestMotionTableDialogs)
#include "tst_motiontabledialogs.moc"
