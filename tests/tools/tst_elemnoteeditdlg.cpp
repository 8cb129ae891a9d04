// The comment entry dialog for the operands of one element: which rows show with which texts,
// the 13-character limit and what sendNote carries. Operands come from the real address library.
#include "tools/QElemNoteEditdlg.h"

#include "common/AddrCheckBinder.h"
#include "tools/ElemCommentTable.h"

#include "support/DialogDriver.h"
#include "support/LadderFixture.h"
#include "support/ScriptedPrompt.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using namespace ladder_test;

namespace {

// Parses each text with the bound address library into an operand, keeping the input order. A text
// the library rejects aborts the whole run through qFatal instead of failing one row, so data rows
// may only hold addresses the library accepts.
QVector<stGraphIOElemVar> operands(const QStringList &texts)
{
    QVector<stGraphIOElemVar> out;
    for (const QString &text : texts) {
        stGraphIOElemVar op;
        // g_pStrToAddr is handed a pointer to a modifiable QString, so each text is copied into t
        // rather than passed as the loop's const reference.
        QString t = text;
        if (!g_pStrToAddr(&op, &t, false))
            qFatal("%s does not parse", qPrintable(text));
        out << op;
    }
    return out;
}

// The visible rows as "label|line edit", separated by "; ".
QString rows(QWidget *dialog)
{
    // The three label and field pairs of the dialog, by object name, in the order they appear as
    // rows.
    const char *names[3][2] = {{"label", "lineEdit"}, {"label_2", "lineEdit_2"}, {"label_3", "lineEdit_3"}};
    QStringList out;
    for (const auto &n : names) {
        auto *label = child<QLabel>(dialog, n[0]);
        auto *edit = child<QLineEdit>(dialog, n[1]);
        // A row whose label and field disagree on visibility returns a message instead of the
        // rows, so the QTEST comparison fails and prints which row broke.
        if (label->isVisible() != edit->isVisible())
            return QStringLiteral("label and field differ on row of %1").arg(n[0]);
        // Hidden rows are skipped, so a single operand such as D100 yields just "D100 :|speed" and
        // not three entries.
        if (edit->isVisible())
            out << label->text() + '|' + edit->text();
    }
    return out.join(QStringLiteral("; "));
}

} // namespace

class TestElemNoteEditDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shownRows_data();
    void shownRows();
    void ok_data();
    void ok();
    void cancel();
};

// Binds the address library first, because operands() parses through it. Then it fills the global
// comment table: D2 is stored with an empty comment, so it has a row without text. D5 and M7 are
// never stored, which gives the rows without a table entry.
void TestElemNoteEditDlg::initTestCase()
{
    QString error;
    QVERIFY2(bindAddressLibrary(&error), qPrintable(error));
    g_elemCommentTable.clear();
    for (const auto &[text, comment] : {std::pair{"D100", "speed"}, {"D2", ""}, {"X10", "start"},
                                        {"M0", "run"}})
        storeVariableComment(g_elemCommentTable, operands({text}).first(), comment);
}

void TestElemNoteEditDlg::shownRows_data()
{
    QTest::addColumn<QStringList>("operands");
    QTest::addColumn<QString>("rows");
    QTest::newRow("one, commented") << QStringList{"D100"} << "D100 :|speed";
    // An operand with no table row shows its own label text in the field as well.
    QTest::newRow("one, no row: its own label") << QStringList{"D5"} << "D5 :|D5 :";
    QTest::newRow("one, empty comment") << QStringList{"D2"} << "D2 :|";
    // A constant alone still gets a visible row, labelled like any other operand.
    QTest::newRow("one constant shows") << QStringList{"K10"} << "K10 :|K10 :";
    QTest::newRow("two, second constant") << QStringList{"D100", "K5"} << "D100 :|speed";
    // The constant H1F comes first, yet M0 fills the first visible row: rows for constants are
    // hidden and the remaining operands move up.
    QTest::newRow("two, first constant") << QStringList{"H1F", "M0"} << "M0 :|run";
    // X10 is labelled X010 while D100 and M7 keep their digits as written.
    QTest::newRow("three") << QStringList{"X10", "D100", "M7"} << "X010 :|start; D100 :|speed; M7 :|M7 :";
    // With no operands, or with more than three, all three rows stay visible and keep their
    // default texts.
    QTest::newRow("none: nothing filled")
        << QStringList{} << "TextLabel:|; TextLabel:|; TextLabel:|";
    QTest::newRow("four: nothing filled")
        << QStringList{"D1", "D2", "D3", "D4"} << "TextLabel:|; TextLabel:|; TextLabel:|";
}

void TestElemNoteEditDlg::shownRows()
{
    QFETCH(QStringList, operands);
    QElemNoteEditdlg dialog(::operands(operands));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("软元件注释输入"));
    QCOMPARE(dialog.palette().color(QPalette::Inactive, QPalette::Window), QColor(224, 237, 254));
    QTEST(rows(&dialog), "rows");
    // Only the three-operand row saves a picture of the dialog, so just one image is written per
    // run.
    if (QTest::currentDataTag() == QLatin1String("three"))
        QVERIFY(!writePicture(&dialog, "tools", "comment_entry_dialog").isEmpty());
}

void TestElemNoteEditDlg::ok_data()
{
    QTest::addColumn<QStringList>("operands");
    QTest::addColumn<QStringList>("typed"); // over the visible fields, in order
    QTest::addColumn<QStringList>("sent");  // empty: refused with the warning

    // Exactly thirteen characters, the longest comment accepted. Adding one character makes the
    // refused case.
    const QString thirteen = QStringLiteral("一二三四五六七八九十一二三");
    QTest::newRow("13 characters accepted") << QStringList{"D100"} << QStringList{thirteen}
                                            << QStringList{thirteen, "", ""};
    QTest::newRow("14 characters refused") << QStringList{"D100"} << QStringList{thirteen + "x"}
                                           << QStringList{};
    // The constant K5 has no visible field, so "rpm" goes into D100's field and the second text
    // sent is empty.
    QTest::newRow("constant row sends an empty text")
        << QStringList{"D100", "K5"} << QStringList{"rpm"} << QStringList{"rpm", "", ""};
    QTest::newRow("three rows") << QStringList{"X10", "D100", "M7"}
                                << QStringList{"a", "", "c"} << QStringList{"a", "", "c"};
    QTest::newRow("third too long") << QStringList{"X10", "D100", "M7"}
                                    << QStringList{"a", "b", QString(14, 'z')} << QStringList{};
    // With no operand the fields are visible and "ignored" is typed into the first, yet all three
    // texts sent are empty.
    QTest::newRow("no operand sends nothing") << QStringList{} << QStringList{"ignored"}
                                              << QStringList{"", "", ""};
}

void TestElemNoteEditDlg::ok()
{
    QFETCH(QStringList, operands);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, sent);
    // Holds the message boxes raised while it lives in its asked list instead of showing them, so
    // the refused cases can check the warning.
    ScriptedPrompt prompt;
    QElemNoteEditdlg dialog(::operands(operands));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QSignalSpy note(&dialog, &QElemNoteEditdlg::sendNote);
    int field = 0;
    // Typed texts go only to visible fields, one per field in order. A hidden constant row
    // therefore does not use up an entry of typed.
    for (const char *name : {"lineEdit", "lineEdit_2", "lineEdit_3"}) {
        auto *edit = child<QLineEdit>(&dialog, name);
        if (edit->isVisible() && field < typed.size())
            retype(edit, typed.at(field++));
    }
    QVERIFY(clickChild(&dialog, "okButton"));
    // A refused row raises exactly one warning, emits nothing and leaves the dialog open for
    // another try.
    if (sent.isEmpty()) {
        QCOMPARE(prompt.asked.size(), 1);
        QCOMPARE(prompt.asked[0].icon, QMessageBox::Warning);
        QCOMPARE(prompt.asked[0].title, QStringLiteral("警告"));
        QCOMPARE(prompt.asked[0].text, QStringLiteral("注释字数超过范围，请重新输入！"));
        QCOMPARE(note.count(), 0);
        QVERIFY(dialog.isVisible());
        return;
    }
    QVERIFY(prompt.asked.isEmpty());
    QCOMPARE(note.count(), 1);
    // sendNote carries three texts, one per row, including the empty ones for hidden or unused
    // rows.
    QCOMPARE((QStringList{note[0][0].toString(), note[0][1].toString(), note[0][2].toString()}), sent);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestElemNoteEditDlg::cancel()
{
    QElemNoteEditdlg dialog(operands({"D100"}));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QSignalSpy note(&dialog, &QElemNoteEditdlg::sendNote);
    retype(child<QLineEdit>(&dialog, "lineEdit"), QStringLiteral("changed"));
    QVERIFY(clickChild(&dialog, "cancelButton"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(note.count(), 0);
    // The text typed before Cancel did not reach the global table, which still holds the comment
    // stored in initTestCase.
    QCOMPARE(g_elemCommentTable.first().rows.last().comment, QStringLiteral("speed"));
}

QTEST_MAIN(TestElemNoteEditDlg)
#include "tst_elemnoteeditdlg.moc"
