#pragma once
// Shared helpers of the DXF import tests: the fixture drawings written by
// tests/data/dxf/make_drawings.py, the geometry ezdxf computed for them, byte vectors, and
// where preview pictures go for people to look at.

#include "../TestArtefacts.h"

#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace motion_test {

inline QString drawingPath(const QString& name)
{
    return QDir(qEnvironmentVariable("LADDER_SOURCE_DIR")).filePath("tests/data/dxf/" + name);
}

// geometry.json: {"drawings": {name: [entity, ...]}, "paths": [name, ...]}
inline QJsonObject fixtureGeometry()
{
    QFile f(drawingPath(QStringLiteral("geometry.json")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

inline QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Writes a preview picture into artefacts/motion.
inline bool savePicture(const QImage& image, const QString& name)
{
    return writePngArtefact(image, QDir(artefactDir(QStringLiteral("motion"))).filePath(name + ".png"));
}

} // namespace motion_test
