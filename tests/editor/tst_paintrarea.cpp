// The canvas as a paint device: cells painting on it from inside its paint event (painters
// nested in the canvas's own), and the redirection of its painters into another device.

#include <QtTest>

#include <QPainter>

#include "common/CellMetrics.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/BitCells.h"
#include "ladder/LadderGlobals.h"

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

    void programWindowKeepsCaptionAndCanvas()
    {
        QLadderMain window(QStringLiteral("SBR_0(SBR0)"));
        QVERIFY(window.canvas());
        QCOMPARE(window.canvas()->parentWidget(), &window);
        QCOMPARE(window.caption(), QStringLiteral("SBR_0(SBR0)"));
        QCOMPARE(window.canvas()->currentElement(), nullptr);
    }
};

QTEST_MAIN(tst_paintrarea)
#include "tst_paintrarea.moc"
