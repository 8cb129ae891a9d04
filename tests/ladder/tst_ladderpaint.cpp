// Painting of programs: the program comment block and the network headers through the
// recording engine (exact rectangles, colours, fonts and texts), the hit test of the comment
// blocks, the skipping of networks outside the repainted band (the same pixels), and a canvas
// painting its own program, written as pictures for people to look at.

#include <QtTest>

#include <memory>

#include "app/MainWindow.h"
#include "common/CellMetrics.h"
#include "editor/QPaintrArea.h"
#include "ladder/CommentWrap.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"

#include "support/GridCheck.h"
#include "support/LadderFixture.h"
#include "support/PaintRecorder.h"
#include "../PictureCheck.h"
#include "../TestArtefacts.h"

using namespace ladder_test;
using namespace picture_check;

namespace {

const QColor kFill(241, 239, 226);

QString someProgram()
{
    return QStringLiteral(
        "LD:X000 |LDI:X001 - - - - - - - OUT:Y000\n"
        "LDP:X002 - . . . . . . . .\n\n"
        "LD:M10 W>=:D0,K5 - - - - - - - MOV:K3,D2\n\n"
        "LD:X003 - - - - - - - - TON:TV210,K100\n\n"
        "LD:X004 |- - - - - - - - SET:Y001,K1\n"
        ". |LD:X005 . . . . . . . .\n"
        "LDF:X006 - . . . . . . . .");
}

QVector<PaintOp> rectsFilledWith(const RecordingDevice &dev, const QColor &c)
{
    QVector<PaintOp> out;
    for (const PaintOp &op : dev.ofKind(PaintOp::Rect))
        if (op.brush.style() == Qt::SolidPattern && op.brush.color() == c)
            out << op;
    return out;
}

} // namespace

class tst_ladderpaint : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> m_main; // the box painters name instructions through it

private slots:
    void initTestCase();
    void init() { resetLadderState(); }

    void programThroughRecorder();
    void commentAt_data();
    void commentAt();
    void exposedBandSkipsNetworks();
    void canvasPaintsItsProgram_data();
    void canvasPaintsItsProgram();
};

void tst_ladderpaint::initTestCase()
{
    QString error;
    QVERIFY2(bindAddressLibrary(&error), qPrintable(error));
    m_main.reset(new MainWindow);
}

void tst_ladderpaint::programThroughRecorder()
{
    RecordingDevice dev;
    QPaintrArea canvas;
    canvas.setPaintRedirect(&dev);
    ZelPLCLadder p(&canvas, PLCPRG_MAIN, PROGRAM_NUMBER_NEXT);
    QVERIFY(setNetworkText(&p, p.networks().at(7), QStringLiteral("LD:X000 - - - - - - - - OUT:Y000")));
    p.setComment(QStringLiteral("Pump station"));
    p.setNetworkComment(QStringLiteral("Start\nmotor"), p.networks().at(7));
    const int L = commentLineHeight();
    QCOMPARE(L, 15);
    dev.clear();
    p.paint();

    // The program block, then one header per network, all filled alike.
    const QVector<PaintOp> fills = rectsFilledWith(dev, kFill);
    QCOMPARE(fills.size(), 17);
    QCOMPARE(fills.first().rect, QRectF(QPointF(25, 5), QPointF(621, 20))); // 25..620, 5..19
    const LadNetworkNode *n7 = p.networks().at(7);
    QCOMPARE(fills.at(8).rect, QRectF(25, n7->y, 596, 3 * L));

    const PaintOp title = dev.textOp(QStringLiteral("Pump station"));
    QCOMPARE(title.kind, PaintOp::Text);
    QCOMPARE(title.pen.color(), QColor(Qt::darkGreen));
    QCOMPARE(title.font.family(), QStringLiteral("system"));
    QVERIFY(QFontMetrics(title.font).height() <= L); // 15 points, kept to the line height
    QCOMPARE(title.pos.x(), 27.0);

    // The text layout leaves out the blank that ends a line.
    QCOMPARE(n7->headerText(), QStringLiteral("Network  007  \nStart\nmotor"));
    const PaintOp header = dev.textOp(QStringLiteral("Network  007 "));
    QCOMPARE(header.kind, PaintOp::Text);
    QCOMPARE(header.pen.color(), QColor(0, 128, 0));
    QCOMPARE(header.font.family(), QStringLiteral("Consolas"));
    QCOMPARE(header.pos.x(), 27.0);
    // The comment lines follow the title, a line height apart (as the text layout rounds it).
    const qreal start = dev.textOp(QStringLiteral("Start")).pos.y();
    const qreal motor = dev.textOp(QStringLiteral("motor")).pos.y();
    QVERIFY(start >= header.pos.y() + L && start <= header.pos.y() + L + 1);
    QVERIFY(motor >= start + L && motor <= start + L + 1);
    QVERIFY(dev.texts().contains(QStringLiteral("Network  000 ")));
    QVERIFY(dev.texts().contains(QStringLiteral("Network  015 ")));
    // Outlines in black over the fills, and the cells of the rows.
    int outlines = 0;
    for (const PaintOp &op : dev.ofKind(PaintOp::Rect))
        outlines += op.brush.style() == Qt::NoBrush && op.pen.color() == QColor(Qt::black);
    QCOMPARE(outlines, 17);
    QVERIFY(dev.texts().contains(QStringLiteral("X000")));
    QVERIFY(dev.texts().contains(QStringLiteral("Y000")));

    // Without a canvas nothing is painted and nothing fails.
    ZelPLCLadder bare(nullptr, PLCPRG_SUBROUTINE, PROGRAM_NUMBER_NEXT);
    dev.clear();
    bare.paint();
    QCOMPARE(dev.engine.ops.size(), 0);
    canvas.setPaintRedirect(nullptr);
}

void tst_ladderpaint::commentAt_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("network");
    const int L = 15, W = 612;
    const int y3 = 5 + 2 * L + 3 * (3 * L + 90);
    QTest::newRow("in the program block") << QPoint(100, 10) << 0 << -1;
    QTest::newRow("program block, left edge") << QPoint(25, 5) << 0 << -1;
    QTest::newRow("left of it") << QPoint(24, 5) << 3 << -1;
    QTest::newRow("program block, right edge") << QPoint(W + 24, 5 + L - 1) << 0 << -1;
    QTest::newRow("right of it") << QPoint(W + 25, 5) << 3 << -1;
    QTest::newRow("below it") << QPoint(100, 5 + L) << 3 << -1;
    QTest::newRow("header of network 3") << QPoint(300, y3 + 3) << 1 << 3;
    QTest::newRow("header, left edge") << QPoint(20, y3) << 1 << 3;
    QTest::newRow("header, right edge") << QPoint(20 + W - 1, y3 + L - 1) << 1 << 3;
    QTest::newRow("right of the header") << QPoint(20 + W, y3) << 3 << -1;
    QTest::newRow("a cell") << QPoint(100, y3 + 2 * L + 10) << 3 << -1;
}

void tst_ladderpaint::commentAt()
{
    QFETCH(QPoint, point);
    QFETCH(int, result);
    QFETCH(int, network);
    ZelPLCLadder p(nullptr, PLCPRG_MAIN, PROGRAM_NUMBER_NEXT);
    ZelPLCLadder *program = nullptr;
    LadNetworkNode *net = nullptr;
    QCOMPARE(p.commentAt(point, &program, &net), result);
    QCOMPARE(program, result == 0 ? &p : nullptr);
    QCOMPARE(net, network >= 0 ? p.networks().at(network) : nullptr);
}

// A repaint of a band paints only the networks that reach into it, and gives the pixels a
// full repaint gives there.
void tst_ladderpaint::exposedBandSkipsNetworks()
{
    QPaintrArea canvas(PLCPRG_MAIN, PROGRAM_NUMBER_NEXT);
    ZelPLCLadder *p = canvas.ladder();
    QString text;
    for (int i = 0; i < 30; ++i)
        text += (i ? QStringLiteral("\n\n") : QString()) + someProgram().section(QStringLiteral("\n\n"), i % 4, i % 4);
    QVERIFY(setProgramText(p, text));
    const LadNetworkNode *last = p->networks().last();
    canvas.resize(1133, last->y + last->height + 20);
    const QRect band(0, p->networks().at(20)->y - 40, 1133, 300);

    RecordingDevice dev;
    canvas.setPaintRedirect(&dev);
    p->paint(band);
    canvas.setPaintRedirect(nullptr);
    QStringList headers;
    for (const QString &t : dev.texts())
        if (t.startsWith(QLatin1String("Network")))
            headers << t.trimmed();
    QCOMPARE(headers, (QStringList{"Network  019", "Network  020", "Network  021"}));

    QImage whole(canvas.size(), QImage::Format_RGB32);
    canvas.render(&whole);
    QImage part(band.size(), QImage::Format_RGB32);
    part.fill(Qt::red);
    canvas.render(&part, QPoint(), QRegion(band));
    QCOMPARE(part, whole.copy(band));
}

void tst_ladderpaint::canvasPaintsItsProgram_data()
{
    QTest::addColumn<int>("display");
    QTest::newRow("normal") << 1;
    QTest::newRow("comments") << 2;
}

void tst_ladderpaint::canvasPaintsItsProgram()
{
    QFETCH(int, display);
    QPaintrArea canvas(PLCPRG_SUBROUTINE, PROGRAM_NUMBER_NEXT);
    ZelPLCLadder *p = canvas.ladder();
    QVERIFY(p);
    QCOMPARE(p->canvas, &canvas);
    QCOMPARE(canvas.programKind(), 1);
    QCOMPARE(canvas.programNumber(), 10);
    QVERIFY(setProgramText(p, someProgram()));
    p->setComment(QStringLiteral("Conveyor line 2: start, stop and the belt timer"));
    p->setNetworkComment(QStringLiteral("Start the motor when X0 closes and X1 is open"), p->networks().at(0));
    p->setNetworkComment(QStringLiteral("多行注释\nsecond line"), p->networks().at(3));
    setDisplayMode(display, {p});
    LADDER_VERIFY_GRID(p);
    canvas.resize(1133, 900);

    const QImage image = canvas.grab().toImage();
    const QString file = QDir(artefactDir(QStringLiteral("ladder")))
        .filePath(display == 1 ? QStringLiteral("program.png") : QStringLiteral("program-comments.png"));
    QVERIFY2(writePngArtefact(image, file), qPrintable(file));
    QCOMPARE(QImage(file).size(), QSize(1133, 900));
    // Header fills of the comment blocks (solid fills: their colour is exact), dark rungs
    // and text, the background elsewhere.
    const LadNetworkNode *n1 = p->networks().at(1);
    QCOMPARE(QColor(image.pixel(300, n1->y + 2)), kFill);
    QCOMPARE(QColor(image.pixel(1100, 890)), QColor(Qt::white));
    QVERIFY(countPixels(image, QRect(), [](QRgb c) { return QColor(c) == kFill; }) > 17 * 500);
    QVERIFY(inkCount(image) > 500);
}

QTEST_MAIN(tst_ladderpaint)
#include "tst_ladderpaint.moc"
