// Painting of wires, empty cells, contacts, coils and compare contacts, recorded primitive by
// primitive at zoom 1 in normal and comment display, in edit and monitor mode.

#include <QtTest>

#include <limits>

#include "ladder/BitCells.h"
#include "ladder/PaintMetrics.h"

#include "tst_paint_fixture.h"
#include "support/PaintRecorder.h"

using namespace paint_test;

namespace {

// Returns a copy of v whose vecValue, the bytes read in monitor mode, is replaced by bytes. The
// caller's operand is left unchanged because v is taken by value.
stGraphIOElemVar withValue(stGraphIOElemVar v, QVector<quint8> bytes)
{
    v.vecValue = bytes;
    return v;
}

// Builds a 4-wide K constant that carries the float's four bytes in nAddr and is flagged bFloat.
// The bytes are copied, not converted, so 1.5f is not stored as the integer 1. The compare tests
// rely on this to tell float comparison from integer comparison.
stGraphIOElemVar floatConstant(float value)
{
    stGraphIOElemVar k = reg(REG_K, 0, 4);
    memcpy(&k.nAddr, &value, 4);
    k.bFloat = true;
    return k;
}

// Inclusive corners, as the figures give their fills.
QRectF corners(int x1, int y1, int x2, int y2)
{
    // QRect built from two corner points includes both corners. So corners(33, 18, 60, 36) is
    // QRectF(133, 218, 28, 19), since 160 − 133 + 1 = 28 and 236 − 218 + 1 = 19.
    return QRectF(QRect(QPoint(X0 + x1, Y0 + y1), QPoint(X0 + x2, Y0 + y2)));
}

// Advance of 'a' in the variable font. The expected text positions are computed from it because
// the cells centre their operand text on this width.
int charA() { return QFontMetrics(g_qfontVariableFont).horizontalAdvance(QLatin1Char('a')); }

// Keeps the rectangles drawn with a solid brush, which is how the monitor fill shows up. Other
// recorded rectangles are left out, so a count of 0 means no fill was drawn.
QVector<PaintOp> fills(const RecordingDevice &dev)
{
    QVector<PaintOp> out;
    for (const PaintOp &op : dev.engine.ops)
        if (op.kind == PaintOp::Rect && op.brush.style() == Qt::SolidPattern)
            out.append(op);
    return out;
}

} // namespace

// Each slot paints one cell at (X0, Y0) into m_dev. It then compares the recorded primitives with
// offsets taken through at() and corners().
class tst_paint_cells : public QObject
{
    Q_OBJECT

    PaintFixture m_fix;
    // Receives every painter opened on the fixture's canvas, because initTestCase hands it to
    // setUp. init empties it before each slot.
    RecordingDevice m_dev;

    // Constructs Cell at (X0, Y0) on the shared canvas with an empty first string, followed by the
    // given arguments. For example, make<BitLogical>(51) passes the code, and
    // make<CompareElem>(202, 3) passes a code and a mode.
    template <typename Cell, typename... Args>
    std::unique_ptr<Cell> make(Args... args)
    {
        return std::make_unique<Cell>(QString(), X0, Y0, m_fix.canvas.get(), args...);
    }

private slots:
    void initTestCase();
    void init();

    void wireAndEmptyCell();
    void contactFigures_data();
    void contactFigures();
    void contactOperandLineAndDownLink();
    void missingOperandIsRed();
    void contactMonitorFill_data();
    void contactMonitorFill();
    void coilFigures_data();
    void coilFigures();
    void coilLettersLinesAndFill();
    void alternatingCoilIsABox();
    void compareFigure();
    void compareMonitorFill_data();
    void compareMonitorFill();
    void compareWithoutOperandsDrawsNothing();
    void downLinkFollowsRowHeight();
    void contactFollowsZoom();
    void roundingOfHalves_data();
    void roundingOfHalves();
};

// The redirection is installed once for the suite; m_dev outlives every slot because it is a
// member.
void tst_paint_cells::initTestCase() { m_fix.setUp(&m_dev); }

// Global modes are reset before each slot, so a slot that switches to monitor, comment display or
// another zoom cannot affect the next one. The recorded ops are cleared as well.
void tst_paint_cells::init()
{
    PaintFixture::resetModes();
    m_dev.clear();
}

void tst_paint_cells::wireAndEmptyCell()
{
    HLineElem wire(QString(), X0, Y0, m_fix.canvas.get());
    wire.paint();
    // The wire runs across the cell at height 23, from x 0 to 102.
    QCOMPARE(m_dev.lines(), QVector<QLineF>{at(0, 23, 102, 23)});
    const PaintOp op = m_dev.engine.ops.first();
    QCOMPARE(op.pen.color(), QColor(Qt::black));
    QCOMPARE(op.pen.width(), 1);
    QVERIFY(op.antialias);

    m_dev.clear();
    NullElem empty(QString(), X0, Y0, m_fix.canvas.get());
    empty.paint();
    // With downElem still unset, paint opens no painter at all.
    QCOMPARE(m_dev.engine.begins, 0); // no link: no painter at all

    // A cell 90 pixels lower; the empty cell's link runs from its own wire height 23 down to 90 +
    // 23 = 113, the wire height of that lower cell.
    HLineElem below(QString(), X0, Y0 + 90, m_fix.canvas.get());
    empty.downElem = &below;
    empty.paint();
    QCOMPARE(m_dev.lines(), QVector<QLineF>{at(0, 23, 0, 113)});
}

void tst_paint_cells::contactFigures_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QVector<QLineF>>("expected");

    // A plain contact has a left lead to 31, a right lead from 62, and two bars at x 31 and 62
    // spanning y 18 to 36. Each variant appends its marks after these lines, so the order is
    // checked too.
    const QVector<QLineF> plain{at(0, 23, 31, 23), at(62, 23, 101, 23), at(31, 18, 31, 36),
                                at(62, 18, 62, 36)};
    // Centre bar at x 47, halfway between the two contact bars.
    const QLineF middle = at(47, 18, 47, 36);
    QTest::newRow("LD") << 51 << plain;
    QTest::newRow("LDIM") << 52 << (plain + QVector<QLineF>{middle});
    QTest::newRow("LDI") << 53 << (plain + QVector<QLineF>{at(52, 21, 42, 31)});
    QTest::newRow("LDIIM") << 54 << (plain + QVector<QLineF>{middle, at(45, 26, 37, 34)});
    QTest::newRow("LDP") << 55
                         << (plain + QVector<QLineF>{middle, at(47, 18, 44, 21), at(47, 18, 50, 21)});
    QTest::newRow("LDF") << 56
                         << (plain + QVector<QLineF>{middle, at(47, 36, 44, 33), at(47, 36, 50, 33)});
    // The edge and inversion marks from code 57 on have no bars. They are drawn over a full wire
    // from 0 to 102, with an arrow at x 51.
    QTest::newRow("MEP") << 57
                         << QVector<QLineF>{at(0, 23, 102, 23), at(51, 14, 51, 32),
                                            at(51, 14, 48, 17), at(51, 14, 54, 17)};
    QTest::newRow("MEF") << 58
                         << QVector<QLineF>{at(0, 23, 102, 23), at(51, 14, 51, 32),
                                            at(51, 32, 48, 29), at(51, 32, 54, 29)};
    QTest::newRow("INV") << 59 << QVector<QLineF>{at(0, 23, 102, 23), at(61, 14, 41, 34)};
    // Codes outside the handled set fall back to the plain contact figure.
    QTest::newRow("unknown code draws the plain contact") << 60 << plain;
}

void tst_paint_cells::contactFigures()
{
    QFETCH(int, code);
    QFETCH(QVector<QLineF>, expected);
    auto cell = make<BitLogical>(code);
    cell->setOperands({reg(REG_X, 0, 1)});
    // Codes 57 to 59 are painted without operands, matching the figures in the data table, which
    // have no operand line.
    if (code >= 57 && code <= 59)
        cell->setOperands({});
    cell->paint();
    QCOMPARE(m_dev.lines(), expected);
    // Every figure line is black and antialiased, whichever code drew it.
    for (const PaintOp &op : m_dev.ofKind(PaintOp::Line)) {
        QCOMPARE(op.pen.color(), QColor(Qt::black));
        QVERIFY(op.antialias);
    }
    // Edge and inversion marks carry no operand line.
    if (code >= 57 && code <= 59)
        QVERIFY(m_dev.texts().isEmpty());
}

void tst_paint_cells::contactOperandLineAndDownLink()
{
    auto cell = make<BitLogical>(51);
    // Address 8 of kind X is displayed as the text "X010".
    cell->setOperands({reg(REG_X, 8, 1)});
    HLineElem below(QString(), X0, Y0 + 90, m_fix.canvas.get());
    cell->downElem = &below;
    cell->paint();

    // The down link comes after the figure, the operand line after the link.
    QCOMPARE(m_dev.lines().last(), at(0, 23, 0, 113));
    const PaintOp text = m_dev.textOp(QStringLiteral("X010"));
    QCOMPARE(text.kind, PaintOp::Text);
    // Centred about x + 51 from the width of 'a' times (length + 1).
    QCOMPARE(text.pos, QPointF(X0 + 51 - (charA() * 5) / 2, Y0 + 11));
    QCOMPARE(text.pen.color(), g_qclrElemVarClr);
    QCOMPARE(text.font.family(), g_qfontVariableFont.family());
    QCOMPARE(text.font.pointSize(), g_qfontVariableFont.pointSize());
}

void tst_paint_cells::missingOperandIsRed()
{
    auto contact = make<BitLogical>(51); // its operand has no kind yet
    contact->paint();
    PaintOp text = m_dev.textOp(QStringLiteral("????"));
    QCOMPARE(text.kind, PaintOp::Text);
    // The placeholder is pure red instead of g_qclrElemVarClr, but it is placed exactly like a
    // real four-letter operand.
    QCOMPARE(text.pen.color(), QColor(255, 0, 0));
    QCOMPARE(text.pos, QPointF(X0 + 51 - (charA() * 5) / 2, Y0 + 11));

    m_dev.clear();
    auto coil = make<BitLogicalCoilOutput>(9651);
    coil->paint();
    text = m_dev.textOp(QStringLiteral("????"));
    QCOMPARE(text.pen.color(), QColor(255, 0, 0));
    // Coils centre about x 62 and multiply by the text length alone, not length + 1 as contacts
    // do.
    QCOMPARE(text.pos, QPointF(X0 + 62 - (charA() * 4) / 2, Y0 + 11));

    // A compare operand without text reads " ????"; it is marked red like the contact's.
    m_dev.clear();
    auto compare = make<CompareElem>(201, 0);
    compare->elemVars = {reg(REG_D, 0), stGraphIOElemVar()};
    compare->paint();
    text = m_dev.textOp(QStringLiteral(" ????"));
    QCOMPARE(text.kind, PaintOp::Text);
    QCOMPARE(text.pen.color(), QColor(255, 0, 0));
    // The second operand sits on the lower line at y + 56, centred on its five characters, leading
    // space included.
    QCOMPARE(text.pos, QPointF(X0 + 51 - (charA() * 5) / 2, Y0 + 56));
    // Only the missing operand is red; the present D0 keeps the normal operand colour.
    QCOMPARE(m_dev.textOp(QStringLiteral("D0")).pen.color(), g_qclrElemVarClr);
}

void tst_paint_cells::contactMonitorFill_data()
{
    QTest::addColumn<int>("code");
    // Value of the single monitored byte; −1 means the cell keeps no operands at all.
    QTest::addColumn<int>("bit");
    QTest::addColumn<bool>("filled");
    QTest::newRow("LD on") << 51 << 1 << true;
    QTest::newRow("LD off") << 51 << 0 << false;
    QTest::newRow("LDIM on") << 52 << 1 << true;
    // The negated contacts (53 and 54) fill when the bit is 0. The edge contacts 55 and 56 fill on
    // a level of 1 alone.
    QTest::newRow("LDI off") << 53 << 0 << true;
    QTest::newRow("LDI on") << 53 << 1 << false;
    QTest::newRow("LDIIM off") << 54 << 0 << true;
    QTest::newRow("LDP level") << 55 << 1 << true;
    QTest::newRow("LDF level") << 56 << 1 << true;
    QTest::newRow("INV never") << 59 << 1 << false;
    // Without operands even a negated contact shows no fill.
    QTest::newRow("LDI without operands") << 53 << -1 << false;
}

void tst_paint_cells::contactMonitorFill()
{
    QFETCH(int, code);
    QFETCH(int, bit);
    QFETCH(bool, filled);
    g_editMode = EDITMODE_WRITE | EDITMODE_MONITOR;
    auto cell = make<BitLogical>(code);
    // INV and the no-operand row clear elemVars instead of calling setOperands.
    if (code == 59 || bit < 0)
        cell->elemVars.clear();
    else
        cell->setOperands({withValue(reg(REG_X, 0, 1), {quint8(bit)})});
    cell->paint();
    const QVector<PaintOp> f = fills(m_dev);
    QCOMPARE(f.size(), filled ? 1 : 0);
    if (!filled)
        return;
    // The fill spans x 33 to 60, just inside the bars at 31 and 62, with the bars' height of 18 to
    // 36.
    QCOMPARE(f.first().rect, corners(33, 18, 60, 36));
    // The monitor fill colour, which must not be confused with the operand colour.
    QCOMPARE(f.first().brush.color(), QColor(90, 162, 225));
    QCOMPARE(f.first().pen.style(), Qt::NoPen);
    // The fill lies under the bars: it is drawn first.
    QCOMPARE(m_dev.engine.ops.first().kind, PaintOp::Rect);
    // The painter state is restored: the figure is still drawn in black.
    QCOMPARE(m_dev.ofKind(PaintOp::Line).first().pen.color(), QColor(Qt::black));

    // Outside monitor mode the same value shows nothing.
    m_dev.clear();
    g_editMode = EDITMODE_WRITE;
    cell->paint();
    QVERIFY(fills(m_dev).isEmpty());
}

void tst_paint_cells::coilFigures_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QVector<QLineF>>("expected");
    // Coil leads run from 0 to 47 and from 74 to 121 on either side of the ellipse. The coil cell
    // is wider than a contact, whose wire ends at 102.
    const QVector<QLineF> leads{at(0, 23, 47, 23), at(74, 23, 121, 23)};
    QTest::newRow("OUT") << 9651 << leads;
    // The extra mark is a vertical bar at x 61 inside the ellipse.
    QTest::newRow("OUTIM") << 9652 << (leads + QVector<QLineF>{at(61, 15, 61, 31)});
    // SET and RSTIM differ from OUT only in their letters, which coilLettersLinesAndFill checks.
    QTest::newRow("SET") << 9653 << leads;
    QTest::newRow("RSTIM") << 9656 << leads;
}

void tst_paint_cells::coilFigures()
{
    QFETCH(int, code);
    QFETCH(QVector<QLineF>, expected);
    auto cell = make<BitLogicalCoilOutput>(code);
    cell->paint();
    QCOMPARE(m_dev.lines(), expected);

    // Two quarter arcs of the ellipse in F = (49, 8, 25, 30): 135 through 225 degrees and
    // -45 through 45 degrees.
    const QVector<PaintOp> arcs = m_dev.ofKind(PaintOp::Path);
    QCOMPARE(arcs.size(), 2);
    // The ellipse's bounding rectangle is 49 to 74 wide and 8 to 38 high; its horizontal centre,
    // 61.5, falls at the coil's middle.
    const QRectF f(X0 + 49, Y0 + 8, 25, 30);
    const qreal starts[2] = {135.0, -45.0};
    for (int i = 0; i < 2; ++i) {
        QPainterPath expectedArc;
        // Calling arcMoveTo first stops arcTo from adding a line from the origin to the arc's
        // start, so the element counts can match.
        expectedArc.arcMoveTo(f, starts[i]);
        expectedArc.arcTo(f, starts[i], 90.0);
        const QPainterPath &got = arcs[i].path;
        QCOMPARE(got.elementCount(), expectedArc.elementCount());
        for (int e = 0; e < got.elementCount(); ++e) {
            // Coordinates are compared within 1e-6 instead of comparing the paths with ==, which
            // tolerates floating rounding in the arc's curve points.
            QVERIFY(qAbs(got.elementAt(e).x - expectedArc.elementAt(e).x) < 1e-6);
            QVERIFY(qAbs(got.elementAt(e).y - expectedArc.elementAt(e).y) < 1e-6);
        }
        QCOMPARE(arcs[i].pen.color(), QColor(Qt::black));
    }
}

void tst_paint_cells::coilLettersLinesAndFill()
{
    // For each coil code, gives its letter mark and that mark's x offset. Two-letter marks start 5
    // pixels further left, at 53 rather than 58.
    struct Letter { int code; const char *text; int dx; };
    const Letter letters[] = {{9653, "S", 58}, {9654, "SI", 53}, {9655, "R", 58}, {9656, "RI", 53}};
    for (const Letter &l : letters) {
        m_dev.clear();
        auto cell = make<BitLogicalCoilOutput>(l.code);
        // The second operand gives a second text line at y + 47, below the coil.
        cell->setOperands({reg(REG_Y, 0, 1), reg(REG_K, 10)});
        cell->paint();
        const PaintOp mark = m_dev.textOp(QString::fromLatin1(l.text));
        QCOMPARE(mark.pos, QPointF(X0 + l.dx, Y0 + 30));
        QCOMPARE(mark.pen.color(), QColor(Qt::black));
        QCOMPARE(mark.font.family(), QObject::tr("楷体"));
        // The mark uses its own font family at size 15, not the operand font.
        QCOMPARE(mark.font.pointSize(), 15);
        // Two lines, the operands in order, centred about x + 62 from 'a' times the length.
        QCOMPARE(m_dev.textOp(QStringLiteral("Y000")).pos,
                 QPointF(X0 + 62 - (charA() * 4) / 2, Y0 + 11));
        QCOMPARE(m_dev.textOp(QStringLiteral("K10")).pos,
                 QPointF(X0 + 62 - (charA() * 3) / 2, Y0 + 47));
    }

    // Energised coil: the fill inside the coil, never inverted.
    m_dev.clear();
    g_editMode = EDITMODE_WRITE | EDITMODE_MONITOR;
    auto out = make<BitLogicalCoilOutput>(9651);
    out->setOperands({withValue(reg(REG_Y, 0, 1), {1})});
    out->paint();
    QVector<PaintOp> f = fills(m_dev);
    QCOMPARE(f.size(), 1);
    // The coil fill spans x 56 to 68 and y 14 to 32, inside the ellipse whose box is 49 to 74
    // wide.
    QCOMPARE(f.first().rect, corners(56, 14, 68, 32));
    m_dev.clear();
    out->setOperands({withValue(reg(REG_Y, 0, 1), {0})});
    out->paint();
    // A value of 0 gives no fill; coils are never inverted, unlike negated contacts.
    QVERIFY(fills(m_dev).isEmpty());
}

void tst_paint_cells::alternatingCoilIsABox()
{
    auto alt = make<BitLogicalCoilOutput>(9657);
    alt->setOperands({reg(REG_Y, 1, 1)});
    alt->paint();
    const QVector<PaintOp> rects = m_dev.ofKind(PaintOp::Rect);
    QCOMPARE(rects.size(), 1);
    // The box runs from (11, 3) to (119, 86) with both corners included, as QRect with two points
    // includes them.
    QCOMPARE(rects.first().rect, QRectF(QRect(QPoint(X0 + 11, Y0 + 3), QPoint(X0 + 119, Y0 + 86))));
    QCOMPARE(m_dev.textOp(QStringLiteral("ALT")).pos, QPointF(X0 + 52, Y0 + 17));
    QVERIFY(m_dev.texts().contains(QStringLiteral("Y001")));

    m_dev.clear();
    alt->setOperands({});
    alt->paint();
    // With no operands the ALT box draws nothing at all, not even the box or its label.
    QVERIFY(m_dev.engine.ops.isEmpty());
}

void tst_paint_cells::compareFigure()
{
    auto cell = make<CompareElem>(202, 3);
    cell->setOperands({reg(REG_D, 0, 4), reg(REG_K, 5, 4)});
    cell->paint();
    // The title joins a width prefix chosen by the code (201 "W", 202 "D", 203 "F") to an operator
    // chosen by the mode. Mode 3 is "<=".
    QCOMPARE(cell->title, QStringLiteral("D<="));
    // Compare bars sit at 31 and 71, wider apart than the contact's 62, to leave room for the
    // mnemonic.
    QCOMPARE(m_dev.lines(), (QVector<QLineF>{at(0, 23, 31, 23), at(71, 23, 102, 23),
                                             at(31, 18, 31, 36), at(71, 18, 71, 36)}));
    const PaintOp mnemonic = m_dev.textOp(QStringLiteral("D<="));
    QCOMPARE(mnemonic.pos, QPointF(X0 + 33, Y0 + 32));
    QCOMPARE(mnemonic.font.family(), QObject::tr("楷体"));
    QCOMPARE(mnemonic.font.pointSize(), 15);

    // Operand lines 0.5 H apart, centred about x + 51 on 'a' times the length.
    const QString first = QStringLiteral("D0(D1)");
    // A 4-wide D operand is shown as the pair "D0(D1)". Compares centre on the text length itself,
    // here 6, not on length + 1.
    QCOMPARE(m_dev.textOp(first).pos, QPointF(X0 + 51 - (charA() * 6) / 2, Y0 + 11));
    QCOMPARE(m_dev.textOp(QStringLiteral("K5")).pos, QPointF(X0 + 51 - (charA() * 2) / 2, Y0 + 56));
    QCOMPARE(m_dev.textOp(first).pen.color(), g_qclrElemVarClr);

    // Float compare, "<>".
    auto f = make<CompareElem>(203, 1);
    f->paint();
    // The title is set at paint time even with no operands; mode 1 is "<>".
    QCOMPARE(f->title, QStringLiteral("F<>"));
    // Unknown mode: no mnemonic.
    auto bad = make<CompareElem>(201, 6);
    bad->paint();
    // Mode 6 is outside the operators, so the title stays empty.
    QCOMPARE(bad->title, QString());
}

void tst_paint_cells::compareMonitorFill_data()
{
    QTest::addColumn<int>("code");
    // Modes 0 to 5 map to =, <>, >=, <=, > and <; mode 6 is outside them.
    QTest::addColumn<int>("mode");
    QTest::addColumn<stGraphIOElemVar>("a");
    QTest::addColumn<stGraphIOElemVar>("b");
    QTest::addColumn<bool>("filled");

    const stGraphIOElemVar d0 = reg(REG_D, 0), d1 = reg(REG_D, 1); // no value yet: both 0
    QTest::newRow("0 = 0") << 201 << 0 << d0 << d1 << true;
    QTest::newRow("0 >= 0") << 201 << 2 << d0 << d1 << true;
    QTest::newRow("0 <= 0") << 201 << 3 << d0 << d1 << true;
    QTest::newRow("0 <> 0") << 201 << 1 << d0 << d1 << false;
    QTest::newRow("0 > 0") << 201 << 4 << d0 << d1 << false;
    QTest::newRow("0 < 0") << 201 << 5 << d0 << d1 << false;
    // Value bytes are read high byte first, so {0, 5} is 5.
    QTest::newRow("5 > 3") << 201 << 4 << withValue(d0, {0, 5}) << reg(REG_K, 3) << true;
    QTest::newRow("5 < 3") << 201 << 5 << withValue(d0, {0, 5}) << reg(REG_K, 3) << false;
    // 0xFFFE read as a signed 16-bit word is −2, so "< 3" holds. Read as unsigned, it would be
    // 65534 and the row would not fill.
    QTest::newRow("-2 < 3 signed") << 201 << 5 << withValue(d0, {0xFF, 0xFE}) << reg(REG_K, 3)
                                   << true;
    stGraphIOElemVar onePointFive = floatConstant(1.5f);
    QTest::newRow("float 1.5 = 1.5") << 203 << 0 << onePointFive << onePointFive << true;
    // Taken as integers both texts would count as 0, so only a float comparison fills these.
    QTest::newRow("float 1.5 > 1.25") << 203 << 4 << onePointFive << floatConstant(1.25f) << true;
    QTest::newRow("float 1.25 < 1.5") << 203 << 5 << floatConstant(1.25f) << onePointFive << true;
    QTest::newRow("float 1.5 = 1.25") << 203 << 0 << onePointFive << floatConstant(1.25f) << false;
    const stGraphIOElemVar nan = floatConstant(std::numeric_limits<float>::quiet_NaN());
    // NaN follows IEEE comparison: every ordered test and "=" fail, while "<>" holds.
    QTest::newRow("NaN <> 1.5 holds") << 203 << 1 << nan << onePointFive << true;
    QTest::newRow("NaN = NaN fails") << 203 << 0 << nan << nan << false;
    QTest::newRow("NaN >= 1.5 fails") << 203 << 2 << nan << onePointFive << false;
    QTest::newRow("NaN < 1.5 fails") << 203 << 5 << nan << onePointFive << false;
    // A word compare of the same texts goes through integers.
    QTest::newRow("word compare of 1.5 and 1.25 texts") << 201 << 4 << onePointFive
                                                        << floatConstant(1.25f) << false;
    QTest::newRow("mode 6 never") << 201 << 6 << d0 << d1 << false;
}

void tst_paint_cells::compareMonitorFill()
{
    QFETCH(int, code);
    QFETCH(int, mode);
    QFETCH(stGraphIOElemVar, a);
    QFETCH(stGraphIOElemVar, b);
    QFETCH(bool, filled);
    g_editMode = EDITMODE_WRITE | EDITMODE_MONITOR;
    auto cell = make<CompareElem>(code, mode);
    cell->elemVars = {a, b}; // as monitored, without the set-up's width rules
    cell->paint();
    const QVector<PaintOp> f = fills(m_dev);
    QCOMPARE(f.size(), filled ? 1 : 0);
    if (filled) {
        // The compare fill spans x 34 to 68, between the bars at 31 and 71.
        QCOMPARE(f.first().rect, corners(34, 18, 68, 36));
        QCOMPARE(f.first().brush.color(), QColor(90, 162, 225));
    }
}

void tst_paint_cells::compareWithoutOperandsDrawsNothing()
{
    auto cell = make<CompareElem>(201, 0);
    // Only one operand slot is left, so painting stops before drawing anything, the down link
    // included.
    cell->elemVars.resize(1);
    HLineElem below(QString(), X0, Y0 + 90, m_fix.canvas.get());
    cell->downElem = &below;
    cell->paint();
    QVERIFY(m_dev.engine.ops.isEmpty());
    // The title is still derived from code 201 and mode 0.
    QCOMPARE(cell->title, QStringLiteral("W="));
}

void tst_paint_cells::downLinkFollowsRowHeight()
{
    g_displayMode = DISPLAY_COMMENT;
    // Comment display uses its own row height; resetModes in init restores the normal one.
    g_cellHeight = g_commentRowHeight;
    HLineElem below(QString(), X0, Y0 + 189, m_fix.canvas.get());
    auto contact = make<BitLogical>(51);
    contact->downElem = &below;
    contact->paint();
    // The link ends at 189 + 23 = 212, the wire height of the cell one comment row down.
    QVERIFY(m_dev.lines().contains(at(0, 23, 0, 212)));

    m_dev.clear();
    auto coil = make<BitLogicalCoilOutput>(9651);
    coil->downElem = &below;
    coil->paint();
    // The coil draws its down link last, after its arcs, in black.
    QCOMPARE(m_dev.lines().last(), at(0, 23, 0, 212));
    QCOMPARE(m_dev.ofKind(PaintOp::Line).last().pen.color(), QColor(Qt::black));

    // The boxes draw it through the shared down link, without antialiasing.
    m_dev.clear();
    contact->paintDownLink();
    QCOMPARE(m_dev.lines(), QVector<QLineF>{at(0, 23, 0, 212)});
    // Unlike the figures, the shared link is drawn without antialiasing.
    QVERIFY(!m_dev.engine.ops.first().antialias);
}

void tst_paint_cells::contactFollowsZoom()
{
    // Zoom 1.13: H 101, W 115. LDIIM's slash uses the factor just below 0.1, so its
    // 0.1 * 115 = 11.5 rounds down to 11; with 0.1 it would round up and move the slash left.
    setZoomScale(1.13f);
    QCOMPARE(int(g_elemHeight), 101);
    QCOMPARE(int(g_cellWidth), 115);
    auto cell = make<BitLogical>(54);
    cell->setOperands({reg(REG_X, 0, 1)});
    // At this zoom the wire height moves from 23 to 26, and the right lead runs to 114.
    cell->paint();
    // a = 35, c = 70, m = 53, t = 20, b = 40, R = 26.
    QCOMPARE(m_dev.lines(), (QVector<QLineF>{at(0, 26, 35, 26), at(70, 26, 114, 26),
                                             at(35, 20, 35, 40), at(70, 20, 70, 40),
                                             at(53, 20, 53, 40), at(51, 29, 42, 38)}));
}

void tst_paint_cells::roundingOfHalves_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");
    // Exact halves round up, while anything below a half rounds down.
    QTest::newRow("2.5") << 2.5 << 3;
    QTest::newRow("2.49") << 2.49 << 2;
    QTest::newRow("0") << 0.0 << 0;
    // Negative halves go up as well (Qt 6's qRound takes them away from zero).
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("-0.5") << -0.5 << 0;
    QTest::newRow("-2.51") << -2.51 << -3;
    QTest::newRow("-3.2") << -3.2 << -3;
}

void tst_paint_cells::roundingOfHalves()
{
    QFETCH(double, value);
    QFETCH(int, rounded);
    // Checks the helper's rounding against each expected value from the data table.
    QCOMPARE(LadderPaint::roundHalfUp(value), rounded);
}

QTEST_MAIN(tst_paint_cells)
#include "tst_paint_cells.moc"
