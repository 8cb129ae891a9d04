// The IDE's message service: the Qt box it shows (icon, title, text, buttons with roles) and the
// answer a click gives, and the scripted service the suites install in its place.

#include <QtTest>

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include "common/ModalOperation.h"
#include "common/PromptService.h"

#include "support/ScriptedPrompt.h"

using ladder_test::ScriptedPrompt;

namespace {

// Once the box is up: what it shows, then a click on the button with the text.
struct BoxClicker
{
    // Text of the button to click, compared exactly, so a mnemonic such as "&No" must be included.
    QString click;
    // What the box showed, filled in once it appears.
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;

    void arm()
    {
        // showMessage blocks until the box closes, so this runs on the box's own event loop: it
        // records what the box shows and clicks the matching button, which closes the box and lets
        // showMessage return. A failed QVERIFY here leaves only the lambda.
        QTimer::singleShot(0, [this] {
            // By then the box must be the active modal widget.
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (QAbstractButton *b : box->buttons()) {
                buttons << b->text();
                if (b->text() == click)
                    QTest::mouseClick(b, Qt::LeftButton);
            }
        });
    }
};

} // namespace

class tst_promptservice : public QObject
{
    Q_OBJECT

private slots:
    void dialogWithAddedButton();
    void dialogWithStandardButtons();
    void scriptedAnswers();
    void dialogRunnerShowsTheDialog();
    void choosersShowTheFileDialog();
    void scriptedChoosersAndDialogs();
    void holdsWhileAsking_data();
    void holdsWhileAsking();
    void modalWindowHolds();
    // Last: the program's end answers every later question at once.
    void endRejectsWhatIsOpen();
};

namespace {

// A dialog with OK and Cancel, as the IDE's dialogs have them.
struct OkDialog : QDialog
{
    // Button pointers are kept so tests can click them directly.
    QPushButton *ok;
    QPushButton *cancel;
    OkDialog()
    {
        setWindowTitle(QStringLiteral("程序属性"));
        // The box's accepted and rejected signals are wired to accept and reject, so OK gives
        // QDialog::Accepted and Cancel QDialog::Rejected.
        auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        ok = box->button(QDialogButtonBox::Ok);
        cancel = box->button(QDialogButtonBox::Cancel);
        connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
        (new QVBoxLayout(this))->addWidget(box);
    }
};

// Records, for every question asked, whether host commands were held meanwhile.
class HoldProbe : public ScriptedPrompt
{
public:
    // One entry per question in the order asked, each true if ModalOperation held host commands at
    // that moment.
    QList<bool> held;
    PromptAnswer message(QWidget *parent, const PromptMessage &box) override
    {
        // Each override records the hold state first, then answers as ScriptedPrompt would, so the
        // scripted answers are unchanged.
        held << ModalOperation::isOpen();
        return ScriptedPrompt::message(parent, box);
    }
    QString openFileName(QWidget *p, const QString &c, const QString &d, const QString &f) override
    {
        held << ModalOperation::isOpen();
        return ScriptedPrompt::openFileName(p, c, d, f);
    }
    QStringList openFileNames(QWidget *p, const QString &c, const QString &d,
                              const QString &f) override
    {
        held << ModalOperation::isOpen();
        return ScriptedPrompt::openFileNames(p, c, d, f);
    }
    QString saveFileName(QWidget *p, const QString &c, const QString &d, const QString &f) override
    {
        held << ModalOperation::isOpen();
        return ScriptedPrompt::saveFileName(p, c, d, f);
    }
    QString existingDirectory(QWidget *p, const QString &c, const QString &d) override
    {
        held << ModalOperation::isOpen();
        return ScriptedPrompt::existingDirectory(p, c, d);
    }
    int runDialog(QDialog *dialog) override
    {
        held << ModalOperation::isOpen();
        return ScriptedPrompt::runDialog(dialog);
    }
    QAction *popupMenu(QMenu *menu, const QPoint &pos) override
    {
        held << ModalOperation::isOpen();
        return ScriptedPrompt::popupMenu(menu, pos);
    }
    QColor chooseColor(QWidget *parent, const QColor &initial) override
    {
        held << ModalOperation::isOpen();
        return ScriptedPrompt::chooseColor(parent, initial);
    }
};

} // namespace

void tst_promptservice::dialogWithAddedButton()
{
    // With no scripted prompt alive, the installed service is the one that shows real Qt boxes.
    QCOMPARE(typeid(*PromptService::installed()), typeid(DialogPromptService));
    PromptMessage box;
    box.icon = QMessageBox::Warning;
    box.title = PromptService::productTitle();
    box.text = QStringLiteral("超出最大网络个数");
    // Two added buttons with their roles and no standard buttons.
    box.buttons = {{QStringLiteral("确定"), QMessageBox::AcceptRole},
                   {QStringLiteral("Later"), QMessageBox::RejectRole}};
    BoxClicker clicker;
    clicker.click = QStringLiteral("Later");
    clicker.arm();
    const PromptAnswer answer = showMessage(nullptr, box);
    // The box's window title is the product title.
    QCOMPARE(clicker.title, QStringLiteral("TORVANE Developer"));
    QCOMPARE(clicker.text, box.text);
    QCOMPARE(clicker.icon, QMessageBox::Warning);
    QCOMPARE(clicker.buttons.size(), 2);
    QVERIFY(clicker.buttons.contains(QStringLiteral("确定")));
    // added is the position of the clicked button among the added ones, so "Later" gives 1; with
    // only added buttons, standard stays NoButton.
    QCOMPARE(answer.added, 1);
    QCOMPARE(answer.role, QMessageBox::RejectRole);
    QCOMPARE(answer.standard, QMessageBox::NoButton);
}

void tst_promptservice::dialogWithStandardButtons()
{
    // A parent that is never shown.
    QWidget parent;
    BoxClicker clicker;
    clicker.click = QStringLiteral("&No");
    clicker.arm();
    const QMessageBox::StandardButton b =
        showMessage(&parent, QMessageBox::Question, QStringLiteral("警告"), QStringLiteral("Save?"),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    QCOMPARE(clicker.icon, QMessageBox::Question);
    QCOMPARE(clicker.title, QStringLiteral("警告"));
    QCOMPARE(clicker.buttons.size(), 2);
    // The standard-button form returns the button clicked, not the default.
    QCOMPARE(b, QMessageBox::No);
}

void tst_promptservice::scriptedAnswers()
{
    {
        // Constructing a ScriptedPrompt installs it; leaving the block destroys it and the Qt
        // boxes come back.
        ScriptedPrompt prompt;
        QCOMPARE(PromptService::installed(), &prompt);
        PromptMessage limit;
        limit.text = QStringLiteral("超出最大网络个数");
        limit.buttons = {{QStringLiteral("确定"), QMessageBox::AcceptRole}};
        // With no queued answer, the box answers with its first accept button.
        const PromptAnswer a = showMessage(nullptr, limit);
        QCOMPARE(a.added, 0); // the box's own accept button
        QCOMPARE(a.role, QMessageBox::AcceptRole);

        QCOMPARE(showMessage(nullptr, QMessageBox::Question, QString(), QStringLiteral("q"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No),
                 QMessageBox::No); // the default button
        // With no buttons given, an information box answers Ok.
        QCOMPARE(showMessage(nullptr, QMessageBox::Information, QString(), QStringLiteral("i")),
                 QMessageBox::Ok);
        // A queued answer is used ahead of the default.
        prompt.answers << PromptAnswer::standardButton(QMessageBox::Cancel);
        QCOMPARE(showMessage(nullptr, QMessageBox::Warning, QString(), QStringLiteral("w"),
                             QMessageBox::Ok | QMessageBox::Cancel),
                 QMessageBox::Cancel);
        // asked keeps every message in order, including those answered by default.
        QCOMPARE(prompt.asked.size(), 4);
        QCOMPARE(prompt.asked.at(1).icon, QMessageBox::Question);
        QCOMPARE(prompt.asked.at(3).standardButtons, QMessageBox::Ok | QMessageBox::Cancel);
        // standardButton fills in the button's role, Cancel being a reject role.
        QCOMPARE(PromptAnswer::standardButton(QMessageBox::Cancel).role, QMessageBox::RejectRole);
    }
    // Gone with the script: the Qt boxes are back.
    QCOMPARE(typeid(*PromptService::installed()), typeid(DialogPromptService));
}

// Production runs the dialog modally; its result is what the user's click left.
void tst_promptservice::dialogRunnerShowsTheDialog()
{
    // The same dialog runs twice; each run returns the result of the click that closed it.
    OkDialog dialog;
    bool wasModal = false;
    QTimer::singleShot(0, [&] {
        // Checked from inside the dialog's own event loop, where it must be the active modal
        // widget.
        wasModal = QApplication::activeModalWidget() == &dialog;
        QTest::mouseClick(dialog.ok, Qt::LeftButton);
    });
    QCOMPARE(runDialog(&dialog), int(QDialog::Accepted));
    QVERIFY(wasModal);
    QTimer::singleShot(0, [&] { QTest::mouseClick(dialog.cancel, Qt::LeftButton); });
    QCOMPARE(runDialog(&dialog), int(QDialog::Rejected));
}

void tst_promptservice::choosersShowTheFileDialog()
{
    // The file is created so the chooser has an existing file to select.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("a.tvc")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QString caption;
    QTimer::singleShot(0, [&] {
        auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(chooser);
        caption = chooser->windowTitle();
        chooser->selectFile(file.fileName());
        QMetaObject::invokeMethod(chooser, "accept");
    });
    const QString chosen = PromptService::current()->openFileName(
        nullptr, QStringLiteral("打开文件"), dir.path(), QStringLiteral("*.tvc"));
    QCOMPARE(caption, QStringLiteral("打开文件"));
    QCOMPARE(chosen, file.fileName());

    QTimer::singleShot(0, [&] {
        auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(chooser);
        // A rejected chooser gives an empty string.
        chooser->reject();
    });
    QVERIFY(PromptService::current()->existingDirectory(nullptr, QStringLiteral("导出路径"), dir.path()).isEmpty());
}

void tst_promptservice::scriptedChoosersAndDialogs()
{
    ScriptedPrompt prompt;
    // chosen is used one list per chooser call: openFileName gets the path of the first list,
    // openFileNames the whole second list, and the two calls after find nothing queued and get
    // empty results.
    prompt.chosen << QStringList{QStringLiteral("/tmp/x.tvc")}
                  << QStringList{QStringLiteral("/a.tvc"), QStringLiteral("/b.tvc")};
    QCOMPARE(PromptService::current()->openFileName(nullptr, QStringLiteral("打开文件"),
                                                    QStringLiteral("/home"), QStringLiteral("*.tvc")),
             QStringLiteral("/tmp/x.tvc"));
    QCOMPARE(PromptService::current()->openFileNames(nullptr, QString(), QString(), QString()).size(), 2);
    QVERIFY(PromptService::current()->saveFileName(nullptr, QString(), QString(), QString()).isEmpty());
    QVERIFY(PromptService::current()->existingDirectory(nullptr, QStringLiteral("导出路径"),
                                                        QStringLiteral("/home")).isEmpty());
    // choosersAsked records every chooser call with its kind, filter and directory.
    QCOMPARE(prompt.choosersAsked.size(), 4);
    QCOMPARE(prompt.choosersAsked.at(0).kind, QStringLiteral("open"));
    QCOMPARE(prompt.choosersAsked.at(0).filter, QStringLiteral("*.tvc"));
    QCOMPARE(prompt.choosersAsked.at(3).kind, QStringLiteral("folder"));
    QCOMPARE(prompt.choosersAsked.at(3).dir, QStringLiteral("/home"));

    // The driver works the shown dialog with real clicks; without one it is rejected.
    OkDialog dialog;
    bool shown = false;
    // One driver is taken per dialog run and works the dialog with real clicks while it is shown;
    // the second run finds no driver and is rejected.
    prompt.drivers << [&](QDialog *d) {
        shown = d->isVisible();
        QTest::mouseClick(static_cast<OkDialog *>(d)->ok, Qt::LeftButton);
    };
    QCOMPARE(runDialog(&dialog), int(QDialog::Accepted));
    QVERIFY(shown);
    // The click closed the dialog before runDialog returned.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(runDialog(&dialog), int(QDialog::Rejected));
    QCOMPARE(prompt.dialogs.size(), 2);
    QCOMPARE(prompt.dialogs.at(0).title, QStringLiteral("程序属性"));
    QCOMPARE(prompt.dialogs.at(0).result, int(QDialog::Accepted));
    QCOMPARE(prompt.dialogs.at(1).result, int(QDialog::Rejected));
}

// Whatever the front asks holds the host's commands: a command queued meanwhile runs only once
// the question is answered and the event loop runs again, after the code that asked.
void tst_promptservice::holdsWhileAsking_data()
{
    QTest::addColumn<int>("kind");
    // The names follow the order of the cases in the switch of holdsWhileAsking.
    const char *names[] = {"box",    "open", "open many", "save",
                           "folder", "dialog", "menu",    "colour"};
    for (int i = 0; i < 8; ++i)
        QTest::newRow(names[i]) << i;
}

void tst_promptservice::holdsWhileAsking()
{
    QFETCH(int, kind);
    HoldProbe prompt;
    QStringList ran;
    // whileAsked runs while a message box is answered and a driver while a dialog runs; each
    // queues a command while the hold is on.
    prompt.whileAsked << [&](const PromptMessage &) {
        ModalOperation::runOrQueue([&] { ran << "first"; });
    };
    prompt.drivers << [&](QDialog *) { ModalOperation::runOrQueue([&] { ran << "first"; }); };
    PromptService *front = PromptService::current();
    OkDialog dialog;
    QMenu menu;
    menu.addAction(QStringLiteral("x"));
    // The menu is answered with an empty choice.
    prompt.menuChoices << QString();
    switch (kind) {
    case 0: showMessage(nullptr, QMessageBox::Warning, QString(), QStringLiteral("?")); break;
    case 1: front->openFileName(nullptr, QString(), QString(), QString()); break;
    case 2: front->openFileNames(nullptr, QString(), QString(), QString()); break;
    case 3: front->saveFileName(nullptr, QString(), QString(), QString()); break;
    case 4: front->existingDirectory(nullptr, QString(), QString()); break;
    case 5: runDialog(&dialog); break;
    case 6: popupMenu(&menu, QPoint()); break;
    default: chooseColor(nullptr, Qt::red); break;
    }
    // Exactly one question was asked, and host commands were held while it was.
    QCOMPARE(prompt.held, QList<bool>{true});
    // The hold ends as the question returns.
    QVERIFY(!ModalOperation::isOpen());
    if (kind != 0 && kind != 5) // the script has no hook while the others are open
        return;
    QVERIFY(ran.isEmpty()); // the asking code goes on first
    // Nothing is held any more, yet a later command waits behind the one queued.
    ModalOperation::runOrQueue([&] { ran << "second"; });
    // The command queued while nothing was held still waits behind the first, so two are waiting;
    // QTRY_COMPARE turns the event loop until both have run in the order queued.
    QCOMPARE(ModalOperation::waitingCount(), 2);
    QTRY_COMPARE(ran, (QStringList{"first", "second"}));
}

// A modal window shown without the prompt service holds while it is visible; a window that is
// not modal does not.
void tst_promptservice::modalWindowHolds()
{
    // ModalOperation follows modal windows shown outside the prompt service from here on.
    ModalOperation::holdWhileModalWindowsShown();
    QWidget free;
    free.show();
    QVERIFY(!ModalOperation::isOpen());
    QWidget modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    QVERIFY(ModalOperation::isOpen());
    bool ran = false;
    ModalOperation::runOrQueue([&] { ran = true; });
    // While held, a round of events does not run the queued command.
    QCoreApplication::processEvents();
    QVERIFY(!ran);
    modal.hide();
    QVERIFY(!ModalOperation::isOpen());
    // Once the hold ends, the queued command runs on a later turn of the event loop.
    QTRY_VERIFY(ran);
    {
        // A modal window destroyed while still shown must release the hold as well.
        QWidget gone;
        gone.setWindowModality(Qt::ApplicationModal);
        gone.show();
        QVERIFY(ModalOperation::isOpen());
    }
    QVERIFY(!ModalOperation::isOpen()); // destroyed while shown
}

// The end rejects the dialog that is open, and the program asks nothing any more.
void tst_promptservice::endRejectsWhatIsOpen()
{
    // This slot runs last because the ending state set by rejectAllForEnd stays for the rest of
    // the program.
    ScriptedPrompt prompt;
    OkDialog dialog;
    prompt.drivers << [](QDialog *d) {
        // Called while the dialog is open; it must hide the dialog at once, and runDialog then
        // returns Rejected.
        PromptService::rejectAllForEnd();
        QVERIFY(!d->isVisible());
    };
    QCOMPARE(runDialog(&dialog), int(QDialog::Rejected));
    QVERIFY(PromptService::endingProgram());
    // After the end a dialog is rejected without being run: nothing more is recorded in dialogs.
    QCOMPARE(runDialog(&dialog), int(QDialog::Rejected));
    // A question after the end gets NoButton and is not recorded in asked.
    QCOMPARE(showMessage(nullptr, QMessageBox::Question, QString(), QStringLiteral("?"),
                         QMessageBox::Yes | QMessageBox::No),
             QMessageBox::NoButton);
    QCOMPARE(prompt.dialogs.size(), 1);
    QVERIFY(prompt.asked.isEmpty());
}

// QTEST_MAIN sets up an application that can show widgets, which the boxes, choosers and dialogs
// need.
QTEST_MAIN(tst_promptservice)
#include "tst_promptservice.moc"
