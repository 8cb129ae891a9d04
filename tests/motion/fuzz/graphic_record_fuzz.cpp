// libFuzzer entry: arbitrary bytes read as graphic records, little- and big-endian. Besides
// surviving any input without a sanitizer report, a record that read cleanly writes back to
// bytes that read and write to themselves again.
#include "motion/CADGraphPlaneSYS.h"

#include <QGuiApplication>
#include <QIODevice>

#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

QByteArray record(const CADGraphPlaneSYS& g, QDataStream::ByteOrder order)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setByteOrder(order);
    writeGraphicPlane(s, &g);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    for (auto order : {QDataStream::LittleEndian, QDataStream::BigEndian}) {
        QDataStream in(bytes);
        in.setByteOrder(order);
        CADGraphPlaneSYS g;
        readGraphicPlane(in, &g);
        g.buildPath();
        bool ok = false;
        g.previewImage(&ok);
        check(ok);
        if (in.status() != QDataStream::Ok)
            continue;
        const QByteArray once = record(g, order);
        QDataStream again(once);
        again.setByteOrder(order);
        CADGraphPlaneSYS back;
        readGraphicPlane(again, &back);
        check(again.status() == QDataStream::Ok && again.atEnd());
        // Every read drops one trailing ".dxf" from the name; the rest stays as it was.
        if (!g.name().endsWith(QLatin1String(".dxf")))
            check(record(back, order) == once);
    }
    return 0;
}
