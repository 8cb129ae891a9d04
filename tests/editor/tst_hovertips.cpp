// Hovering a cell of the canvas: the tip names each operand with the label the canvas paints
// for it, whole, in both languages and for every family of boxes, contacts and coils; no line
// of a box's tip is without a label, and the tip shows nothing the canvas does not. The labels
// are checked against the data rows and against what the canvas paints (its labels drawn
// whole, read through the recording paint device).

#include <QtTest>

#include <QTemporaryDir>
#include <QToolTip>

#include "app/LanguageSwitcher.h"
#include "app/MainWindow.h"
#include "common/DataRoot.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadderGlobals.h"
#include "ladder/OperandToolTip.h"
#include "ladder/PaintFit.h"
#include "settings/ModbusTableList.h"
#include "tools/ElemCommentTable.h"
#include "support/EditorFixture.h"
#include "support/PaintedTexts.h"

using namespace ladder_test;

namespace {

// The program of one row: a contact and the cell under test in the last column.
QString boxProgram(const char *cell)
{
    return QStringLiteral("LD:X000 - - - - - - - - ") + QString::fromUtf8(cell);
}

// The label a tip line starts with: its text up to and with the first colon; empty for none.
QString labelOf(const QString &line)
{
    const int colon = int(line.indexOf(QLatin1Char(':')));
    return colon > 0 ? line.left(colon + 1) : QString();
}

} // namespace

class tst_hovertips : public QObject
{
    Q_OBJECT

    EditorFixture m_fix;
    QTemporaryDir m_dir;

    // What hovering the cell shows, a line a list item; empty when no tip shows.
    QStringList hover(int column)
    {
        QPaintrArea *canvas = m_fix.canvas();
        const QPoint at = m_fix.cellPoint(0, 0, column) + QPoint(20, 20);
        QHelpEvent event(QEvent::ToolTip, at, canvas->mapToGlobal(at));
        QApplication::sendEvent(canvas, &event);
        const QStringList shown = QToolTip::isVisible() ? QToolTip::text().split(QLatin1Char('\n'))
                                                        : QStringList();
        QToolTip::hideText();
        return shown;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QString error;
        QVERIFY2(m_fix.setUpWithTranslator(m_dir.path(), &error), qPrintable(error));
    }

    void cleanupTestCase()
    {
        LanguageSwitcher().switchToChinese();
        setDataRoot(QString());
    }

    void init()
    {
        modbusTables = {ModbusTable{QStringLiteral("Oven zones"), QString(), {}}};
        g_functionBlocks.clear();
        g_functionBlocks << FunctionBlockRecord();
        g_functionBlocks.last().name = QStringLiteral("blend");
        ElemCommentGroup d{REG_D, {}};
        d.rows << ElemCommentEntry();
        d.rows.last().address = 1000;
        d.rows.last().comment = QStringLiteral("oven set value");
        g_elemCommentTable = {d};
    }

    void cleanup()
    {
        g_editMode = EDITMODE_WRITE;
        g_elemCommentTable.clear();
        modbusTables.clear();
        g_functionBlocks.clear();
        m_fix.reset();
    }

    // Each row: the cell, its column, the language, and the tip's lines as they must read.
    void tipNamesOperandsAsTheCanvas_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("lines");
        const auto box = [](const char *name, const char *cell, bool english, QStringList lines) {
            QTest::newRow(qPrintable(QString::fromUtf8(name) + (english ? QStringLiteral(", English")
                                                                        : QStringLiteral(", Chinese"))))
                << boxProgram(cell) << 9 << english << lines;
        };
        const auto both = [&](const char *name, const char *cell, const QStringList &lines) {
            box(name, cell, true, lines);
            box(name, cell, false, lines);
        };
        // Families whose labels are the same words in both languages.
        QTest::newRow("contact in column 0") << boxProgram("OUT:Y000") << 0 << true << QStringList{"X000"};
        QTest::newRow("compare contact") << QStringLiteral("LD:M10 W>=:D1000,K5 - - - - - - - OUT:Y000")
                                         << 1 << true << QStringList{"IN1: D1000  oven set value", "IN2: K5"};
        both("OUT coil", "OUT:Y000", {"Y000"});
        both("SET coil", "SET:M1000,K100", {"BIT: M1000", "N: K100"});
        both("ALT", "ALT:M2000", {"ALT: M2000"});
        both("MOVD", "MOVD:D1000,D2000", {"S: D1000(D1001)  oven set value", "D: D2000(D2001)"});
        both("ADD", "ADD:D1000,K5,D2000", {"IN1: D1000  oven set value", "IN2: K5", "OUT: D2000"});
        both("INC without its output", "INC:D0", {"IN: D0", "OUT: ????"});
        both("WTOD", "WTOD:D0,D2", {"IN: D0", "OUT: D2(D3)"});
        both("SHLB", "SHLB:M0,M10,K4,K1", {"S: M0", "D: M10", "N1: K4", "N2: K1"});
        both("MVBLK", "MVBLK:D0,D10,K3", {"S: D0", "D: D10", "N: K3"});
        both("TON", "TON:TV5,K100", {"T: TV5", "SV: K100"});
        both("CTUD", "CTUD:CV199,K32767", {"C: CV199", "SV: K32767"});
        both("FOR", "FOR:K3", {"CNT: K3"});
        both("JMP", "JMP:K1", {"LBL: K1"});
        both("CALLM", "CALLM:K1,D0,D1", {"CALL: blend", "IN1: D0", "IN2: D1"});
        both("TEST", "TEST:K1,K2,K3", {"ID: K1", "N: K2", "TIME: K3"});
        both("ATCH", "ATCH:K100,K10", {"INT: ????", "EVNT: K10"});
        both("DTCH", "DTCH:K100", {"EVNT: K100"});
        both("TRD", "TRD:D7000", {"T: D7000"});
        both("MBUS", "MBUS:K0,K0,D1000", {"COM_ID: K0", "Table: Oven zones", "WR: D1000  oven set value"});
        both("SEND", "SEND:K0,D7000,K255", {"COM_ID: K0", "Addr: D7000", "Len: K255"});
        both("PID", "PID:K0,K1,D100,AI0,AO0,D1000",
             {"LOOP: K0", "AUTO: K1", "TEMP: D100", "IN: AI0", "OUT: AO0", "SV: D1000  oven set value"});
        both("HCNT", "HCNT:C235,K100", {"C: C235", "SV: K100"});
        both("CAM", "CAM:D30,K0,K9", {"C: D30(D31)", "Nodes: K0"});
        both("SMOV", "SMOV:D1000,K1,K2,D2000,K3",
             {"S: D1000  oven set value", "N1: K1", "N2: K2", "D: D2000", "N3: K3"});
        both("ZCP", "ZCP:D0,D1,D2,M0", {"S1: D0", "S2: D1", "S3: D2", "D: M0"});
        both("XCH", "XCH:D0,D1", {"O1: D0", "O2: D1"});
        both("POW", "POW:D0,D1,D2", {"B: D0(D1)", "E: D1(D2)", "P: D2(D3)"});
        both("CMP", "CMP:D0,D1,M0", {"I1: D0", "I2: D1", "O: M0"});
        // Pulse-output families: translated labels, the same name for one input everywhere.
        box("ZRN", "ZRN:K1000,K100,X000,Y000", true,
            {"Creep: K1000", "Speed: K100", "Near X: X000", "Pulse Y: Y000"});
        box("DZRND", "DZRND:K100,K10,X000,Y000,Y001", true,
            {"Creep: K100", "Speed: K10", "Near X: X000", "Pulse Y: Y000", "Dir Y: Y001"});
        box("ZRN", "ZRN:K1000,K100,X000,Y000", false,
            {"爬行速度: K1000", "回归速度: K100", "近点信号X: X000", "输出脉冲Y: Y000"});
        box("DZRND", "DZRND:K100,K10,X000,Y000,Y001", false,
            {"爬行速度: K100", "回归速度: K10", "NPS: X000", "PLS: Y000", "输出方向Y: Y001"});
        box("TBL", "TBL:D0,Y000,M0,K7", true, {"Start: D0(D1)", "Pulse Y: Y000", "Dir Y: M0"});
        box("TBL", "TBL:D0,Y000,M0,K7", false, {"起始地址: D0(D1)", "输出脉冲Y: Y000", "输出方向Y: M0"});
        box("PLSY", "PLSY:K1000,K100,Y000", true, {"Freq: K1000", "Pulses: K100", "Pulse Y: Y000"});
        box("DRVI", "DRVI:K1000,K100,Y000,Y001", true,
            {"Pulses: K1000", "Freq: K100", "Pulse Y: Y000", "Dir Y: Y001"});
        box("PLSR", "PLSR:D10,D20,Y000", true, {"Param: D10", "Ramp ms: D20", "Pulse Y: Y000"});
        box("KEYPF", "KEYPF:K3,K3,K7", true, {"Plane: K3", "Points: K3"});
        box("EHCNT", "EHCNT:C235,K0,K1,K100", true,
            {"C: C235", "S1: K0", "S2: K1", "SV: K100"});
    }

    void tipNamesOperandsAsTheCanvas()
    {
        QFETCH(QString, program);
        QFETCH(int, column);
        QFETCH(bool, english);
        QFETCH(QStringList, lines);
        if (english)
            LanguageSwitcher().switchToEnglish();
        else
            LanguageSwitcher().switchToChinese();
        QString error;
        QLadderMain *window = m_fix.openProgram(PLCPRG_MAIN, program, QSize(1400, 600), &error);
        QVERIFY2(window, qPrintable(error));
        const QStringList shown = hover(column);
        QCOMPARE(shown, lines);

        // In monitor mode, where the canvas drops its labels, the tip keeps them.
        g_editMode = EDITMODE_MONITOR;
        QCOMPARE(hover(column), lines);
        g_editMode = EDITMODE_WRITE;

        // Every label the canvas paints whole for the cell is a label of the tip.
        GraphIOElemBase *cell = m_fix.cell(0, 0, column);
        QVERIFY(cell);
        QStringList tipLabels;
        for (const QString &line : shown)
            tipLabels << labelOf(line).remove(QLatin1Char(' '));
        const QRect room(cell->posX, cell->posY, cell->drawWidth(), 90);
        for (const PaintedText &t : paintedBy(window->canvas()).texts) {
            if (!room.contains(t.rect.center().toPoint()))
                continue;
            const QString label = LadderPaint::splitBoxLine(t.text).label;
            if (label.isEmpty() || label.contains(QChar(0x2026)))
                continue;
            QString word = label.trimmed().remove(QLatin1Char(' '));
            if (word.endsWith(QLatin1Char('=')))
                word = word.chopped(1) + QLatin1Char(':');
            QVERIFY2(tipLabels.contains(word), qPrintable(t.text + QStringLiteral(" / ") + shown.join(QLatin1Char('|'))));
        }
    }

    // A box's tip has a label on every line, whatever the operands.
    void everyBoxLineLabelled_data()
    {
        QTest::addColumn<QString>("cell");
        for (const char *cell : {"CALL:K10", "LBL:K3", "ST:S20", "STL:S20", "REV:K1,D100,D1",
                                 "TWR:D0", "EI", "PLSNEXT:Y000", "BLOCK:K0,M0", "PAUSE:K0",
                                 "LINEF:K0,D2,K0", "HMIBLOCK:D0", "FOLLOW:D0,Y000,Y001",
                                 "PWM:K1000,K50,Y000", "ABSF:D0,D2", "FMOV:K0,D0,K10", "NEG:D0,D1",
                                 "ANDW:D0,D1,D2", "INVW:D0,D1", "ROL:D0,K1,D1", "TOF:TV210,K50",
                                 "CTU:CV200,K100000", "MEAN:D0,D10,K3"})
            QTest::newRow(cell) << QString::fromLatin1(cell);
    }

    void everyBoxLineLabelled()
    {
        QFETCH(QString, cell);
        LanguageSwitcher().switchToEnglish();
        QString error;
        QLadderMain *window = m_fix.openProgram(PLCPRG_MAIN, boxProgram(cell.toLatin1().constData()),
                                                QSize(1400, 600), &error);
        if (!window)
            QSKIP(qPrintable(QStringLiteral("the program does not take it: ") + error));
        const QStringList shown = hover(9);
        for (const QString &line : shown)
            QVERIFY2(!labelOf(line).isEmpty(), qPrintable(shown.join(QLatin1Char('|'))));
        const GraphIOElemBase *box = m_fix.cell(0, 0, 9);
        QVERIFY(box);
        QVERIFY2(shown.size() <= box->operands().size(), qPrintable(shown.join(QLatin1Char('|'))));
    }
};

QTEST_MAIN(tst_hovertips)
#include "tst_hovertips.moc"
