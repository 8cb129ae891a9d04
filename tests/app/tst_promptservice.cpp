// The IDE's message service: the Qt box it shows (icon, title, text, buttons with roles) and the
// answer a click gives, and the scripted service the suites install in its place.

#include <QtTest>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include "app/PromptService.h"

#include "support/ScriptedPrompt.h"

using ladder_test::ScriptedPrompt;

namespace {

// Once the box is up: what it shows, then a click on the button with the text.
struct BoxClicker
{
    // Compared with the button text exactly, mnemonic ampersand included.
    QString click;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;

    // showMessage blocks in the box's own event loop, so the zero timer fires only once the box is
    // modal. arm() must therefore be called before showMessage, and the clicker must outlive the
    // box because the lambda captures this.
    void arm()
    {
        QTimer::singleShot(0, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            // Every button's text is recorded, not only the clicked one's, so the test can count
            // the buttons.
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
};

void tst_promptservice::dialogWithAddedButton()
{
    // With no script installed, the current service shows real Qt boxes.
    QCOMPARE(typeid(*PromptService::current()), typeid(DialogPromptService));
    PromptMessage box;
    box.icon = QMessageBox::Warning;
    box.title = PromptService::productTitle();
    box.text = QStringLiteral("超出最大网络个数");
    box.buttons = {{QStringLiteral("确定"), QMessageBox::AcceptRole},
                   {QStringLiteral("Later"), QMessageBox::RejectRole}};
    BoxClicker clicker;
    clicker.click = QStringLiteral("Later");
    clicker.arm();
    const PromptAnswer answer = showMessage(nullptr, box);
    QCOMPARE(clicker.title, QStringLiteral("TORVANE Developer"));
    QCOMPARE(clicker.text, box.text);
    QCOMPARE(clicker.icon, QMessageBox::Warning);
    QCOMPARE(clicker.buttons.size(), 2);
    QVERIFY(clicker.buttons.contains(QStringLiteral("确定")));
    // added is the index of the clicked button in box.buttons: "Later" is 1. Because it is not a
    // standard button, standard stays NoButton.
    QCOMPARE(answer.added, 1);
    QCOMPARE(answer.role, QMessageBox::RejectRole);
    QCOMPARE(answer.standard, QMessageBox::NoButton);
}

void tst_promptservice::dialogWithStandardButtons()
{
    QWidget parent;
    BoxClicker clicker;
    // Qt's standard No button carries the mnemonic, so the text to match is "&No".
    clicker.click = QStringLiteral("&No");
    clicker.arm();
    const QMessageBox::StandardButton b =
        showMessage(&parent, QMessageBox::Question, QStringLiteral("警告"), QStringLiteral("Save?"),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    QCOMPARE(clicker.icon, QMessageBox::Question);
    QCOMPARE(clicker.title, QStringLiteral("警告"));
    QCOMPARE(clicker.buttons.size(), 2);
    QCOMPARE(b, QMessageBox::No);
}

void tst_promptservice::scriptedAnswers()
{
    {
        // Constructing the prompt makes it the current service, and it records every box it is
        // asked to show in asked.
        ScriptedPrompt prompt;
        QCOMPARE(PromptService::current(), &prompt);
        PromptMessage limit;
        limit.text = QStringLiteral("超出最大网络个数");
        limit.buttons = {{QStringLiteral("确定"), QMessageBox::AcceptRole}};
        // With no answer queued, a box of added buttons answers with its accept button, index 0.
        const PromptAnswer a = showMessage(nullptr, limit);
        QCOMPARE(a.added, 0); // the box's own accept button
        QCOMPARE(a.role, QMessageBox::AcceptRole);

        QCOMPARE(showMessage(nullptr, QMessageBox::Question, QString(), QStringLiteral("q"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No),
                 QMessageBox::No); // the default button
        QCOMPARE(showMessage(nullptr, QMessageBox::Information, QString(), QStringLiteral("i")),
                 QMessageBox::Ok);
        // A queued answer overrides the box's default. asked then holds one entry for each of the
        // four calls, in call order.
        prompt.answers << PromptAnswer::standardButton(QMessageBox::Cancel);
        QCOMPARE(showMessage(nullptr, QMessageBox::Warning, QString(), QStringLiteral("w"),
                             QMessageBox::Ok | QMessageBox::Cancel),
                 QMessageBox::Cancel);
        QCOMPARE(prompt.asked.size(), 4);
        QCOMPARE(prompt.asked.at(1).icon, QMessageBox::Question);
        QCOMPARE(prompt.asked.at(3).standardButtons, QMessageBox::Ok | QMessageBox::Cancel);
        // The helper gives Cancel the reject role.
        QCOMPARE(PromptAnswer::standardButton(QMessageBox::Cancel).role, QMessageBox::RejectRole);
    }
    // Gone with the script: the Qt boxes are back.
    QCOMPARE(typeid(*PromptService::current()), typeid(DialogPromptService));
}

QTEST_MAIN(tst_promptservice)
#include "tst_promptservice.moc"
