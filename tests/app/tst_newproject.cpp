// The new-project dialog driven by clicks and keys: its form, the model list, the tick box,
// the folder chooser through the prompt service, the OK step's checks and the model code that
// stays only when the receiver closed the dialog; and the PLC setting window's form and close.

#include "TestArtefacts.h"
#include "app/QNewProject.h"
#include "app/QPLCSetting.h"
#include "common/PlcModels.h"
#include "support/DialogDriver.h"
#include "support/ScriptedPrompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

using ladder_test::ScriptedPrompt;

namespace {

// Warning text the OK step shows when the name holds a forbidden character; its characters run in
// a different order from forbiddenNameCharacters(), so each string is checked on its own.
const QString kForbiddenText = QStringLiteral("文件名不能包含下列任意字符：*?:<>\"|\\/");
// Warning text the OK step shows when the name or the folder is empty, as the "empty name", "empty
// folder" and "both empty" rows of okStep_data expect.
const QString kEmptyText = QStringLiteral("文件名称和存储路径不能为空");

// The dialog's controls, found by their object names.
struct Form
{
    // Each pointer is null when no child of that name and type exists under d; callers dereference
    // them without a check, so form() is the test that proves they all exist.
    explicit Form(const QWidget *d)
        : sPLCModelIndex(d->findChild<QComboBox *>(QStringLiteral("sPLCModelIndex"))),
          checkBox(d->findChild<QCheckBox *>(QStringLiteral("checkBox"))),
          sProjectName(d->findChild<QLineEdit *>(QStringLiteral("sProjectName"))),
          sProjectPath(d->findChild<QLineEdit *>(QStringLiteral("sProjectPath"))),
          viewButton(d->findChild<QPushButton *>(QStringLiteral("viewButton"))),
          okBtn(d->findChild<QPushButton *>(QStringLiteral("okBtn"))),
          cancelBtn(d->findChild<QPushButton *>(QStringLiteral("cancelBtn")))
    {
    }
    QComboBox *sPLCModelIndex;
    QCheckBox *checkBox;
    QLineEdit *sProjectName;
    QLineEdit *sProjectPath;
    QPushButton *viewButton;
    QPushButton *okBtn;
    QPushButton *cancelBtn;
};
// Builds a fresh Form for each call, so the pointers follow whichever dialog is passed rather than
// one cached at setup.
inline Form ui(const QWidget *d) { return Form(d); }

} // namespace

class tst_newproject : public QObject
{
    Q_OBJECT

private:
    // Made new in init and deleted in cleanup, so every test starts with no recorded warnings or
    // folder choices, and queued answers never leak between tests.
    ScriptedPrompt *m_prompt = nullptr;
    // Stays null in tests that never call open(); cleanup deletes it either way, and deleting a
    // null pointer does nothing.
    QNewProject *m_dialog = nullptr;

    // A dialog shown as the main window shows it.
    QNewProject *open()
    {
        m_dialog = new QNewProject;
        // Gives the dialog only a close button in its title bar, so the tests see the same window
        // as the main window shows.
        m_dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
        m_dialog->show();
        // Returns null if the window is not exposed within the wait; every caller wraps open() in
        // QVERIFY, so the test stops before using the dialog, and cleanup still deletes it.
        if (!QTest::qWaitForWindowExposed(m_dialog))
            return nullptr;
        // The window is made active so the focus that later steps set with setFocus belongs to the
        // window that receives the simulated keys.
        m_dialog->activateWindow();
        return m_dialog;
    }
    void tick()
    {
        QCheckBox *box = ui(m_dialog).checkBox;
        // Clicks 6 pixels in and halfway down: for the 16-pixel-high box listed in form_data that
        // is the point (6, 8), on the indicator at the box's left end. Each call toggles the box,
        // so two calls return it to its first state.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    void typeName(const QString &text)
    {
        QLineEdit *edit = ui(m_dialog).sProjectName;
        edit->setFocus();
        // Select-all then Backspace clears whatever was there, so an empty text leaves the field
        // empty. The field must already be enabled by tick(), since it starts disabled, as tickBox
        // shows.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

private slots:
    void init()
    {
        m_prompt = new ScriptedPrompt;
        // The model code is reset before each test, so a comparison with PLC_MODEL_DEFAULT after
        // OK or Cancel shows whether the dialog changed it.
        g_plcModelCode = PLC_MODEL_DEFAULT;
    }
    void cleanup()
    {
        delete m_dialog;
        m_dialog = nullptr;
        delete m_prompt;
        m_prompt = nullptr;
    }

    void form_data();
    void form();
    void modelList();
    void tickBox();
    void okStep_data();
    void okStep();
    void modelCodeKeptOnlyWhenCreated();
    void keys_data();
    void keys();
    void folderChooser_data();
    void folderChooser();
    void cancelCloses();
    void picture();
    void plcSettingForm();
    void plcSettingClose();
};

void tst_newproject::form_data()
{
    // One row per control: its object name, class name, the object name of its parent widget, its
    // geometry in that parent, and its shown text, where empty means the text is not checked.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::newRow("model box") << "sPLCModelIndex" << "QComboBox" << "QNewProject" << QRect(120, 20, 131, 20) << "";
    QTest::newRow("model label") << "label" << "QLabel" << "QNewProject" << QRect(20, 20, 91, 20) << "PLC型号:";
    QTest::newRow("group") << "groupBox" << "QGroupBox" << "QNewProject" << QRect(10, 60, 371, 131) << "工程名设定";
    QTest::newRow("tick box") << "checkBox" << "QCheckBox" << "groupBox" << QRect(20, 30, 161, 16) << "设置工程名";
    QTest::newRow("name field") << "sProjectName" << "QLineEdit" << "groupBox" << QRect(110, 60, 161, 20) << "";
    QTest::newRow("name label") << "label_3" << "QLabel" << "groupBox" << QRect(20, 60, 91, 20) << "文件名称:";
    QTest::newRow("browse") << "viewButton" << "QPushButton" << "groupBox" << QRect(280, 90, 81, 23) << "浏览...";
    QTest::newRow("folder field") << "sProjectPath" << "QLineEdit" << "groupBox" << QRect(110, 90, 161, 20) << "";
    QTest::newRow("folder label") << "label_2" << "QLabel" << "groupBox" << QRect(21, 90, 91, 20) << "存储路径:";
    QTest::newRow("ok") << "okBtn" << "QPushButton" << "QNewProject" << QRect(200, 200, 75, 23) << "确定";
    QTest::newRow("cancel") << "cancelBtn" << "QPushButton" << "QNewProject" << QRect(300, 200, 75, 23) << "取消";
}

void tst_newproject::form()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QNewProject dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("QNewProject"));
    QCOMPARE(dialog.size(), QSize(392, 230));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(dialog.windowModality(), Qt::WindowModal);
    // The eleven rows below need at least eleven child widgets; the count is a lower bound, so
    // inner widgets that Qt controls create for themselves do not break it.
    QCOMPARE(dialog.findChildren<QWidget *>(QString(), Qt::FindChildrenRecursively).size() >= 11, true);
    QWidget *w = dialog.findChild<QWidget *>(name);
    QVERIFY(w);
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), kind);
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(w->geometry(), geometry);
    // Empty text is skipped because the combo box and both line edits have no fixed text to
    // compare.
    if (!text.isEmpty())
        QCOMPARE(ladder_test::shownText(w), text);
    QVERIFY(!ui(&dialog).okBtn->autoDefault());
    const QString tip = ui(&dialog).sProjectName->toolTip();
    QVERIFY(Qt::mightBeRichText(tip));
    QVERIFY(tip.contains(QStringLiteral("color:#008000")));
    QVERIFY(tip.contains(QStringLiteral("SimSun")));
    QVERIFY(tip.contains(QStringLiteral("9pt")));
    // The tooltip is rich text; rendering it as plain text shows a line break after the colon and
    // the characters in the order *?:<|>"\/, the same order forbiddenNameCharacters returns.
    QTextDocument doc;
    doc.setHtml(tip);
    QCOMPARE(doc.toPlainText(),
             QStringLiteral("文件名不能包含下列任意字符：\n*?:<|>\"\\/"));
    QCOMPARE(QNewProject::forbiddenNameCharacters(), QStringLiteral("*?:<|>\"\\/"));
}

void tst_newproject::modelList()
{
    QNewProject dialog;
    QComboBox *box = ui(&dialog).sPLCModelIndex;
    // Seventeen entries: "NULL" at index 0 followed by every name from modelNameList, which
    // therefore holds sixteen.
    QCOMPARE(box->count(), 17);
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    QCOMPARE(items, QStringList{"NULL"} + modelNameList());
    QCOMPARE(box->currentText(), QStringLiteral("JMx_32MT_A"));
    // The folder starts as the home path with one slash added and is read-only, so only the browse
    // button or code can change it.
    QCOMPARE(ui(&dialog).sProjectPath->text(), QDir::homePath() + QLatin1Char('/'));
    QVERIFY(ui(&dialog).sProjectPath->isReadOnly());
    QCOMPARE(dialog.palette().color(QPalette::Inactive, QPalette::Window), QColor(224, 237, 254));
}

// The box enables the name field, the folder field and the browse button together; the folder
// field cannot be typed in.
void tst_newproject::tickBox()
{
    QVERIFY(open());
    const Form ui(m_dialog);
    const auto enabled = [&ui] {
        return QVector<bool>{ui.sProjectName->isEnabled(), ui.sProjectPath->isEnabled(),
                             ui.viewButton->isEnabled()};
    };
    // All three start disabled, so the dialog opens in the state where OK ignores name and folder.
    QCOMPARE(enabled(), QVector<bool>(3, false));
    tick();
    QVERIFY(ui.checkBox->isChecked());
    QCOMPARE(enabled(), QVector<bool>(3, true));
    const QString before = ui.sProjectPath->text();
    ui.sProjectPath->setFocus();
    QTest::keyClicks(ui.sProjectPath, QStringLiteral("abc"));
    // The typed "abc" is ignored because the folder field is read-only even while enabled.
    QCOMPARE(ui.sProjectPath->text(), before);
    tick();
    QCOMPARE(enabled(), QVector<bool>(3, false));
}

void tst_newproject::okStep_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("name");
    // "-" keeps the folder the dialog starts with (home plus '/'); any other value is set
    // directly, empty included.
    QTest::addColumn<QString>("folder"); // "-": as the dialog starts
    QTest::addColumn<QString>("warning"); // "" none
    // Says whether the warning box is parented to the dialog (true) or opened with no parent
    // (false).
    QTest::addColumn<bool>("boxOnDialog");
    QTest::addColumn<QString>("sentName");
    QTest::addColumn<QString>("sentFolder");

    const QString home = QDir::homePath() + QLatin1Char('/');
    // With the box clear the dialog sends the fixed name "工程项目" and an empty folder, whatever the
    // fields hold.
    QTest::newRow("box clear ignores filled fields")
        << false << "Pump" << "/srv/x/" << "" << false << "工程项目" << "";
    QTest::newRow("ticked, name and folder") << true << "Pump" << "-" << "" << false << "Pump" << home;
    // Three spaces count as a name: nothing is trimmed before the empty check.
    QTest::newRow("blanks only pass") << true << "   " << "-" << "" << false << "   " << home;
    QTest::newRow("empty name") << true << "" << "-" << kEmptyText << false << "" << "";
    QTest::newRow("empty folder") << true << "Pump" << "" << kEmptyText << false << "" << "";
    QTest::newRow("both empty") << true << "" << "" << kEmptyText << false << "" << "";
    // "a?b" with an empty folder gets the forbidden-character warning, so that check runs before
    // the empty check; this warning is parented to the dialog, while the empty-field ones have no
    // parent.
    QTest::newRow("forbidden before empty folder")
        << true << "a?b" << "" << kForbiddenText << true << "" << "";
    const QString forbidden = QNewProject::forbiddenNameCharacters();
    // One row for each forbidden character, in the middle of the name; for '?' the name is "ab?cd"
    // and the row is called "forbidden ?".
    for (const QChar c : forbidden) {
        const QString name = QStringLiteral("ab") + c + QStringLiteral("cd");
        QTest::newRow(qPrintable(QStringLiteral("forbidden %1").arg(c)))
            << true << name << "-" << kForbiddenText << true << "" << "";
    }
    QTest::newRow("forbidden at the start") << true << "/abs" << "-" << kForbiddenText << true << "" << "";
    // Only the name is checked for forbidden characters: a folder containing '*' is sent
    // unchanged.
    QTest::newRow("folder is not checked") << true << "ok" << "/a*b/" << "" << false << "ok" << "/a*b/";
}

void tst_newproject::okStep()
{
    QFETCH(bool, ticked);
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(QString, warning);
    QFETCH(bool, boxOnDialog);
    QFETCH(QString, sentName);
    QFETCH(QString, sentFolder);
    QVERIFY(open());
    // The box is always ticked first so the name can be typed; rows with ticked false clear it
    // again afterwards.
    tick();
    typeName(name);
    QCOMPARE(ui(m_dialog).sProjectName->text(), name);
    if (folder != QLatin1String("-"))
        ui(m_dialog).sProjectPath->setText(folder); // the chooser never gives these
    if (!ticked)
        tick();
    QSignalSpy sent(m_dialog, &QNewProject::okBtnClicked);
    QTest::mouseClick(ui(m_dialog).okBtn, Qt::LeftButton);
    if (warning.isEmpty()) {
        // On success no warning is asked for and exactly one signal carries the name and folder,
        // which the dialog also keeps in projectName and projectPath.
        QVERIFY(m_prompt->asked.isEmpty());
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).at(0).toString(), sentName);
        QCOMPARE(sent.at(0).at(1).toString(), sentFolder);
        QCOMPARE(m_dialog->projectName, sentName);
        QCOMPARE(m_dialog->projectPath, sentFolder);
    } else {
        QCOMPARE(sent.size(), 0);
        QCOMPARE(m_prompt->asked.size(), 1);
        QCOMPARE(m_prompt->asked.at(0).title, QStringLiteral("警告"));
        QCOMPARE(m_prompt->asked.at(0).text, warning);
        QCOMPARE(m_prompt->asked.at(0).icon, QMessageBox::Warning);
        QCOMPARE(m_prompt->asked.at(0).standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(m_prompt->parents.at(0), boxOnDialog ? m_dialog : nullptr);
        // After a warning the dialog stays open with the typed name untouched, so the user can
        // correct it.
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(ui(m_dialog).sProjectName->text(), name); // contents kept
    }
}

// The chosen model is in force while the receiver makes the project (and closes the dialog);
// a receiver that leaves the dialog open gets the open project's model back. "NULL" gives the
// code of an unknown name.
void tst_newproject::modelCodeKeptOnlyWhenCreated()
{
    QVERIFY(open());
    QComboBox *box = ui(m_dialog).sPLCModelIndex;
    box->setCurrentIndex(box->findText(QStringLiteral("JMx_16MR_A")));
    // -1 marks that the receiver has not run yet; each OK click overwrites it with the model code
    // in force during the signal.
    qint32 seen = -1;
    bool create = false;
    // The receiver reads g_plcModelCode while the signal is being emitted, and closes the dialog
    // only when create is set, as a receiver that makes the project does.
    connect(m_dialog, &QNewProject::okBtnClicked, m_dialog, [&] {
        seen = g_plcModelCode;
        if (create)
            m_dialog->close();
    });
    QTest::mouseClick(ui(m_dialog).okBtn, Qt::LeftButton);
    QCOMPARE(seen, modelCodeFromName(QStringLiteral("JMx_16MR_A")));
    // The receiver left the dialog open, so after the signal the code is back at the default that
    // init set.
    QCOMPARE(g_plcModelCode, qint32(PLC_MODEL_DEFAULT));

    // Index 0 is the "NULL" entry, which the dialog turns into PLC_MODEL_UNKNOWN while the signal
    // runs.
    box->setCurrentIndex(0);
    QTest::mouseClick(ui(m_dialog).okBtn, Qt::LeftButton);
    QCOMPARE(seen, qint32(PLC_MODEL_UNKNOWN));
    QCOMPARE(g_plcModelCode, qint32(PLC_MODEL_DEFAULT));

    create = true;
    box->setCurrentIndex(box->findText(QStringLiteral("JMx_64MT_D")));
    QTest::mouseClick(ui(m_dialog).okBtn, Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
    // This time the receiver closed the dialog, so the JMx_64MT_D code stays in force after the
    // click.
    QCOMPARE(g_plcModelCode, modelCodeFromName(QStringLiteral("JMx_64MT_D")));
}

void tst_newproject::keys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("ok");
    // Return or Enter sends OK wherever the focus is in the dialog; Escape, F1 and Space send
    // nothing and leave it open.
    QTest::newRow("Return in the name field") << "sProjectName" << int(Qt::Key_Return) << true;
    QTest::newRow("Enter in the name field") << "sProjectName" << int(Qt::Key_Enter) << true;
    QTest::newRow("Return on the model box") << "sPLCModelIndex" << int(Qt::Key_Return) << true;
    QTest::newRow("Return on the tick box") << "checkBox" << int(Qt::Key_Return) << true;
    QTest::newRow("Return on the window") << "QNewProject" << int(Qt::Key_Return) << true;
    QTest::newRow("Escape does nothing") << "sProjectName" << int(Qt::Key_Escape) << false;
    QTest::newRow("Escape on the window") << "QNewProject" << int(Qt::Key_Escape) << false;
    QTest::newRow("F1") << "QNewProject" << int(Qt::Key_F1) << false;
    QTest::newRow("Space on the window") << "QNewProject" << int(Qt::Key_Space) << false;
}

void tst_newproject::keys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, ok);
    QVERIFY(open());
    tick();
    // "Line" is a valid name, so any key that reaches the OK step sends it without a warning.
    typeName(QStringLiteral("Line"));
    // The dialog itself is named "QNewProject", but findChild searches only its children, so that
    // case is taken directly.
    QWidget *target = focus == QLatin1String("QNewProject")
        ? static_cast<QWidget *>(m_dialog)
        : m_dialog->findChild<QWidget *>(focus);
    QVERIFY(target);
    target->setFocus();
    QSignalSpy sent(m_dialog, &QNewProject::okBtnClicked);
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(sent.size(), ok ? 1 : 0);
    // Even Escape leaves the dialog visible.
    QVERIFY(m_dialog->isVisible());
    QVERIFY(m_prompt->asked.isEmpty());
    if (ok)
        QCOMPARE(sent.at(0).at(0).toString(), QStringLiteral("Line"));
}

void tst_newproject::folderChooser_data()
{
    // An empty list makes the scripted chooser answer as if cancelled.
    QTest::addColumn<QStringList>("answer"); // empty: cancelled
    QTest::addColumn<QString>("shown");      // "-": unchanged
    QTest::newRow("cancelled") << QStringList() << "-";
    // A slash is added when the chosen folder lacks one: "/srv/plc" becomes "/srv/plc/", while
    // "/srv/plc/" and "/" stay as they are.
    QTest::newRow("a folder") << QStringList{"/srv/plc"} << "/srv/plc/";
    QTest::newRow("ending in a slash") << QStringList{"/srv/plc/"} << "/srv/plc/";
    QTest::newRow("the root") << QStringList{"/"} << "/";
    QTest::newRow("with blanks") << QStringList{"/srv/my plc"} << "/srv/my plc/";
}

void tst_newproject::folderChooser()
{
    QFETCH(QStringList, answer);
    QFETCH(QString, shown);
    QVERIFY(open());
    tick();
    const QString before = ui(m_dialog).sProjectPath->text();
    // Queues the answer before the click, since the chooser is asked during the click.
    m_prompt->chosen << answer;
    QTest::mouseClick(ui(m_dialog).viewButton, Qt::LeftButton);
    QCOMPARE(m_prompt->choosersAsked.size(), 1);
    QCOMPARE(m_prompt->choosersAsked.at(0).kind, QStringLiteral("folder"));
    QCOMPARE(m_prompt->choosersAsked.at(0).caption, QString());
    // The chooser opens at "/home", whatever the folder field currently shows.
    QCOMPARE(m_prompt->choosersAsked.at(0).dir, QStringLiteral("/home"));
    QCOMPARE(ui(m_dialog).sProjectPath->text(), shown == QLatin1String("-") ? before : shown);
    // browsedPath stays empty after a cancel and otherwise holds the text shown in the field.
    QCOMPARE(m_dialog->browsedPath, shown == QLatin1String("-") ? QString() : shown);
    if (shown == QLatin1String("-"))
        return;
    typeName(QStringLiteral("Pump"));
    QSignalSpy sent(m_dialog, &QNewProject::okBtnClicked);
    // Return in the name field sends OK, and the folder sent is the chosen one with its slash.
    QTest::keyClick(ui(m_dialog).sProjectName, Qt::Key_Return);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).at(1).toString(), shown);
}

// Cancel closes the dialog through the form's own connection; nothing is sent.
void tst_newproject::cancelCloses()
{
    QVERIFY(open());
    QSignalSpy sent(m_dialog, &QNewProject::okBtnClicked);
    QTest::mouseClick(ui(m_dialog).cancelBtn, Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(sent.size(), 0);
    // Cancel leaves the model code at the value init set.
    QCOMPARE(g_plcModelCode, qint32(PLC_MODEL_DEFAULT));
}

void tst_newproject::picture()
{
    QVERIFY(open());
    // The title is set only for the picture, since the form's own title is "Form".
    m_dialog->setWindowTitle(QStringLiteral("新建工程"));
    tick();
    typeName(QStringLiteral("Pump"));
    const QImage image = m_dialog->grab().toImage();
    // The grab is the dialog's full size, the same 392 by 230 that form() checks.
    QCOMPARE(image.size(), QSize(392, 230));
    QVERIFY(writePngArtefact(image, artefactDir(QStringLiteral("app")) + QStringLiteral("/new_project.png")));
}

void tst_newproject::plcSettingForm()
{
    QPLCSetting window;
    QCOMPARE(window.objectName(), QStringLiteral("QPLCSetting"));
    QCOMPARE(window.size(), QSize(640, 445));
    QCOMPARE(window.windowTitle(), QStringLiteral("PLC参数设置"));
    auto *tabs = window.findChild<QTabWidget *>();
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabText(0), QStringLiteral("通信参数"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Tab 2"));
    // The second tab holds no widgets at all.
    QVERIFY(tabs->widget(1)->findChildren<QWidget *>().isEmpty());
    QWidget *page = tabs->widget(0);
    for (const char *name : {"nPLCStation", "nTimeOut"})
        QVERIFY2(page->findChild<QSpinBox *>(QLatin1String(name)), name);
    for (const char *name : {"sPLCData", "sPLCStop", "sPLCCheck", "sPLCBaudrate"}) {
        auto *box = page->findChild<QComboBox *>(QLatin1String(name));
        QVERIFY2(box, name);
        // Each of the four combo boxes has no entries in the form itself.
        QCOMPARE(box->count(), 0);
    }
    QStringList labels;
    // Labels are collected in the order findChildren returns them, which the comparison below
    // depends on.
    for (const QLabel *l : page->findChildren<QLabel *>())
        labels << l->text();
    QCOMPARE(labels, (QStringList{"PLC站点：", "通信超时时间：", "数据位：", "停止位：", "校验码：", "波特率："}));
    auto *restore = page->findChild<QPushButton *>(QStringLiteral("restoreSetting"));
    QVERIFY(restore);
    QCOMPARE(restore->text(), QStringLiteral("恢复默认设置"));
    QCOMPARE(window.findChild<QSpinBox *>(QStringLiteral("nPLCStation"))->maximum(), 99); // the standard range
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(writePngArtefact(window.grab().toImage(),
                             artefactDir(QStringLiteral("app")) + QStringLiteral("/plc_setting.png")));
}

void tst_newproject::plcSettingClose()
{
    QPLCSetting window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy closed(&window, &QPLCSetting::windowClose);
    // close() returns true when the window accepts the close event; the spy then shows windowClose
    // sent exactly once.
    QVERIFY(window.close());
    QCOMPARE(closed.size(), 1);
    QVERIFY(!window.isVisible());
}

// Builds main() with an application object and runs every private slot in order, calling init
// before and cleanup after each test function.
QTEST_MAIN(tst_newproject)
#include "tst_newproject.moc"
