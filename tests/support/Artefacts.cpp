/*
 * Finds or creates the folder for test pictures, writes images into it as PNG files and counts the
 * pixels of a given colour. The root folder is LADDER_ARTEFACT_DIR if set, otherwise
 * LADDER_BIN_DIR/../artefacts, otherwise artefacts in the current directory.
 */
#include "support/Artefacts.h"

#include <QDir>
#include <QSaveFile>

namespace ladder_test {

QString artefactDir(const QString &folder)
{
    QString root = qEnvironmentVariable("LADDER_ARTEFACT_DIR");
    if (root.isEmpty()) {
        const QString bin = qEnvironmentVariable("LADDER_BIN_DIR");
        root = bin.isEmpty() ? QDir::current().filePath(QStringLiteral("artefacts"))
                             : QDir(bin).filePath(QStringLiteral("../artefacts"));
    }
    const QString dir = QDir(root).filePath(folder);
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

QString saveArtefact(const QImage &image, const QString &folder, const QString &name)
{
    const QString file = QDir(artefactDir(folder)).filePath(name + QStringLiteral(".png"));
    QSaveFile out(file);
    // QSaveFile writes to a temporary file and replaces the target only on commit. If any of the
    // three steps fails, no partial file is left and the caller gets an empty path.
    if (!out.open(QIODevice::WriteOnly) || !image.save(&out, "PNG") || !out.commit())
        return QString();
    return file;
}

int countColour(const QImage &image, QRgb colour)
{
    // RGB32 gives one QRgb per pixel whatever the source format. Masking with 0xFFFFFF drops
    // alpha, so 0xFF102030 matches 0x00102030.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            n += (line[x] & 0xFFFFFF) == (colour & 0xFFFFFF);
    }
    return n;
}

} // namespace ladder_test
