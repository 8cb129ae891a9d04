#pragma once
// What both DXF fuzz targets share: the failure signal, a graphic's record, and the offscreen
// application the preview paints under.
#include "motion/CADGraphPlaneSYS.h"

#include <QGuiApplication>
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

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}
