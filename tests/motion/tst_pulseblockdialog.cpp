// The graphic-drawing instruction dialog on a BLOCK cell of a real program: the graphic list,
// the line-state checks in their order, the operands stored on OK with their use counts moved,
// and Cancel. Worked with clicks and keys offscreen; a picture goes to artefacts/motion/.
#include "app/HostLinkWriter.h"
#include "app/MainWindow.h"
#include "ladder/GraphIOElemBase.h"
#include "editor/QPaintrArea.h"
#include "ladder/OperandUses.h"
#include "motion/CADGraphPlaneSYS.h"
#include "motion/ImportedGraphics.h"
#include "motion/ZelDlgOfPulseBlock.h"
#include "support/DialogDriver.h"
#include "support/EditorFixture.h"
#include "tools/ElemCommentTable.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using namespace ladder_test;

namespace {

QString rung(const QString& output)
{
    return QStringLiteral("LD:X000 - - - - - - - - ") + output;
}

int uses(qint32 kind, int number)
{
    const ElemCommentEntry* row = commentRowOf(g_elemCommentTable, kind, number);
    return row ? row->useCount : 0;
}

QComboBox* names(QDialog* d) { return child<QComboBox>(d, QStringLiteral("cmb_Name")); }
QLineEdit* state(QDialog* d) { return child<QLineEdit>(d, QStringLiteral("edit_state")); }

} // namespace

class tst_pulseblockdialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void noGraphics();
    void deletedGraphicIsNotChosen();
    void storesChoice();
    void refusedLineStates_data();
    void refusedLineStates();

private:
    // A main program with one BLOCK cell holding the operands text; the cell.
    GraphIOElemBase* blockCell(const QString& operands);
    void addGraphics(int count);
    // Runs the dialog on the cell through the prompt service with the driver; its result.
    int run(GraphIOElemBase* cell, const std::function<void(QDialog*)>& driver);

    RecordingHostLinkWriter m_host;
    EditorFixture m_fix;
};

void tst_pulseblockdialog::initTestCase()
{
    HostLinkWriter::install(&m_host);
    QString error;
    QVERIFY2(m_fix.setUp(&error), qPrintable(error));
}

void tst_pulseblockdialog::cleanupTestCase()
{
    HostLinkWriter::install(nullptr);
}

void tst_pulseblockdialog::cleanup()
{
    releaseImportedGraphics();
    m_fix.reset();
}

GraphIOElemBase* tst_pulseblockdialog::blockCell(const QString& operands)
{
    QString error;
    if (!m_fix.openProgram(PLCPRG_MAIN, rung("BLOCK:" + operands), QSize(1200, 600), &error)) {
        qWarning("%s", qPrintable(error));
        return nullptr;
    }
    const QVector<GraphIOElemBase*> cells = m_fix.main()->collectElemsByCode(10532);
    return cells.value(0);
}

void tst_pulseblockdialog::addGraphics(int count)
{
    for (int i = 0; i < count; ++i) {
        auto* g = new CADGraphPlaneSYS;
        g->reader.graphicNameFromPath(QStringLiteral("C:/cad/plate%1.dxf").arg(i));
        importedGraphics.append(g);
    }
}

int tst_pulseblockdialog::run(GraphIOElemBase* cell, const std::function<void(QDialog*)>& driver)
{
    ZelDlgOfPulseBlock dialog(cell, m_fix.canvas());
    m_fix.prompt.drivers.append(driver);
    return runDialog(&dialog);
}

// Without graphics the list is empty and OK always refuses; Cancel leaves the cell alone.
void tst_pulseblockdialog::noGraphics()
{
    GraphIOElemBase* cell = blockCell("K0,M5");
    QVERIFY(cell);
    const QVector<stGraphIOElemVar> before = cell->operands();
    const int result = run(cell, [&](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("图形绘制"));
        QCOMPARE(names(d)->count(), 0);
        QCOMPARE(state(d)->text(), QStringLiteral("M5"));
        QVERIFY(clickChild(d, "btn_OK"));
        QCOMPARE(m_fix.prompt.asked.size(), 1);
        QCOMPARE(m_fix.prompt.asked.first().title, QStringLiteral("警告"));
        QCOMPARE(m_fix.prompt.asked.first().text, QStringLiteral("图形选择错误"));
        QVERIFY(d->isVisible());
        QVERIFY(clickChild(d, "btn_Cancel"));
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(cell->operands().at(0).nAddr, before.at(0).nAddr);
    QCOMPARE(cell->operands().at(1).nAddr, before.at(1).nAddr);
}

// A BLOCK whose graphic was deleted (-1) opens with nothing chosen; OK is refused until a
// graphic is chosen.
void tst_pulseblockdialog::deletedGraphicIsNotChosen()
{
    addGraphics(2);
    GraphIOElemBase* cell = blockCell("K0,M1");
    QVERIFY(cell);
    QVector<stGraphIOElemVar> ops = cell->operands();
    ops[0].nAddr = -1;
    cell->setOperands(ops);
    const int result = run(cell, [&](QDialog* d) {
        QCOMPARE(names(d)->count(), 2);
        QCOMPARE(names(d)->currentIndex(), -1);
        QVERIFY(clickChild(d, "btn_OK"));
        QCOMPARE(m_fix.prompt.asked.size(), 1);
        QVERIFY(pickItem(names(d), 1));
        QVERIFY(clickChild(d, "btn_OK"));
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(cell->operands().at(0).nAddr, 1);
}

// The third graphic and line state M10: operand 0 becomes K2, operand 1 M10; M10 gains a use,
// the old M3 loses one, the K constant counts nothing.
void tst_pulseblockdialog::storesChoice()
{
    addGraphics(4);
    GraphIOElemBase* cell = blockCell("K0,M3");
    QVERIFY(cell);
    const int m3 = uses(REG_M, 3), m10 = uses(REG_M, 10);
    const int result = run(cell, [&](QDialog* d) {
        QCOMPARE(names(d)->itemText(3), QStringLiteral("plate3"));
        QCOMPARE(names(d)->currentIndex(), 0);
        QVERIFY(pickItem(names(d), 2));
        QTest::keyClick(names(d), Qt::Key_Tab); // to the line state, as the tab order goes
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(state(d)));
        retype(state(d), "m10");
        writePicture(d, QStringLiteral("motion"), QStringLiteral("pulse_block_dialog"));
        QVERIFY(clickChild(d, "btn_OK"));
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(m_fix.prompt.asked.isEmpty());
    const QVector<stGraphIOElemVar> ops = cell->operands();
    QCOMPARE(ops.at(0).eRegType, REG_K);
    QCOMPARE(ops.at(0).nAddr, 2);
    QCOMPARE(ops.at(1).eRegType, REG_M);
    QCOMPARE(ops.at(1).nAddr, 10);
    QCOMPARE(uses(REG_M, 10), m10 + 1);
    QCOMPARE(uses(REG_M, 3), qMax(0, m3 - 1));
}

void tst_pulseblockdialog::refusedLineStates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("parses");
    QTest::newRow("Y8: Y numbers are octal") << "Y8" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("D0") << "D0" << true;
    QTest::newRow("X0") << "X0" << true;
}

// A text that does not parse: the message names Y,M and the text is selected; one that parses
// to another kind: the allowed kinds from the check, the focus in the field. Nothing stored.
void tst_pulseblockdialog::refusedLineStates()
{
    QFETCH(QString, text);
    QFETCH(bool, parses);
    addGraphics(1);
    GraphIOElemBase* cell = blockCell("K0,Y001");
    QVERIFY(cell);
    const int result = run(cell, [&](QDialog* d) {
        retype(state(d), text);
        QVERIFY(clickChild(d, "btn_OK"));
        QCOMPARE(m_fix.prompt.asked.size(), 1);
        QCOMPARE(m_fix.prompt.asked.first().text,
                 QStringLiteral("线条状态： 处变量只能为如下类型：Y,M"));
        QVERIFY(d->isVisible());
        if (parses)
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(state(d)));
        else
            QCOMPARE(state(d)->selectedText(), text);
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(cell->operands().at(1).eRegType, REG_Y);
    QCOMPARE(cell->operands().at(1).nAddr, 1);
}

QTEST_MAIN(tst_pulseblockdialog)
#include "tst_pulseblockdialog.moc"
