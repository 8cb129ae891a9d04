// Function-box painting: the common frame for 0 to 6 lines, the PID, free-port, clock and
// interrupt frames at zoom 1 and 0.6, which boxes draw without operands, the program-control
// lines and the operand comments below a cell.

#include <QtTest>

#include "ladder/BitCells.h"
#include "ladder/BoxCells.h"
#include "ladder/PaintMetrics.h"

#include "tst_paint_fixture.h"
#include "support/PaintRecorder.h"

using namespace paint_test;

namespace {

QLineF pin(int dy) { return at(10, dy, 8, dy); }
QRectF outline(int right, int bottom)
{
    return QRectF(QRect(QPoint(X0 + 11, Y0 + 3), QPoint(X0 + right, Y0 + bottom)));
}

QStringList numberedLines(int n)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << QStringLiteral("L%1").arg(i);
    return lines;
}

// Lines other than the enable wire: the pin marks of a frame.
QVector<PaintOp> pinMarks(const RecordingDevice &dev)
{
    QVector<PaintOp> out;
    for (const PaintOp &op : dev.ofKind(PaintOp::Line))
        if (op.line.x1() == X0 + 10 && op.line.x2() == X0 + 8)
            out.append(op);
    return out;
}

} // namespace

Q_DECLARE_METATYPE(QVector<int>)

class tst_paint_boxes : public QObject
{
    Q_OBJECT

    PaintFixture m_fix;
    RecordingDevice m_dev;

    template <typename Cell>
    std::unique_ptr<Cell> make(int code)
    {
        return std::make_unique<Cell>(QString(), X0, Y0, m_fix.canvas.get(), code);
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void genericFrame_data();
    void genericFrame();
    void genericFrameOutputText();
    void genericFrameScalesWithZoom();
    void pidFrame();
    void freePortFrame();
    void clockAndInterruptFrames();
    void specialFramesAtZoom06();
    void boxesWithoutOperands();
    void boxDrawsDownLinkFirst();
    void programControlLines();
    void commentsBelowCell();
};

void tst_paint_boxes::initTestCase() { m_fix.setUp(&m_dev); }

void tst_paint_boxes::init()
{
    PaintFixture::resetModes();
    m_dev.clear();
}

void tst_paint_boxes::cleanup() { m_fix.clearLists(); }

void tst_paint_boxes::genericFrame_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QVector<int>>("pins");
    QTest::addColumn<QVector<QPointF>>("rows"); // positions of lines[0..], without the output
    const auto p = [](int dx, int dy) { return QPointF(X0 + dx, Y0 + dy); };
    QTest::newRow("0 lines") << 0 << QVector<int>{} << QVector<QPointF>{};
    QTest::newRow("1 line") << 1 << QVector<int>{} << QVector<QPointF>{};
    QTest::newRow("2 lines") << 2 << QVector<int>{48} << QVector<QPointF>{p(13, 53)};
    QTest::newRow("3 lines") << 3 << QVector<int>{48, 61}
                             << QVector<QPointF>{p(13, 53), p(13, 67)};
    QTest::newRow("4 lines") << 4 << QVector<int>{39, 52, 64}
                             << QVector<QPointF>{p(13, 44), p(13, 56), p(13, 68)};
    QTest::newRow("5 lines") << 5 << QVector<int>{39, 52, 64, 79}
                             << QVector<QPointF>{p(13, 44), p(13, 56), p(13, 68), p(81, 68)};
    QTest::newRow("6 lines") << 6 << QVector<int>{} << QVector<QPointF>{};
}

void tst_paint_boxes::genericFrame()
{
    QFETCH(int, n);
    QFETCH(QVector<int>, pins);
    QFETCH(QVector<QPointF>, rows);
    auto box = make<IntegerArithmeticInput>(10001);
    const QStringList lines = numberedLines(n);
    box->paintBox(QStringLiteral("not shown"), lines);

    const QVector<PaintOp> rects = m_dev.ofKind(PaintOp::Rect);
    QCOMPARE(rects.size(), 1);
    QCOMPARE(rects.first().rect, outline(119, 86));
    QCOMPARE(rects.first().pen.color(), QColor(Qt::black));
    QVERIFY(!rects.first().antialias);

    // The instruction name replaces the title handed in.
    const PaintOp title = m_dev.textOp(QStringLiteral("ADD"));
    QCOMPARE(title.pos, QPointF(X0 + 52, Y0 + 17));
    QCOMPARE(title.pen.color(), QColor(Qt::black));
    QCOMPARE(title.font.family(), g_qfontVariableFont.family());
    QVERIFY(!m_dev.texts().contains(QStringLiteral("not shown")));
    QCOMPARE(m_dev.lines().first(), at(0, 23, 10, 23));
    QCOMPARE(m_dev.textOp(QStringLiteral("EN")).pos, QPointF(X0 + 13, Y0 + 31));

    const QVector<PaintOp> marks = pinMarks(m_dev);
    QCOMPARE(marks.size(), pins.size());
    for (int i = 0; i < pins.size(); ++i) {
        QCOMPARE(marks[i].line, pin(pins[i]));
        QCOMPARE(marks[i].pen.color(), QColor(Qt::black));
    }
    for (int i = 0; i < rows.size(); ++i) {
        const PaintOp row = m_dev.textOp(lines[i]);
        QCOMPARE(row.pos, rows[i]);
        QCOMPARE(row.pen.color(), g_qclrElemVarClr);
    }
    // Texts: title, "EN", the rows and, with any line, the last line as the output text.
    QCOMPARE(m_dev.texts().size(), 2 + int(rows.size()) + (n > 0 ? 1 : 0));
    if (n > 0)
        QCOMPARE(m_dev.texts().last(), lines.last());
}

void tst_paint_boxes::genericFrameOutputText()
{
    // Centred in a box of 1.1 times its width at the lower right.
    const QString out = QStringLiteral("OUT:D0");
    auto box = make<MoveInput>(9901);
    box->paintBox(QString(), {QStringLiteral("S:D1"), out});
    const int tw = QFontMetrics(g_qfontVariableFont).horizontalAdvance(out);
    const int left = X0 + LadderPaint::roundHalfUp(qMax(0.13 * 102, 0.8 * (102 - tw)));
    const int width = LadderPaint::roundHalfUp(1.1 * tw);
    PaintOp op = m_dev.engine.ops.last();
    QCOMPARE(op.kind, PaintOp::Text);
    QCOMPARE(op.text, out);
    QCOMPARE(op.pen.color(), g_qclrElemVarClr);
    QCOMPARE(op.font.stretch(), int(QFont::Unstretched));
    QVERIFY2(qAbs(op.pos.x() + tw / 2.0 - (left + width / 2.0)) <= 1.0,
             qPrintable(QStringLiteral("x %1, box %2+%3").arg(op.pos.x()).arg(left).arg(width)));
    QVERIFY(op.pos.y() > Y0 + 72 && op.pos.y() <= Y0 + 72 + 18);

    // A text wider than the box keeps inside the outline, from the left margin 0.13 W on:
    // its label gives way and its operand is condensed or made smaller, never cut.
    m_dev.clear();
    const QString wide = QStringLiteral("OUT:D1000(D1001)=-2147483648 wide");
    box->paintBox(QString(), {QStringLiteral("S:D1"), wide});
    const QRectF outline = m_dev.ofKind(PaintOp::Rect).first().rect;
    op = m_dev.engine.ops.last();
    QCOMPARE(op.kind, PaintOp::Text);
    QCOMPARE(op.text, QStringLiteral("D1000(D1001)=-2147483648 wide"));
    QVERIFY(op.font.stretch() <= 80);
    QVERIFY(op.pos.x() >= X0 + 13);
    QVERIFY2(op.box.right() <= outline.right(),
             qPrintable(QStringLiteral("ends at %1, outline at %2").arg(op.box.right()).arg(outline.right())));
    // A box's text that fits stays as it is, in the box's own font.
    QCOMPARE(m_dev.textOp(QStringLiteral("S:D1")).font.stretch(), int(QFont::Unstretched));
}

void tst_paint_boxes::genericFrameScalesWithZoom()
{
    // At zoom 1.5 (H 135, W 153, Wb 187) rectangle, title, rows and output follow the metrics;
    // pin marks, EN line length and the insets do not.
    setZoomScale(1.5f);
    auto box = make<ShiftElem>(10251);
    box->paintBox(QString(), numberedLines(3));
    QCOMPARE(m_dev.ofKind(PaintOp::Rect).first().rect, outline(187 - 5, 135 - 4));
    QCOMPARE(m_dev.textOp(QStringLiteral("SHL")).pos, QPointF(X0 + 11 + 61, Y0 + 3 + 20));
    QCOMPARE(m_dev.lines().first(), at(0, 35, 10, 35));
    QCOMPARE(m_dev.textOp(QStringLiteral("EN")).pos, QPointF(X0 + 13, Y0 + 43));
    const int yb = 76; // round(0.56 * 135)
    QCOMPARE(pinMarks(m_dev).first().line, pin(yb - 2));
    QCOMPARE(m_dev.textOp(QStringLiteral("L0")).pos, QPointF(X0 + 13, Y0 + yb + 3));
    QCOMPARE(m_dev.textOp(QStringLiteral("L1")).pos, QPointF(X0 + 13, Y0 + yb + 3 + 22));
}

void tst_paint_boxes::pidFrame()
{
    auto pid = make<PIDElem>(10450);
    pid->paintBox(QString(), numberedLines(6));
    QCOMPARE(m_dev.ofKind(PaintOp::Rect).first().rect, outline(119, 86));
    QCOMPARE(m_dev.textOp(QStringLiteral("PID")).pos, QPointF(X0 + 51, Y0 + 15));
    QCOMPARE(m_dev.textOp(QStringLiteral("EN")).pos, QPointF(X0 + 13, Y0 + 28));
    QCOMPARE(m_dev.lines().first(), at(0, 23, 10, 23));
    const QVector<PaintOp> marks = pinMarks(m_dev);
    QCOMPARE(marks.size(), 2);
    QCOMPARE(marks[0].line, pin(39));
    QCOMPARE(marks[1].line, pin(55));
    const QPointF expected[6] = {{113, 244}, {113, 256}, {113, 268}, {113, 280}, {172, 244}, {172, 256}};
    for (int i = 0; i < 6; ++i) {
        const PaintOp op = m_dev.textOp(QStringLiteral("L%1").arg(i));
        QCOMPARE(op.pos, expected[i]);
        QCOMPARE(op.pen.color(), g_qclrElemVarClr);
        QCOMPARE(op.font.family(), g_qfontVariableFont.family());
    }

    // Five lines: no sixth; fewer than five: the head only.
    m_dev.clear();
    pid->paintBox(QString(), numberedLines(5));
    QCOMPARE(m_dev.texts().size(), 2 + 5);
    m_dev.clear();
    pid->paintBox(QString(), numberedLines(4));
    QCOMPARE(m_dev.texts(), (QStringList{QStringLiteral("PID"), QStringLiteral("EN")}));
    QVERIFY(pinMarks(m_dev).isEmpty());
}

void tst_paint_boxes::freePortFrame()
{
    auto port = make<FREEDOMElem>(10651);
    port->paintBox(QString(), numberedLines(3));
    const QVector<PaintOp> marks = pinMarks(m_dev);
    QCOMPARE(marks.size(), 3);
    QCOMPARE(marks[0].line, pin(41));
    QCOMPARE(marks[1].line, pin(56));
    QCOMPARE(marks[2].line, pin(68));
    QCOMPARE(m_dev.textOp(QStringLiteral("L0")).pos, QPointF(X0 + 13, Y0 + 46));
    QCOMPARE(m_dev.textOp(QStringLiteral("L1")).pos, QPointF(X0 + 13, Y0 + 61));
    QCOMPARE(m_dev.textOp(QStringLiteral("L2")).pos, QPointF(X0 + 13, Y0 + 76));
    QCOMPARE(m_dev.textOp(QStringLiteral("SEND")).pos, QPointF(X0 + 51, Y0 + 15));
    // No font of its own: the canvas's.
    QCOMPARE(m_dev.textOp(QStringLiteral("L0")).font.family(), m_fix.canvas->font().family());

    for (int n : {2, 4}) {
        m_dev.clear();
        port->paintBox(QString(), numberedLines(n));
        QVERIFY(pinMarks(m_dev).isEmpty());
        QCOMPARE(m_dev.texts().size(), 2);
    }
}

void tst_paint_boxes::clockAndInterruptFrames()
{
    auto clock = make<RTCElem>(10351);
    clock->paintBox(QString(), numberedLines(2));
    QCOMPARE(pinMarks(m_dev).size(), 1);
    QCOMPARE(pinMarks(m_dev).first().line, pin(48));
    QCOMPARE(m_dev.textOp(QStringLiteral("L0")).pos, QPointF(X0 + 13, Y0 + 53));
    QVERIFY(!m_dev.texts().contains(QStringLiteral("L1")));
    QCOMPARE(m_dev.texts().first(), QStringLiteral("TRD"));

    // Unnamed clock code: empty title, rest drawn.
    m_dev.clear();
    auto unnamed = make<RTCElem>(10353);
    unnamed->paintBox(QString(), numberedLines(1));
    QCOMPARE(m_dev.texts(), (QStringList{QStringLiteral("EN"), QStringLiteral("L0")}));

    // DTCH, one line: at the first-line place with one black pin mark.
    m_dev.clear();
    auto intr = make<InterruptElem>(10302);
    intr->paintBox(QString(), {QStringLiteral("EVNT:K1")});
    QVector<PaintOp> marks = pinMarks(m_dev);
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks[0].line, pin(48));
    QCOMPARE(marks[0].pen.color(), QColor(Qt::black));
    QCOMPARE(m_dev.textOp(QStringLiteral("EVNT:K1")).pos, QPointF(X0 + 13, Y0 + 53));

    // ATCH: "INT:" at b + 3, "EVNT:" at b + 19; the second pin mark in the line colour.
    m_dev.clear();
    intr->paintBox(QString(), {QStringLiteral("INT:????"), QStringLiteral("X"), QStringLiteral("EVNT:K1")});
    marks = pinMarks(m_dev);
    QCOMPARE(marks.size(), 2);
    QCOMPARE(marks[0].line, pin(64));
    QCOMPARE(marks[0].pen.color(), QColor(Qt::black));
    QCOMPARE(marks[1].line, pin(48));
    QCOMPARE(marks[1].pen.color(), g_qclrElemVarClr);
    QCOMPARE(m_dev.textOp(QStringLiteral("EVNT:K1")).pos, QPointF(X0 + 13, Y0 + 69));
    QCOMPARE(m_dev.textOp(QStringLiteral("INT:????")).pos, QPointF(X0 + 13, Y0 + 53));
    QVERIFY(!m_dev.texts().contains(QStringLiteral("X"))); // lines between are not drawn
}

void tst_paint_boxes::specialFramesAtZoom06()
{
    setZoomScale(0.6f);
    QCOMPARE(int(g_elemHeight), 54);
    QCOMPARE(int(g_elemWidth), 61);
    QCOMPARE(int(g_wideCellWidth), 74);
    // The fixed places would put the free-port lines on y + 30, 45 and 60, the last below the
    // outline: the frame takes the common frame's font (no taller than round(0.16 * 54) = 9
    // pixels) and its offsets follow the zoom, from b = y + round(24.84) = 25.
    auto port = make<FREEDOMElem>(10652);
    port->paintBox(QString(), numberedLines(3));
    QCOMPARE(m_dev.ofKind(PaintOp::Rect).first().rect, outline(69, 50));
    QCOMPARE(m_dev.lines().first(), at(0, 14, 10, 14));                      // round(0.26 * 54)
    QCOMPARE(m_dev.textOp(QStringLiteral("EN")).pos, QPointF(X0 + 13, Y0 + 17)); // round(17.04)
    const PaintOp title = m_dev.textOp(QStringLiteral("REV"));
    QCOMPARE(title.pos.x(), qreal(X0 + 31)); // round(51 * 61 / 102)
    QVERIFY(title.pos.y() + QFontMetrics(title.font).tightBoundingRect(title.text).top() >= Y0 + 4);
    const QVector<PaintOp> marks = pinMarks(m_dev);
    QCOMPARE(marks.size(), 3);
    QCOMPARE(marks[0].line, pin(25));
    QCOMPARE(marks[1].line, pin(34));
    QCOMPARE(marks[2].line, pin(41));
    const int lines[3] = {28, 37, 46};
    for (int i = 0; i < 3; ++i) {
        const PaintOp op = m_dev.textOp(QStringLiteral("L%1").arg(i));
        QCOMPARE(op.pos, QPointF(X0 + 13, Y0 + lines[i]));
        QVERIFY(QFontInfo(op.font).pixelSize() <= 9);
        QVERIFY(op.pos.y() + QFontMetrics(op.font).descent() <= Y0 + 50);
    }

    m_dev.clear();
    auto pid = make<PIDElem>(10450);
    pid->paintBox(QString(), numberedLines(6));
    // b = y + round(24.84) = 25; r = round(7.02) = 7; right column x + 13 + round(35.38).
    QCOMPARE(m_dev.textOp(QStringLiteral("L0")).pos, QPointF(X0 + 13, Y0 + 28));
    QCOMPARE(m_dev.textOp(QStringLiteral("L3")).pos, QPointF(X0 + 13, Y0 + 49));
    QCOMPARE(m_dev.textOp(QStringLiteral("L5")).pos, QPointF(X0 + 48, Y0 + 35));
    // The title whole inside the outline: at its fixed place where the 17 pixels it leaves
    // take it, else where the zoom puts it.
    const PaintOp pidTitle = m_dev.textOp(QStringLiteral("PID"));
    QVERIFY(pidTitle.pos.x() == X0 + 51 || pidTitle.pos.x() == X0 + 31);
    QVERIFY(pidTitle.box.right() <= X0 + 68);

    m_dev.clear();
    auto clock = make<RTCElem>(10352);
    clock->paintBox(QString(), numberedLines(1));
    QCOMPARE(m_dev.textOp(QStringLiteral("L0")).pos, QPointF(X0 + 13, Y0 + 32)); // round(30.24) + round(1.8)

    // At zoom 0.9 the fixed places hold every text of the free-port frame in the canvas's font.
    m_dev.clear();
    setZoomScale(0.9f);
    port->paintBox(QString(), numberedLines(3));
    QCOMPARE(m_dev.textOp(QStringLiteral("REV")).pos, QPointF(X0 + 51, Y0 + 15));
    QCOMPARE(m_dev.textOp(QStringLiteral("L2")).pos, QPointF(X0 + 13, Y0 + 37 + 35)); // round(37.26)
    const QFont kept = m_dev.textOp(QStringLiteral("L2")).font;
    QCOMPARE(kept.family(), m_fix.canvas->font().family());
    QCOMPARE(QFontInfo(kept).pixelSize(), QFontInfo(m_fix.canvas->font()).pixelSize());
}

void tst_paint_boxes::boxesWithoutOperands()
{
    // Boxes that need operands draw nothing at all without them, not even the down link.
    HLineElem below(QString(), X0, Y0 + 90, m_fix.canvas.get());
    std::unique_ptr<GraphIOElemBase> needy[] = {make<TransformElem>(9801),
                                               make<LogicOperationInput>(9853),
                                               make<MoveInput>(9901), make<FloatingPointInput>(9951),
                                               make<IntegerArithmeticInput>(10001),
                                               make<TimerElem>(10051), make<CounterElem>(10101)};
    for (auto &box : needy) {
        m_dev.clear();
        box->elemVars.clear();
        box->downElem = &below;
        box->paint();
        QVERIFY2(m_dev.engine.ops.isEmpty(), qPrintable(box->title));
    }

    // A shift box draws its frame whatever its operands.
    m_dev.clear();
    auto shift = make<ShiftElem>(10251);
    shift->elemVars.clear();
    shift->paint();
    QCOMPARE(m_dev.texts(), (QStringList{QStringLiteral("SHL"), QStringLiteral("EN")}));
    QCOMPARE(m_dev.ofKind(PaintOp::Rect).size(), 1);

    // Unnamed pulse code: empty title, the box is still drawn.
    m_dev.clear();
    auto pulse = make<PULOUT>(10529);
    pulse->paint();
    QCOMPARE(m_dev.texts(), QStringList{QStringLiteral("EN")});
    QCOMPARE(m_dev.ofKind(PaintOp::Rect).size(), 1);
}

void tst_paint_boxes::boxDrawsDownLinkFirst()
{
    HLineElem below(QString(), X0, Y0 + 90, m_fix.canvas.get());
    auto box = make<IntegerArithmeticInput>(10001);
    box->setOperands({reg(REG_D, 0), reg(REG_D, 1), reg(REG_D, 2)});
    box->downElem = &below;
    box->paint();
    const PaintOp first = m_dev.engine.ops.first();
    QCOMPARE(first.kind, PaintOp::Line);
    QCOMPARE(first.line, at(0, 23, 0, 113));
    QVERIFY(!first.antialias);
    // ADD: "IN1:" and "IN2:" rows, "OUT:" as the output text.
    QCOMPARE(m_dev.texts().mid(2), (QStringList{QStringLiteral("IN1:D0"), QStringLiteral("IN2:D1"),
                                                QStringLiteral("OUT:D2")}));
}

void tst_paint_boxes::programControlLines()
{
    m_fix.addProgramWindow(QStringLiteral("SBR_2(SBR2)"), 1, 2);
    m_fix.addProgramWindow(QStringLiteral("INTR_2(INTR2)"), 2, 2);
    FunctionBlockRecord block;
    block.name = QStringLiteral("pump");
    g_functionBlocks = {block};

    struct Case { int code; QVector<stGraphIOElemVar> ops; QStringList lines; };
    const QVector<Case> cases{
        {10201, {reg(REG_K, 5)}, {QStringLiteral("CNT:K5")}},
        {10202, {}, {}},
        {10203, {reg(REG_K, 3)}, {QStringLiteral("LBL:K3")}},
        {10204, {reg(REG_K, 3)}, {QStringLiteral("L:K3")}},
        {10205, {reg(REG_K, 2)}, {QStringLiteral("SBR_2")}}, // first accepted window wins
        {10205, {reg(REG_K, 7)}, {QStringLiteral("????")}},
        {10205, {}, {QStringLiteral("????")}},
        {10206, {reg(REG_K, 0), reg(REG_D, 0), reg(REG_D, 1)},
         {QStringLiteral("CALL:"), QStringLiteral("IN1:D0"), QStringLiteral("IN2:D1")}},
        {10206, {reg(REG_K, 1), reg(REG_D, 0)}, {QStringLiteral("CALL:pump"), QStringLiteral("IN1:D0")}},
        {10206, {reg(REG_K, 2)}, {QStringLiteral("CALL:????")}}, // past the end of the list
        {10207, {reg(REG_K, 1), reg(REG_K, 2), reg(REG_K, 3)},
         {QStringLiteral("ID:K1"), QStringLiteral("N:K2"), QStringLiteral("TIME:K3")}},
        {10208, {reg(REG_S, 10)}, {QStringLiteral("L:S10")}},
        {10209, {}, {}},
        {10210, {reg(REG_S, 20)}, {QStringLiteral("S:S20")}},
    };
    for (const Case &c : cases) {
        m_dev.clear();
        auto box = make<PrgCtrlElem>(c.code);
        box->elemVars = c.ops;
        box->paint();
        const QStringList texts = m_dev.texts();
        QVERIFY(texts.size() >= 2);
        QCOMPARE(texts.at(1), QStringLiteral("EN"));
        QCOMPARE(texts.mid(2), c.lines);
    }
}

void tst_paint_boxes::commentsBelowCell()
{
    g_displayMode = DISPLAY_COMMENT;
    g_cellHeight = g_commentRowHeight;
    ElemCommentGroup d;
    d.kind = REG_D;
    ElemCommentEntry row;
    row.address = 101;
    row.comment = QStringLiteral("温度");
    d.rows << row;
    ElemCommentGroup k; // constants never take a comment
    k.kind = REG_K;
    ElemCommentEntry kr;
    kr.address = 5;
    kr.comment = QStringLiteral("never");
    k.rows << kr;
    g_elemCommentTable = {k, d};

    auto box = make<MoveInput>(9901);
    box->setOperands({reg(REG_K, 5), reg(REG_D, 101)});
    box->paint();
    // The box is drawn as in normal display, then one comment line at the first line place.
    QCOMPARE(m_dev.ofKind(PaintOp::Rect).first().rect, outline(119, 86));
    // Text runs split where the font falls back for the Chinese characters.
    const QStringList texts = m_dev.texts();
    const int start = int(texts.indexOf(QStringLiteral("D101: ")));
    QVERIFY(start >= 0);
    QCOMPARE(texts.mid(start).join(QString()), QStringLiteral("D101: 温度"));
    const PaintOp comment = m_dev.textOp(QStringLiteral("D101: "));
    QCOMPARE(comment.kind, PaintOp::Text);
    QCOMPARE(comment.pen.color(), g_qclrElemCommentClr);
    QCOMPARE(comment.font.family(), g_qfontCommentFont.family());
    QCOMPARE(comment.pos.x(), qreal(X0 + 2));
    const int lineHeight = 2 * QFontMetrics(g_qfontCommentFont).height();
    QVERIFY(comment.pos.y() > Y0 + 102 && comment.pos.y() < Y0 + 102 + lineHeight);
    QVERIFY(!m_dev.texts().join(QString()).contains(QStringLiteral("never")));

    // One line per operand that has a comment row, each one line height below the last.
    for (const auto &[address, text] : {std::pair<int, const char *>{102, "pressure"},
                                        std::pair<int, const char *>{103, "flow"}}) {
        ElemCommentEntry more;
        more.address = quint16(address);
        more.comment = QString::fromLatin1(text);
        g_elemCommentTable[1].rows << more;
    }
    m_dev.clear();
    auto add = make<IntegerArithmeticInput>(10001);
    add->setOperands({reg(REG_D, 102), reg(REG_D, 5), reg(REG_D, 103)});
    add->paint();
    const PaintOp first = m_dev.textOp(QStringLiteral("D102: pressure"));
    const PaintOp next = m_dev.textOp(QStringLiteral("D103: flow"));
    QCOMPARE(first.kind, PaintOp::Text);
    QCOMPARE(next.kind, PaintOp::Text);
    QCOMPARE(next.pos.y() - first.pos.y(), qreal(lineHeight));
    QVERIFY(!m_dev.texts().join(QString()).contains(QStringLiteral("D5:")));

    // A compare contact keeps its figure in comment display; the comment comes below it.
    m_dev.clear();
    auto compare = std::make_unique<CompareElem>(QString(), X0, Y0, m_fix.canvas.get(), 201, 0);
    compare->setOperands({reg(REG_D, 101), reg(REG_K, 5)});
    compare->paint();
    const QVector<QLineF> commentFigure = m_dev.lines();
    QVERIFY(m_dev.textOp(QStringLiteral("D101: ")).kind == PaintOp::Text);
    m_dev.clear();
    g_displayMode = DISPLAY_NORMAL;
    g_cellHeight = g_rowHeight;
    compare->paint();
    QCOMPARE(m_dev.lines(), commentFigure);

    // Normal display: no comment.
    m_dev.clear();
    box->paint();
    QCOMPARE(m_dev.textOp(QStringLiteral("D101: ")).kind, PaintOp::Other);
}

QTEST_MAIN(tst_paint_boxes)
#include "tst_paint_boxes.moc"
