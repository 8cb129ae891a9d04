// The canvas as a paint device: cells painting on it from inside its paint event (painters
// nested in the canvas's own), and the redirection of its painters into another device.

#include <QtTest>

#include <QPainter>

#include "common/CellMetrics.h"
#include "editor/QPaintrArea.h"
#include "ladder/BitCells.h"
#include "ladder/LadderGlobals.h"
#include "ladder/ProgramRegistry.h"
#include "ladder/ZelPLCLadder.h"

namespace {

// A canvas whose paint event paints one cell after its own background, as the program does.
class CellCanvas : public QPaintrArea
{
public:
    GraphIOElemBase *cell = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPaintrArea::paintEvent(event);
        QPainter own(this); // the canvas's painter stays open while the cell paints
        if (cell)
            cell->paint();
    }
};

} // namespace

class tst_paintrarea : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        initDisplayDefaults();
        setZoomScale(1.0f);
        g_cellHeight = g_rowHeight;
    }

    void cellPaintsInsideThePaintEvent()
    {
        CellCanvas canvas;
        canvas.resize(200, 120);
        HLineElem wire(QString(), 10, 10, &canvas);
        canvas.cell = &wire;
        const QImage image = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The wire runs at the rung level y + 23 from x to x + 102 (antialiased, so grey).
        QVERIFY(qGray(image.pixel(60, 33)) < 160);
        QCOMPARE(QColor(image.pixel(60, 40)), QColor(Qt::white));
        QCOMPARE(QColor(image.pixel(150, 33)), QColor(Qt::white));
    }

    void redirectionGoesAndComesBack()
    {
        QPaintrArea canvas;
        canvas.resize(200, 120);
        QImage target(200, 120, QImage::Format_RGB32);
        target.fill(Qt::white);
        canvas.setPaintRedirect(&target);
        HLineElem wire(QString(), 0, 0, &canvas);
        wire.paint(); // outside any paint event: drawn into the image
        QVERIFY(qGray(target.pixel(50, 23)) < 160);
        canvas.setPaintRedirect(nullptr);
        QCOMPARE(canvas.paintRedirect(), nullptr);
    }

    // A canvas made for a program kind creates the program, answers its identity from it and
    // deletes it, unless the program went first.
    void canvasOwnsItsProgram()
    {
        resetLadderGlobals();
        auto *canvas = new QPaintrArea(PLCPRG_INTERRUPT, PROGRAM_NUMBER_NEXT);
        ZelPLCLadder *program = canvas->ladder();
        QVERIFY(program);
        QCOMPARE(program->canvas, canvas);
        QCOMPARE(canvas->programKind(), 2);
        QCOMPARE(canvas->programNumber(), 100);
        QCOMPARE(g_programRegistry.size(), 1);
        delete canvas;
        QVERIFY(g_programRegistry.isEmpty());

        QPaintrArea second(PLCPRG_SUBROUTINE, 17);
        QCOMPARE(second.programNumber(), 17);
        delete second.ladder();
        QCOMPARE(second.ladder(), nullptr);
        QVERIFY(g_programRegistry.isEmpty());
        second.setProgramIdentity(1, 12);
        QCOMPARE(second.programNumber(), 12); // without its program the canvas answers alone
        const QImage image = second.grab().toImage(); // and paints its background only
        QCOMPARE(QColor(image.pixel(5, 5)), QColor(Qt::white));
    }
};

QTEST_MAIN(tst_paintrarea)
#include "tst_paintrarea.moc"
