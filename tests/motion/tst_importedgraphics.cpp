// Imported graphics: the graphic record, the list of graphics, the plane selector and the
// release of the project's graphics.
#include "motion/ImportedGraphics.h"

#include "../common/tst_streamfixture.h"
#include "motion_test_support.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>

using motion_test::hex;

namespace {

QByteArray record(const CADGraphPlaneSYS& g, QDataStream::ByteOrder order = QDataStream::LittleEndian)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    prepareStream(s);
    s.setByteOrder(order);
    writeGraphicPlane(s, &g);
    return bytes;
}

QDataStream::Status readRecord(const QByteArray& bytes, CADGraphPlaneSYS& g, bool* atEnd = nullptr)
{
    QDataStream s(bytes);
    prepareStream(s);
    readGraphicPlane(s, &g);
    if (atEnd)
        *atEnd = s.atEnd();
    return s.status();
}

std::unique_ptr<CADGraphPlaneSYS> graphicOf(const QString& drawing)
{
    auto g = std::make_unique<CADGraphPlaneSYS>();
    g->reader.readDxfFile(motion_test::drawingPath(drawing));
    return g;
}

stGraphIOElemVar operand(ePLCRegType kind, qint32 number)
{
    stGraphIOElemVar op;
    op.eRegType = kind;
    op.nAddr = number;
    return op;
}

} // namespace

class tst_importedgraphics : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void defaults();
    void smallestRecord_data();
    void smallestRecord();
    void roundTrip_data();
    void roundTrip();
    void storedNames_data();
    void storedNames();
    void pathIsBuiltOnce();
    void planeSelector();
    void damagedRecords();
    void graphicList();
    void release();
};

void tst_importedgraphics::cleanup()
{
    setImportedGraphicsViewDiscarder(nullptr);
    releaseImportedGraphics();
}

void tst_importedgraphics::defaults()
{
    const CADGraphPlaneSYS g;
    QCOMPARE(g.plane, qint16(1));
    QVERIFY(!g.pathBuilt);
    QCOMPARE(g.speed.eRegType, REG_K);
    QCOMPARE(g.speed.nAddr, 0);
    QVERIFY(g.speed.bFloat);
    QCOMPARE(g.acceleration.eRegType, REG_K);
    QVERIFY(!g.acceleration.bFloat);
    QCOMPARE(g.deceleration.eRegType, REG_K);
    QVERIFY(g.name().isEmpty());
}

void tst_importedgraphics::smallestRecord_data()
{
    QTest::addColumn<bool>("bigEndian");
    QTest::addColumn<QByteArray>("bytes");
    // The name's units are high byte first in a little-endian stream too.
    QTest::newRow("little-endian") << false
                                   << hex("22 00 00 00 04 00 00 61 00 62 01 00"
                                          " 10 00 00 00 00 00 10 00 00 00 00 00 10 00 00 00 00 00"
                                          " 00 00 00 00");
    QTest::newRow("big-endian") << true
                                << hex("00 00 00 22 00 04 00 61 00 62 00 01"
                                       " 00 10 00 00 00 00 00 10 00 00 00 00 00 10 00 00 00 00"
                                       " 00 00 00 00");
}

// A graphic named ab, plane 1, operands K0, K0, K0 and no entities: 34 bytes.
void tst_importedgraphics::smallestRecord()
{
    QFETCH(bool, bigEndian);
    QFETCH(QByteArray, bytes);
    CADGraphPlaneSYS g;
    g.reader.graphicNameFromPath(QStringLiteral("ab"));
    QCOMPARE(record(g, bigEndian ? QDataStream::BigEndian : QDataStream::LittleEndian).toHex(' '),
             bytes.toHex(' '));
    const QByteArray own = g.recordBytes();
    QCOMPARE(own.size(), 34);
    QCOMPARE(own.left(4), hex("00 00 00 79")); // the placeholder 121
}

void tst_importedgraphics::roundTrip_data()
{
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<bool>("buildFirst");
    QTest::newRow("built slot") << "slot.dxf" << true;
    QTest::newRow("unbuilt square") << "square.dxf" << false;
    QTest::newRow("built splines") << "spline_chain.dxf" << true;
    QTest::newRow("everything") << "entities.dxf" << true;
}

// Written, read and written again byte for byte; recordBytes is as long as the record.
void tst_importedgraphics::roundTrip()
{
    QFETCH(QString, drawing);
    QFETCH(bool, buildFirst);
    auto g = graphicOf(drawing);
    g->setPlane(3);
    g->speed = operand(REG_D, 100);
    g->speed.bFloat = true;
    g->acceleration = operand(REG_K, 250);
    g->deceleration = operand(REG_D, 8000);
    if (buildFirst)
        g->buildPath();
    const QByteArray once = record(*g);

    CADGraphPlaneSYS back;
    bool atEnd = false;
    QCOMPARE(readRecord(once, back, &atEnd), QDataStream::Ok);
    QVERIFY(atEnd);
    QCOMPARE(back.name(), drawing.chopped(4));
    QCOMPARE(back.plane, qint16(3));
    QCOMPARE(back.speed.eRegType, REG_D);
    QCOMPARE(back.speed.nAddr, 100);
    QVERIFY(back.speed.bFloat);
    QCOMPARE(back.deceleration.eRegType, REG_D); // 40000 travels as 0x9C40
    QCOMPARE(back.deceleration.nAddr, 8000);
    QVERIFY(!back.pathBuilt);
    QCOMPARE(record(back), once);

    // recordBytes builds the path first; it is as long as the record then written.
    const QByteArray own = g->recordBytes();
    QVERIFY(g->pathBuilt);
    QCOMPARE(own.size(), record(*g).size());
    // An unbuilt graphic is written in drawing order; each entity read after the first then
    // starts where the one before ends.
    if (!buildFirst) {
        const QList<MyData*>& list = back.reader.entities();
        QCOMPARE(list.size(), 4);
        QCOMPARE(QPointF(list.at(0)->startX, list.at(0)->startY), QPointF(0, 0));
        QCOMPARE(QPointF(list.at(2)->startX, list.at(2)->startY), QPointF(15, 15));
        QCOMPARE(QPointF(list.at(2)->endX, list.at(2)->endY), QPointF(15, 15));
    }
}

void tst_importedgraphics::storedNames_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("name");
    QTest::newRow("full path ending in .dxf") << "C:\\图纸\\齿轮.dxf" << "齿轮";
    QTest::newRow("Linux path") << "/tmp/../etc/plate.dxf" << "plate";
    QTest::newRow("upper-case ending kept") << "part.DXF" << "part.DXF";
}

// A stored name goes through the same rule as a path, so it never holds a separator.
void tst_importedgraphics::storedNames()
{
    QFETCH(QString, stored);
    QFETCH(QString, name);
    QByteArray units;
    for (QChar c : stored)
        units.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    prepareStream(s);
    s << qint32(0) << quint16(units.size() + 1); // an odd byte count: the last byte is not read
    s.writeRawData(units.constData(), int(units.size()));
    s << qint16(2) << qint16(16) << qint32(0) << qint16(16) << qint32(0) << qint16(16) << qint32(0)
      << qint32(0);
    CADGraphPlaneSYS g;
    QCOMPARE(readRecord(bytes, g), QDataStream::Ok);
    QCOMPARE(g.name(), name);
    QCOMPARE(g.plane, qint16(2));
}

void tst_importedgraphics::pathIsBuiltOnce()
{
    auto g = graphicOf("slot.dxf");
    g->buildPath();
    QVERIFY(g->pathBuilt);
    const QByteArray built = record(*g);
    g->reader.addLine({50, 50, 60, 60}); // would be joined if the path were built again
    g->buildPath();
    QCOMPARE(g->reader.entities().size(), 6);

    // Read back, the graphic is not marked built, yet building leaves the path as it is.
    CADGraphPlaneSYS back;
    readRecord(built, back);
    back.buildPath();
    QVERIFY(back.pathBuilt);
    QCOMPARE(record(back), built);

    QSignalSpy spy(&back, &CADGraphPlaneSYS::messageThisComboBoxChange);
    back.on_isRecombinationStateChange(4);
    QVERIFY(!back.pathBuilt);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<CADGraphPlaneSYS*>(), &back);
}

void tst_importedgraphics::planeSelector()
{
    auto g = std::make_unique<CADGraphPlaneSYS>();
    g->setPlane(4);
    QComboBox* combo = g->planeCombo(); // made now, showing the plane set before
    QCOMPARE(combo->count(), 5);
    QCOMPARE(combo->itemText(0), QStringLiteral("1号平面系统"));
    QCOMPARE(combo->itemText(4), QStringLiteral("5号平面系统"));
    QCOMPARE(combo->currentIndex(), 3);
    QCOMPARE(g->planeCombo(), combo);

    // Choosing an entry changes the plane only when it is taken from the selector.
    combo->setCurrentIndex(1);
    QCOMPARE(g->plane, qint16(4));
    g->showPlane();
    QCOMPARE(combo->currentIndex(), 3);
    combo->setCurrentIndex(1);
    g->planeFromCombo();
    QCOMPARE(g->plane, qint16(2));

    // A plane outside 1 to 5 is kept and leaves no entry selected; taking it then gives 0.
    g->setPlane(9);
    QCOMPARE(g->plane, qint16(9));
    QCOMPARE(combo->currentIndex(), -1);
    g->planeFromCombo();
    QCOMPARE(g->plane, qint16(0));

    // The graphic deletes a selector nobody took, and leaves one a table took.
    QPointer<QComboBox> own = combo;
    g.reset();
    QVERIFY(own.isNull());
    QWidget table;
    auto h = std::make_unique<CADGraphPlaneSYS>();
    QPointer<QComboBox> taken = h->planeCombo();
    taken->setParent(&table);
    h.reset();
    QVERIFY(!taken.isNull());
}

void tst_importedgraphics::damagedRecords()
{
    auto g = graphicOf("spline_chain.dxf");
    g->buildPath();
    const QByteArray whole = record(*g);
    for (int n = 0; n < whole.size(); ++n) {
        CADGraphPlaneSYS cut;
        QVERIFY(readRecord(whole.left(n), cut) != QDataStream::Ok);
    }
    // An entity count of 2e9 in the record.
    QByteArray huge = hex("22 00 00 00 04 00 00 61 00 62 01 00"
                          " 10 00 00 00 00 00 10 00 00 00 00 00 10 00 00 00 00 00 00 94 35 77");
    CADGraphPlaneSYS h;
    QCOMPARE(readRecord(huge, h), QDataStream::ReadCorruptData);
    QVERIFY(h.reader.entities().isEmpty());
    QCOMPARE(h.name(), QStringLiteral("ab"));
}

void tst_importedgraphics::graphicList()
{
    QList<CADGraphPlaneSYS*> graphics;
    auto a = graphicOf("slot.dxf");
    auto b = graphicOf("circle.dxf");
    a->buildPath();
    b->setPlane(5);
    QByteArray bytes;
    {
        QDataStream s(&bytes, QIODevice::WriteOnly);
        prepareStream(s);
        writeGraphicList(s, {a.get(), b.get()});
    }
    QCOMPARE(bytes.left(4), hex("02 00 00 00"));
    {
        QDataStream s(bytes);
        prepareStream(s);
        QVERIFY(readGraphicList(s, importedGraphics));
        QVERIFY(s.atEnd());
    }
    QCOMPARE(importedGraphics.size(), 2);
    QCOMPARE(record(*importedGraphics.at(0)), record(*a));
    QCOMPARE(record(*importedGraphics.at(1)), record(*b));

    // A count the bytes cannot hold reads nothing.
    for (const char* count : {"00 94 35 77", "FF FF FF FF", "03 00 00 00"}) {
        QByteArray damaged = bytes;
        damaged.replace(0, 4, hex(count));
        QDataStream s(damaged);
        prepareStream(s);
        QList<CADGraphPlaneSYS*> list;
        QVERIFY(!readGraphicList(s, list));
        QVERIFY(list.size() <= 3);
        qDeleteAll(list);
    }
}

void tst_importedgraphics::release()
{
    auto* a = new CADGraphPlaneSYS;
    auto* b = new CADGraphPlaneSYS;
    QPointer<CADGraphPlaneSYS> watchA = a, watchB = b;
    importedGraphics = {a, b, a};
    int discarded = 0;
    setImportedGraphicsViewDiscarder([&discarded] {
        ++discarded;
        importedGraphics.clear(); // as the dialog's destructor does
    });
    releaseImportedGraphics();
    QCOMPARE(discarded, 1);
    QVERIFY(importedGraphics.isEmpty());
    QVERIFY(watchA.isNull());
    QVERIFY(watchB.isNull());
}

QTEST_MAIN(tst_importedgraphics)
#include "tst_importedgraphics.moc"
