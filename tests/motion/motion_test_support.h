#pragma once
// Shared helpers of the DXF import tests: the fixture drawings written by
// tests/data/dxf/make_drawings.py, the geometry ezdxf computed for them, byte vectors, and the
// folder pictures go to for people to look at.

#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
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

// LADDER_ARTEFACT_DIR, or artefacts/motion beside the build's bin directory.
inline QString artefactDir()
{
    QString dir = qEnvironmentVariable("LADDER_ARTEFACT_DIR");
    if (dir.isEmpty()) {
        const QString bin = qEnvironmentVariable("LADDER_BIN_DIR");
        dir = bin.isEmpty() ? QDir::current().filePath(QStringLiteral("artefacts/motion"))
                            : QDir(bin).filePath(QStringLiteral("../artefacts/motion"));
    } else {
        dir = QDir(dir).filePath(QStringLiteral("motion"));
    }
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

// Writes a picture whole, so a parallel run never reads half of it.
inline bool savePicture(const QImage& image, const QString& name)
{
    QSaveFile out(QDir(artefactDir()).filePath(name + ".png"));
    return out.open(QIODevice::WriteOnly) && image.save(&out, "PNG") && out.commit();
}

} // namespace motion_test
