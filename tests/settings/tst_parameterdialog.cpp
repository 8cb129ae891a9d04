// The PLC parameter dialog as its openers run it: the form and its four pages, the list
// switching, OK saving the pages in order and showing the one that refuses, cancel, Escape and
// the close box restoring the whole record (compared in its stream form), help, the project
// marked modified after the main window's run, and the dialog's English texts. Pictures of the
// four pages go to artefacts/settings.

#include "ParameterFixture.h"
#include "TestArtefacts.h"
#include "app/HelpTopic.h"
#include "app/ProgramLauncher.h"
#include "project/ProjectModified.h"
#include "settings/QANALOGSETTING.h"
#include "settings/QCOMMUNICATIONSETTING.h"
#include "settings/QFILTERINGSETTING.h"
#include "settings/QKEEPSETTING.h"
#include "settings/QParameterSetting.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTranslator>

using namespace settings_test;

namespace {

struct LauncherScope : RecordingLauncher
{
    LauncherScope() { ProgramLauncher::install(this); }
    ~LauncherScope() override { ProgramLauncher::install(nullptr); }
};

// Fields no page edits, set away from their defaults so that a page writing them shows.
void setUneditedFields(PlcSettings &r)
{
    r.uploadPasswordEnabled = 1;
    r.downloadPasswordEnabled = 1;
    r.monitorPasswordEnabled = 1;
    QVERIFY(r.setUploadPassword(QStringLiteral("up")));
    QVERIFY(r.setDownloadPassword(QStringLiteral("dl\xe9")));
    QVERIFY(r.setMonitorPassword(QStringLiteral("12345678")));
    r.expansionEnabled = 1;
    ExpansionModuleSetting &slot = r.expansionModules[3];
    slot.enabled = 1;
    slot.moduleKind = 7;
    slot.compensation = 1.5f;
    slot.filterTime = 4;
    slot.inputs[2].digitalMin = 5;
    slot.outputs[3].dRegister = 4321;
}

// Shows the dialog as a window of its own and waits until it can take keys.
bool showDialog(QParameterSetting &dialog)
{
    dialog.show();
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog);
}

QListWidget *rows(QParameterSetting &dialog)
{
    return child<QListWidget>(&dialog, "listWidget");
}

QString pageBoxTitle(QParameterSetting &dialog)
{
    return dialog.findChild<QGroupBox *>(QStringLiteral("groupBox_9"),
                                         Qt::FindDirectChildrenOnly)->title();
}

} // namespace

class TestParameterDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenPopups(); }
    void formPagesAndPictures();
    void okSavesEveryPage();
    void leavingRestoresTheRecord_data();
    void leavingRestoresTheRecord();
    void refusingAnalogPage();
    void analogPageReloadsWhenShownAgain();
    void help_data();
    void help();
    void mainWindowRunMarksTheProjectModified_data();
    void mainWindowRunMarksTheProjectModified();
    void englishTexts();
};

// The form, the pages in their rows (the first one shown), switching by clicks on the rows, and
// a picture of each page.
void TestParameterDialog::formPagesAndPictures()
{
    ParameterFixture fixture;
    QVERIFY(fixture.ok);
    g_plcSettings.com0.protocol = 2; // the buffer list shows
    g_plcSettings.com0.bufferIndex = 1;
    g_plcSettings.analogInputs[0].enabled = 1;
    g_plcSettings.analogInputs[0].mode = 2;
    g_plcSettings.keepMStart = 100;
    g_plcSettings.keepMLength = 200;
    QParameterSetting dialog;
    QVERIFY(showDialog(dialog));

    QCOMPARE(dialog.windowTitle(), QStringLiteral("PLC参数设置"));
    QCOMPARE(dialog.minimumSize(), QSize(688, 514));
    QCOMPARE(dialog.maximumSize(), QSize(688, 514));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(dialog.palette().color(group, QPalette::Window), QColor(224, 237, 254));
    QCOMPARE(dialog.pages, (QList<QWidget *>{dialog.communicationPage, dialog.filterPage,
                                             dialog.keepPage, dialog.analogPage}));
    QCOMPARE(rows(dialog)->currentRow(), 0);
    QCOMPARE(pageBoxTitle(dialog), QStringLiteral("通信参数设置"));
    QCOMPARE(dialog.savedSettings, g_plcSettings);

    const QString names[4] = {QStringLiteral("通信参数设置"), QStringLiteral("滤波设置"),
                              QStringLiteral("保持区设置"), QStringLiteral("模拟量设置")};
    const char *files[4] = {"communication", "filter", "retentive", "analog"};
    const int order[4] = {1, 2, 3, 0};
    QCOMPARE(rows(dialog)->count(), 4);
    for (int row : order) {
        clickRow(rows(dialog), row);
        QCOMPARE(rows(dialog)->item(row)->text(), names[row]);
        QCOMPARE(rows(dialog)->currentRow(), row);
        QCOMPARE(pageBoxTitle(dialog), names[row]);
        for (int p = 0; p < 4; ++p) {
            QCOMPARE(dialog.pages.at(p)->isVisible(), p == row);
            QCOMPARE(dialog.pages.at(p)->parentWidget()->objectName(), QStringLiteral("groupBox_9"));
        }
        QVERIFY(writePngArtefact(dialog.grab().toImage(),
                                 artefactDir(QStringLiteral("settings"))
                                     + QStringLiteral("/%1-%2.png").arg(row + 1).arg(files[row])));
    }
    QVERIFY(fixture.prompt.asked.isEmpty());
}

// OK saves the edits of all four pages and closes with Accepted; every field no page edits
// (the passwords with their flags, the expansion switch and slots) is unchanged: the record's
// stream form is the form before with exactly the edits.
void TestParameterDialog::okSavesEveryPage()
{
    ParameterFixture fixture;
    QVERIFY(fixture.ok);
    setUneditedFields(g_plcSettings);
    PlcSettings expected = g_plcSettings;
    QParameterSetting dialog;
    QVERIFY(showDialog(dialog));
    QSignalSpy accepted(&dialog, &QDialog::accepted);

    QVERIFY(chooseItem(child<QComboBox>(dialog.communicationPage, "cBaud"), 5));
    expected.com0.baudIndex = 5;
    clickRow(rows(dialog), 1);
    QTest::keyClick(child<QComboBox>(dialog.filterPage, "nFilteringTime"), Qt::Key_End);
    expected.filterTime = 512;
    clickRow(rows(dialog), 2);
    typeOver(child<QSpinBox>(dialog.keepPage, "nM_StartAddr"), QStringLiteral("900"));
    expected.keepMStart = 400;
    expected.keepMLength = 96;
    clickRow(rows(dialog), 3);
    click(child<QCheckBox>(dialog.analogPage, "check_AI"));
    typeOver(child<QLineEdit>(dialog.analogPage, "edit_Input_Max"), QStringLiteral("4000"));
    expected.analogInputs[0].enabled = 1;
    expected.analogInputs[0].digitalMax = 4000;

    click(child<QPushButton>(&dialog, "ptn_over"));
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(serialized(g_plcSettings), serialized(expected));
    QVERIFY(g_plcSettings == expected);
    for (const ExpansionModuleSetting &slot : g_plcSettings.expansionModules) {
        QCOMPARE(slot.inputs.size(), ExpansionModuleSetting::kChannelCount);
        QCOMPARE(slot.outputs.size(), ExpansionModuleSetting::kChannelCount);
    }
    QVERIFY(fixture.prompt.asked.isEmpty());
}

void TestParameterDialog::leavingRestoresTheRecord_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("取消") << "cancel";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("close box") << "close";
}

// After edits on every page, the "默认值" of two pages and the analog page's direct writes,
// every way out but OK leaves the record byte for byte as it was.
void TestParameterDialog::leavingRestoresTheRecord()
{
    QFETCH(QString, way);
    ParameterFixture fixture;
    QVERIFY(fixture.ok);
    setUneditedFields(g_plcSettings);
    g_plcSettings.com1.baudIndex = 4;
    g_plcSettings.usbTimeout = 120;
    g_plcSettings.keepSStart = 10;
    g_plcSettings.keepSLength = 20;
    const QByteArray before = serialized(g_plcSettings);
    QParameterSetting dialog;
    QVERIFY(showDialog(dialog));
    QSignalSpy rejected(&dialog, &QDialog::rejected);

    click(child<QPushButton>(dialog.communicationPage, "ptn_default")); // answered OK
    clickRow(rows(dialog), 1);
    click(child<QCheckBox>(dialog.filterPage, "isFiltering"));
    clickRow(rows(dialog), 2);
    click(child<QPushButton>(dialog.keepPage, "pushButton")); // answered OK
    clickRow(rows(dialog), 3);
    click(child<QCheckBox>(dialog.analogPage, "check_AO"));
    QVERIFY(chooseItem(child<QComboBox>(dialog.analogPage, "combo_Model_Output"), 2));
    QCOMPARE(fixture.prompt.asked.size(), 2);
    QVERIFY(serialized(g_plcSettings) != before);

    if (way == QLatin1String("cancel"))
        click(child<QPushButton>(&dialog, "ptn_cancel"));
    else if (way == QLatin1String("escape"))
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        QVERIFY(dialog.close());

    QCOMPARE(rejected.count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(serialized(g_plcSettings), before);
}

// With the filter page shown and an invalid output range left on the analog page, OK saves the
// pages before it, stores the input range and the output register, then refuses: the dialog
// stays open on the analog page with the focus on the output minimum. Cancel then restores the
// record as it was when the dialog opened.
void TestParameterDialog::refusingAnalogPage()
{
    ParameterFixture fixture;
    QVERIFY(fixture.ok);
    const QByteArray before = serialized(g_plcSettings);
    QParameterSetting dialog;
    QVERIFY(showDialog(dialog));
    QSignalSpy finished(&dialog, &QDialog::finished);

    clickRow(rows(dialog), 3);
    QWidget *analog = dialog.analogPage;
    QVERIFY(chooseItem(child<QComboBox>(analog, "comboBox_Chl_AI"), 1));
    click(child<QCheckBox>(analog, "check_AI"));
    typeOver(child<QLineEdit>(analog, "edit_Input_Min"), QStringLiteral("10"));
    typeOver(child<QLineEdit>(analog, "edit_Input_Max"), QStringLiteral("20"));
    QVERIFY(chooseItem(child<QComboBox>(analog, "comboBox_Chl"), 1));
    click(child<QCheckBox>(analog, "check_AO"));
    typeOver(child<QLineEdit>(analog, "edit_Output_Min"), QStringLiteral("50"));
    typeOver(child<QLineEdit>(analog, "edit_Output_Max"), QStringLiteral("40"));
    clickRow(rows(dialog), 1);
    QTest::keyClick(child<QComboBox>(dialog.filterPage, "nFilteringTime"), Qt::Key_End);
    QVERIFY(fixture.prompt.asked.isEmpty());

    click(child<QPushButton>(&dialog, "ptn_over"));
    QCOMPARE(fixture.prompt.asked.size(), 1);
    QCOMPARE(fixture.prompt.asked.first().text, QStringLiteral("范围输入有误,最大值需大于最小值！"));
    QCOMPARE(finished.count(), 0);
    QVERIFY(dialog.isVisible());
    QCOMPARE(rows(dialog)->currentRow(), 3);
    QCOMPARE(pageBoxTitle(dialog), QStringLiteral("模拟量设置"));
    QVERIFY(analog->isVisible());
    QVERIFY(!dialog.filterPage->isVisible());
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(analog, "edit_Output_Min"));
    QCOMPARE(child<QComboBox>(analog, "comboBox_Chl")->currentText(), QStringLiteral("AO1"));
    QCOMPARE(g_plcSettings.filterTime, quint16(512));
    QCOMPARE(g_plcSettings.analogInputs[1].digitalMin, quint16(10));
    QCOMPARE(g_plcSettings.analogInputs[1].digitalMax, quint16(20));
    QCOMPARE(g_plcSettings.analogOutputs[1].dRegister, quint16(2000));
    QCOMPARE(g_plcSettings.analogOutputs[1].digitalMin, quint16(0));
    QCOMPARE(g_plcSettings.analogOutputs[1].digitalMax, quint16(65535));

    click(child<QPushButton>(&dialog, "ptn_cancel"));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(serialized(g_plcSettings), before);
}

// The analog page reloads every time it is shown: the fields of the channel left (AI6) are
// stored, AI0 is shown with its selector, and the mode list follows the HMI model of the moment.
void TestParameterDialog::analogPageReloadsWhenShownAgain()
{
    ParameterFixture fixture;
    QVERIFY(fixture.ok);
    QParameterSetting dialog;
    QVERIFY(showDialog(dialog));
    QWidget *analog = dialog.analogPage;
    clickRow(rows(dialog), 3);
    auto *selector = child<QComboBox>(analog, "comboBox_Chl_AI");
    QVERIFY(chooseItem(selector, 6));
    QVERIFY(child<QGroupBox>(analog, "groupBox")->isHidden());
    click(child<QCheckBox>(analog, "check_AI"));
    typeOver(child<QLineEdit>(analog, "edit_Input_Current"), QStringLiteral("3000"));
    clickRow(rows(dialog), 0);
    EquipmentModel::setModel(QStringLiteral("HMK102"));
    QCOMPARE(g_plcSettings.analogInputs[6].dRegister, quint16(1000));

    clickRow(rows(dialog), 3);
    QCOMPARE(g_plcSettings.analogInputs[6].dRegister, quint16(3000));
    QCOMPARE(selector->currentText(), QStringLiteral("AI0"));
    QVERIFY(child<QGroupBox>(analog, "groupBox")->isVisible());
    auto *modes = child<QComboBox>(analog, "combo_Model_Input");
    QCOMPARE(modes->count(), 3);
    QCOMPARE(modes->itemText(2), QStringLiteral("0-10V"));
    QCOMPARE(child<QLineEdit>(analog, "edit_Input_Current")->text(), QStringLiteral("1000"));
    QVERIFY(fixture.prompt.asked.isEmpty());
}

void TestParameterDialog::help_data()
{
    QTest::addColumn<bool>("helpFile");
    QTest::newRow("help file present") << true;
    QTest::newRow("help file missing") << false;
}

// "帮助" opens the dialog's topic in the viewer when the help file is in the program's
// directory, else warns; the dialog stays open either way.
void TestParameterDialog::help()
{
    QFETCH(bool, helpFile);
    ParameterFixture fixture;
    QVERIFY(fixture.ok);
    if (helpFile) {
        QFile chm(fixture.root.filePath(QStringLiteral("Kelvoid5.0.chm")));
        QVERIFY(chm.open(QIODevice::WriteOnly) && chm.write("ITSF") == 4);
    }
    LauncherScope launcher;
    QParameterSetting dialog;
    QVERIFY(showDialog(dialog));
    click(child<QPushButton>(&dialog, "ptn_help"));

    QVERIFY(dialog.isVisible());
    if (helpFile) {
        QCOMPARE(launcher.starts.size(), 1);
        const HelpViewerCommand expected =
            helpViewerCommand(installedHelpViewer(), helpFilePath(),
                              QStringLiteral("::/PlcParameterSetting.htm"));
        QCOMPARE(launcher.starts.first().program, expected.program);
        QCOMPARE(launcher.starts.first().arguments, expected.arguments);
        QCOMPARE(launcher.starts.first().arguments.last(),
                 fixture.root.filePath(QStringLiteral("Kelvoid5.0.chm")));
        QVERIFY(fixture.prompt.asked.isEmpty());
        // The viewer's own arguments for the topic.
        const HelpViewerCommand kchm = helpViewerCommand(
            QStringLiteral("kchmviewer"), helpFilePath(), QStringLiteral("::/PlcParameterSetting.htm"));
        QCOMPARE(kchm.arguments.mid(0, 2),
                 (QStringList{QStringLiteral("-showPage"), QStringLiteral("/PlcParameterSetting.htm")}));
        return;
    }
    QVERIFY(launcher.starts.isEmpty());
    QCOMPARE(fixture.prompt.asked.size(), 1);
    QCOMPARE(fixture.prompt.asked.first().title, QStringLiteral("警告"));
    QCOMPARE(fixture.prompt.asked.first().text, QStringLiteral("未找到帮助文档！"));
    QCOMPARE(fixture.prompt.parents.first(), &dialog);
}

void TestParameterDialog::mainWindowRunMarksTheProjectModified_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("savedFilterTime");
    QTest::addColumn<int>("result");
    QTest::newRow("确定") << "ptn_over" << 512 << int(QDialog::Accepted);
    QTest::newRow("取消") << "ptn_cancel" << 64 << int(QDialog::Rejected);
}

// The main window's run goes through the prompt service's dialog runner; when it ends the
// project is marked modified whatever the user chose.
void TestParameterDialog::mainWindowRunMarksTheProjectModified()
{
    QFETCH(QString, button);
    ParameterFixture fixture;
    QVERIFY(fixture.ok);
    int marks = 0;
    setProjectModifiedHandler([&marks] { ++marks; });
    const auto unset = qScopeGuard([] { setProjectModifiedHandler(nullptr); });
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    bool driven = false;
    fixture.prompt.drivers << [&](QDialog *shown) {
        auto *dialog = qobject_cast<QParameterSetting *>(shown);
        QVERIFY(dialog);
        QCOMPARE(dialog->parentWidget(), &window);
        QCOMPARE(marks, 0);
        clickRow(rows(*dialog), 1);
        QTest::keyClick(child<QComboBox>(dialog->filterPage, "nFilteringTime"), Qt::Key_End);
        click(child<QPushButton>(dialog, button.toLatin1().constData()));
        driven = true;
    };
    editPlcParameters(&window);
    QVERIFY(driven);
    QCOMPARE(fixture.prompt.dialogs.size(), 1);
    QCOMPARE(fixture.prompt.dialogs.first().title, QStringLiteral("PLC参数设置"));
    QTEST(fixture.prompt.dialogs.first().result, "result");
    QCOMPARE(marks, 1);
    QTEST(int(g_plcSettings.filterTime), "savedFilterTime");
}

// Under the English translation the dialog's title, rows and buttons are English; the analog
// row and the pages keep their Chinese texts.
void TestParameterDialog::englishTexts()
{
    ParameterFixture fixture;
    QVERIFY(fixture.ok);
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/language/language/En.qm")));
    QCoreApplication::installTranslator(&english);
    const auto remove = qScopeGuard([&english] { QCoreApplication::removeTranslator(&english); });
    QParameterSetting dialog;

    QCOMPARE(dialog.windowTitle(), QStringLiteral("PLC parameter settings"));
    const QStringList expected{"Communication", "Input filter", "Retentive areas",
                               "模拟量设置"};
    for (int row = 0; row < 4; ++row)
        QCOMPARE(rows(dialog)->item(row)->text(), expected.at(row));
    QCOMPARE(pageBoxTitle(dialog), QStringLiteral("Communication"));
    QCOMPARE(child<QPushButton>(&dialog, "ptn_over")->text(), QStringLiteral("OK"));
    QCOMPARE(child<QPushButton>(&dialog, "ptn_cancel")->text(), QStringLiteral("Cancel"));
    QCOMPARE(child<QPushButton>(&dialog, "ptn_help")->text(), QStringLiteral("Help"));
    QCOMPARE(child<QPushButton>(dialog.communicationPage, "ptn_default")->text(), QStringLiteral("默认值"));
    QCOMPARE(child<QRadioButton>(dialog.communicationPage, "Com0RtuSlave")->text(), QStringLiteral("MODBUS 从站"));
    QCOMPARE(child<QCheckBox>(dialog.filterPage, "isFiltering")->text(), QStringLiteral("使用滤波"));
    QCOMPARE(child<QCheckBox>(dialog.keepPage, "isdownclear")->text(), QStringLiteral("下载时不清除掉电保持数据"));
    QCOMPARE(child<QGroupBox>(dialog.analogPage, "group_Input")->title(), QStringLiteral("输入"));
}

QTEST_MAIN(TestParameterDialog)
#include "tst_parameterdialog.moc"
