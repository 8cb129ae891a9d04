// libFuzzer entry: arbitrary bytes read as a DXF drawing, then ordered into a path, written as a
// graphic record and read back, and shown as a preview (a sample of inputs). Besides surviving
// any input without a sanitizer report: every entity kept is finite, the path starts at the origin and each entity
// starts within the join tolerance of the one before, the record reads back to itself, and the
// preview is never larger than the drawing's crop allows.
#include "graphic_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    CADGraphPlaneSYS g;
    g.reader.readDxfBytes(bytes);
    for (const MyData* e : g.reader.entities())
        check(e->isFinite() && e->fromDrawing == 1);

    g.buildPath();
    const QList<MyData*>& path = g.reader.entities();
    for (qsizetype i = 0; i < path.size(); ++i) {
        const MyData* e = path.at(i);
        const MyData* before = i ? path.at(i - 1) : nullptr;
        const double gap = before ? pointDistance(before->endX, before->endY, e->startX, e->startY)
                                  : pointDistance(0, 0, e->startX, e->startY);
        check(gap <= double(0.05f));
    }

    const QByteArray once = record(g, QDataStream::LittleEndian);
    CADGraphPlaneSYS back;
    QDataStream in(once);
    in.setByteOrder(QDataStream::LittleEndian);
    readGraphicPlane(in, &back);
    check(in.status() == QDataStream::Ok && in.atEnd() && record(back, QDataStream::LittleEndian) == once);

    if (paintsPreview(bytes)) {
        bool ok = false;
        const QImage preview = g.previewImage(&ok);
        check(ok && preview.width() <= 10000 && preview.height() <= 10000);
    }
    return 0;
}
