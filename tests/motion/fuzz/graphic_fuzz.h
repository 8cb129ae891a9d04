#pragma once
// What both DXF fuzz targets share: the failure signal, a graphic's record, and the offscreen
// application the preview paints under.
#include "motion/CADGraphPlaneSYS.h"

#include <QGuiApplication>
#include <QHash>
#include <QIODevice>

#include <cstdlib>

inline void check(bool condition)
{
    if (!condition)
        std::abort();
}

inline QByteArray record(const CADGraphPlaneSYS& g, QDataStream::ByteOrder order)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setByteOrder(order);
    writeGraphicPlane(s, &g);
    return bytes;
}

// Whether this input's preview is painted: painting costs more than everything else an input
// does and takes few paths, so one input in 32 paints, picked by its bytes so that a finding
// reproduces from its input alone.
inline bool paintsPreview(const QByteArray& bytes)
{
    return qHash(bytes) % 32 == 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}
