#pragma once
// The converted-graphic file (".tvd"): one graphic framed as the graphics download part holding
// it alone, scrambled byte by byte, followed by its preview picture. The graphic import
// dialog's export and the main window's DXF conversion both write it through here; nothing in
// the program reads it back.

#include <QByteArray>
#include <QImage>
#include <QString>

class CADGraphPlaneSYS;

// The file's bytes: u32 N, the N scrambled bytes of [u32 N, i32 1, the graphic record], then
// the picture as a stream image (i32 1 and PNG; i32 0 alone for an empty picture). Little
// endian, stream version 12. The record is written as the graphic stands (no path building).
QByteArray convertedGraphicBytes(const CADGraphPlaneSYS* graphic, const QImage& preview);

// Writes the bytes whole into path: an old file is replaced only once every byte is on disk.
// False with the system's error text when the file cannot be opened or finished.
bool writeConvertedGraphicFile(const QString& path, const QByteArray& bytes, QString* error);

// The converted file of a drawing: its ".dxf" extension, in any case, becomes ".tvd"; any other
// name gets ".tvd" appended, so the drawing is never replaced by its own conversion.
QString convertedGraphicPath(const QString& drawing);
