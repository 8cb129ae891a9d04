// libFuzzer entry: arbitrary bytes read as graphic records, little- and big-endian. Besides
// surviving any input without a sanitizer report, a record that read cleanly writes back to
// bytes that read and write to themselves again.
#include "graphic_fuzz.h"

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
        if (paintsPreview(bytes)) {
            bool ok = false;
            g.previewImage(&ok);
            check(ok);
        }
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
