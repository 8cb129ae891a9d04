/*
 * Checks the global cell metrics: their values before any zoom, the pixel sizes setZoomScale
 * derives for several zoom factors, and the colours and fonts initDisplayDefaults sets. The slots
 * share these globals and run in declaration order. startValues must therefore come before the
 * first setZoomScale call changes them.
 */
#include "common/CellMetrics.h"
#include "startmetrics.h"

#include <QtTest>

class TestCellMetrics : public QObject
{
    Q_OBJECT
private slots:
    void startValues();
    void zoom_data();
    void zoom();
    void displayDefaults();
};

void TestCellMetrics::startValues()
{
    verifyStartMetrics();
}

void TestCellMetrics::zoom_data()
{
    QTest::addColumn<float>("z");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("wide");
    QTest::addColumn<int>("comment");
    // At 1.0 the widths come out as 102 and 124, not the start values 100 and 122, so zooming
    // starts from a different width base than startup.
    QTest::newRow("1.0") << 1.0f << 90 << 102 << 124 << 189;
    // 0.9 is stored just below 0.9: one pixel lower than the decimal product.
    QTest::newRow("0.9") << 0.9f << 80 << 91 << 111 << 168;
    QTest::newRow("1.5") << 1.5f << 135 << 153 << 187 << 283;
    // 1.4 is also stored just below 1.4. 90×1.4 would be 126, but the float product falls short
    // and is cut to 125, while 102×1.4 = 142.8 gives 142.
    QTest::newRow("1.4") << 1.4f << 125 << 142 << 173 << 262;
    QTest::newRow("0.6") << 0.6f << 54 << 61 << 74 << 113;
}

void TestCellMetrics::zoom()
{
    QFETCH(float, z);
    QFETCH(int, height);
    QFETCH(int, width);
    QFETCH(int, wide);
    QFETCH(int, comment);
    setZoomScale(z);
    // The factor is kept exactly as passed.
    QCOMPARE(g_zoomScale, z);
    QCOMPARE(int(g_elemHeight), height);
    QCOMPARE(int(g_rowHeight), height);
    QCOMPARE(int(g_elemWidth), width);
    QCOMPARE(int(g_cellWidth), width);
    QCOMPARE(int(g_wideCellWidth), wide);
    QCOMPARE(int(g_commentRowHeight), comment);
}

void TestCellMetrics::displayDefaults()
{
    initDisplayDefaults();
    QCOMPARE(g_qclrElemVarClr, QColor(0, 85, 225));
    QCOMPARE(g_qclrElemCommentClr, QColor(0, 128, 0));
    QCOMPARE(g_qclrMonitorDataClr, QColor(0, 255, 0));
    QCOMPARE(g_qclrBackgroundClr, QColor(255, 255, 255));
    for (const QColor &c : {g_qclrElemVarClr, g_qclrElemCommentClr, g_qclrMonitorDataClr,
                            g_qclrBackgroundClr})
        QCOMPARE(c.alpha(), 255);
    // The requested family and size; the resolved font depends on what the machine has.
    QCOMPARE(g_qfontCommentFont.family(), QStringLiteral("Consolas"));
    // Only the requested point size is compared, for the same reason as the family.
    QCOMPARE(g_qfontCommentFont.pointSize(), 10);
    QCOMPARE(g_qfontVariableFont.family(), QString::fromUtf8("宋体"));
    QCOMPARE(g_qfontVariableFont.pointSize(), 10);
}

QTEST_MAIN(TestCellMetrics)
#include "tst_cellmetrics.moc"
