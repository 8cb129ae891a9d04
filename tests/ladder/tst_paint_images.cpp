// Pictures of every cell family at zoom 1, in edit and in monitor mode, written as PNG files
// for people to look at (LADDER_ARTEFACT_DIR/paint, or artefacts/paint beside the build's bin
// directory). The test checks that each picture was written, reads back at its size and shows
// the figures, and that only the monitor pictures carry the monitor fill.

#include <QtTest>

#include "ladder/BitCells.h"
#include "ladder/BoxCells.h"
#include "ladder/CellStream.h"

#include "tst_paint_fixture.h"
#include "../PictureCheck.h"
#include "../TestArtefacts.h"

using namespace paint_test;
using namespace picture_check;

namespace {

using CellPtr = std::unique_ptr<GraphIOElemBase>;

} // namespace

// Renders each cell family into a QImage through the canvas's paint redirect, saves it as PNG for
// people to view, and checks the file that is read back.
class tst_paint_images : public QObject
{
    Q_OBJECT

    PaintFixture m_fix;

    // One row of cells per entry, laid out left to right in cell widths.
    CellPtr cell(int code, int column, int row, QVector<stGraphIOElemVar> ops = {})
    {
        // Cells are placed 130 pixels apart across and 100 down from (10, 10), so column 3 of row
        // 1 starts at (400, 110).
        const int x = 10 + column * 130;
        const int y = 10 + row * 100;
        // createCellForCode can yield null; render skips null cells, so an unknown code leaves a
        // gap rather than failing.
        CellPtr c(createCellForCode(code, QString(), x, y, m_fix.canvas.get()));
        if (c && !ops.isEmpty())
            c->setOperands(ops);
        return c;
    }

    std::vector<CellPtr> family(const QString &name);
    void render(const QString &name, bool monitor, QImage &image);

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pictures_data();
    void pictures();
};

void tst_paint_images::initTestCase()
{
    // No redirect is given at set-up; render points the canvas at each picture in turn.
    m_fix.setUp();
    // A program window added for the whole suite; cleanupTestCase removes it through clearLists.
    m_fix.addProgramWindow(QStringLiteral("INTR_0(INTR0)"), 2, 0);
}

void tst_paint_images::cleanupTestCase()
{
    // Deletes what initTestCase added and restores the default modes for any later suite in the
    // process.
    m_fix.clearLists();
    PaintFixture::resetModes();
}

std::vector<CellPtr> tst_paint_images::family(const QString &name)
{
    std::vector<CellPtr> cells;
    const QVector<quint8> on{1}, off{0};
    if (name == QLatin1String("contacts")) {
        for (int code = 51; code <= 59; ++code) {
            // Codes 51 to 56 get an X operand; 57 to 59 are the marks without one. Odd codes carry
            // value 1 and even codes value 0, so the edit and monitor pictures differ.
            const bool withOperand = code <= 56;
            // Five cells fit per row: codes 51 to 55 fill row 0 and codes 56 to 59 fill row 1.
            cells.push_back(cell(code, (code - 51) % 5, (code - 51) / 5,
                                 withOperand ? QVector<stGraphIOElemVar>{reg(REG_X, code - 51, 1, (code % 2) ? on : off)}
                                             : QVector<stGraphIOElemVar>{}));
        }
        cells.push_back(cell(51, 4, 1)); // no operand yet: red "????"
        // A wire, and an empty cell with a link down to the wire below it.
        CellPtr wire(createCellForCode(100, QString(), 10, 210, m_fix.canvas.get()));
        CellPtr link(createCellOfType(3, QString(), 140, 110, m_fix.canvas.get(), 0));
        // The link is set only when both cells were created, so a null cell is never dereferenced
        // here.
        if (wire && link)
            link->downElem = wire.get();
        cells.push_back(std::move(wire));
        cells.push_back(std::move(link));
    } else if (name == QLatin1String("coils")) {
        for (int code = 9651; code <= 9658; ++code) {
            // Odd coil codes are on, so some coils show the monitor fill.
            QVector<stGraphIOElemVar> ops{reg(REG_Y, code - 9651, 1, (code % 2) ? on : off)};
            // Codes 9653 to 9656 are the S, SI, R and RI coils, which take a second K operand.
            if (code >= 9653 && code <= 9656)
                ops << reg(REG_K, 3);
            cells.push_back(cell(code, (code - 9651) % 4, (code - 9651) / 4, ops));
        }
    } else if (name == QLatin1String("compares")) {
        // Word, double word and float compares of 5 against 5: "=", ">=" and "<=" conduct.
        stGraphIOElemVar five = reg(REG_K, 0, 4);
        const float f = 5.0f;
        memcpy(&five.nAddr, &f, 4);
        five.bFloat = true;
        stGraphIOElemVar realD20 = reg(REG_D, 20, 4, {0, 0, 0x40, 0xA0}); // 5.0
        realD20.bFloat = true;
        const QVector<QVector<stGraphIOElemVar>> operands{
            {reg(REG_D, 0, 2, {0, 5}), reg(REG_K, 5)},
            {reg(REG_D, 10, 4, {0, 5, 0, 0}), reg(REG_K, 5, 4)},
            {realD20, five}};
        for (int mode = 0; mode < 6; ++mode) {
            const int type = mode % 3;
            // type picks the width (201 word, 202 double word, 203 float). The mode is added to
            // the code as a multiple of 65536, so mode 4 with type 1 gives 202 + 4 × 65536 =
            // 262346.
            CellPtr c = cell(201 + type + mode * 65536, type, mode / 3);
            // Operands are set directly, as in compareMonitorFill. posX spreads the wider compares
            // 200 pixels apart by width, and rows follow mode / 3.
            c->elemVars = operands[type];
            c->posX = 10 + type * 200;
            cells.push_back(std::move(c));
        }
    } else if (name == QLatin1String("boxes")) {
        const QVector<quint8> big{0xE2, 0x40, 0x00, 0x01};
        cells.push_back(cell(10002, 0, 0, {reg(REG_D, 100, 4, big), reg(REG_D, 102, 4), reg(REG_D, 104, 4)}));
        cells.push_back(cell(9901, 1, 0, {reg(REG_D, 0, 2, {0, 42}), reg(REG_D, 1)}));
        cells.push_back(cell(10051, 2, 0, {reg(REG_TV, 210, 2, {0, 37}), reg(REG_K, 50)}));
        cells.push_back(cell(10101, 3, 0, {reg(REG_CV, 5, 2, {0, 7}), reg(REG_K, 10)}));
        cells.push_back(cell(10259, 0, 1, {reg(REG_M, 0), reg(REG_M, 100), reg(REG_K, 16), reg(REG_K, 1)}));
        cells.push_back(cell(10617, 1, 1, {reg(REG_D, 0), reg(REG_K, 4), reg(REG_K, 2), reg(REG_D, 1), reg(REG_K, 3)}));
        cells.push_back(cell(10201, 2, 1, {reg(REG_K, 10)}));
        cells.push_back(cell(10532, 3, 1));
    } else if (name == QLatin1String("special-boxes")) {
        cells.push_back(cell(10450, 0, 0, {reg(REG_K, 0), reg(REG_M, 0), reg(REG_D, 0), reg(REG_D, 1),
                                           reg(REG_D, 2), reg(REG_D, 3, 2, {0, 99})}));
        cells.push_back(cell(10651, 1, 0, {reg(REG_K, 1), reg(REG_D, 0), reg(REG_K, 4)}));
        cells.push_back(cell(10351, 2, 0, {reg(REG_D, 10)}));
        cells.push_back(cell(10301, 3, 0, {reg(REG_K, 0), reg(REG_K, 10)}));
        cells.push_back(cell(10302, 0, 1, {reg(REG_K, 10)}));
        cells.push_back(cell(10400, 1, 1, {reg(REG_K, 1), reg(REG_K, 0), reg(REG_D, 10)}));
    }
    return cells;
}

void tst_paint_images::render(const QString &name, bool monitor, QImage &image)
{
    // Every render begins from the chosen mode; the last line restores write mode.
    g_editMode = monitor ? (EDITMODE_WRITE | EDITMODE_MONITOR) : EDITMODE_WRITE;
    image = QImage(680, 220, QImage::Format_RGB32);
    image.fill(Qt::white);
    // From here until the redirect is removed, each painter a cell opens draws into image.
    m_fix.canvas->setPaintRedirect(&image);
    // The family is rebuilt for each render, so the edit and monitor pictures come from fresh
    // cells.
    const std::vector<CellPtr> cells = family(name);
    for (const CellPtr &c : cells)
        if (c)
            c->paint();
    // The redirect is removed before the image goes out of scope with the caller.
    m_fix.canvas->setPaintRedirect(nullptr);
    g_editMode = EDITMODE_WRITE;
}

void tst_paint_images::pictures_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("filledInMonitor");
    QTest::newRow("contacts") << QStringLiteral("contacts") << true;
    QTest::newRow("coils") << QStringLiteral("coils") << true;
    QTest::newRow("compares") << QStringLiteral("compares") << true;
    // Box families must show no fill pixels, even in monitor mode.
    QTest::newRow("boxes") << QStringLiteral("boxes") << false;
    QTest::newRow("special-boxes") << QStringLiteral("special-boxes") << false;
}

void tst_paint_images::pictures()
{
    QFETCH(QString, family);
    QFETCH(bool, filledInMonitor);
    const QString dir = artefactDir(QStringLiteral("paint"));
    const QRgb fill = qRgb(90, 162, 225);
    // Each family is written twice, as "<family>-edit.png" and "<family>-monitor.png".
    for (bool monitor : {false, true}) {
        QImage image;
        render(family, monitor, image);
        const QString file = QDir(dir).filePath(
            QStringLiteral("%1-%2.png").arg(family, monitor ? QStringLiteral("monitor") : QStringLiteral("edit")));
        QVERIFY2(writePngArtefact(image, file), qPrintable(file));

        // Checks the file as it was written and read back, not the image in memory.
        const QImage back(file);
        QVERIFY(!back.isNull());
        QCOMPARE(back.size(), QSize(680, 220));
        QVERIFY(QFileInfo(file).size() > 1000);
        const QImage rgb = back.convertToFormat(QImage::Format_RGB32);
        QVERIFY2(inkCount(rgb, QRect(), 200) > 500, "the picture is (nearly) empty");
        // The monitor fill is a solid fill: its colour is exact.
        const int filled = countPixels(rgb, QRect(), [fill](QRgb c) { return (c & 0xFFFFFF) == (fill & 0xFFFFFF); });
        if (monitor && filledInMonitor)
            QVERIFY2(filled > 50, qPrintable(QStringLiteral("%1 fill pixels").arg(filled)));
        else
            QCOMPARE(filled, 0);
    }
}

QTEST_MAIN(tst_paint_images)
#include "tst_paint_images.moc"
