#pragma once
// Pictures that test runs leave for people to look at: LADDER_ARTEFACT_DIR/<sub>, or
// artefacts/<sub> beside the build's bin directory.

#include <QDir>
#include <QImage>
#include <QSaveFile>
#include <QString>

inline QString artefactDir(const QString &sub)
{
    QString dir = qEnvironmentVariable("LADDER_ARTEFACT_DIR");
    if (dir.isEmpty()) {
        const QString bin = qEnvironmentVariable("LADDER_BIN_DIR");
        dir = bin.isEmpty() ? QDir::current().filePath(QStringLiteral("artefacts"))
                            : QDir(bin).filePath(QStringLiteral("../artefacts"));
    }
    dir = QDir(dir).filePath(sub);
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

// Written whole, so a run of a suite beside another never reads a half-written picture.
inline bool writePngArtefact(const QImage &image, const QString &file)
{
    QSaveFile out(file);
    return out.open(QIODevice::WriteOnly) && image.save(&out, "PNG") && out.commit();
}
