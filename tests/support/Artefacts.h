#pragma once
// Pictures the suites write for people to look at: <root>/<folder>/<name>.png, where the
// root is LADDER_ARTEFACT_DIR or artefacts/ beside the build's bin directory.

#include <QImage>
#include <QString>

namespace ladder_test {

// The folder, made when missing; an absolute path.
QString artefactDir(const QString &folder);

// Writes image as a PNG file whole (never half-written for a reader running beside), and
// gives the file's path; empty when it could not be written.
QString saveArtefact(const QImage &image, const QString &folder, const QString &name);

// Pixels of image with the colour, alpha ignored.
int countColour(const QImage &image, QRgb colour);

} // namespace ladder_test
