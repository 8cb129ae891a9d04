#pragma once
// Reads the text form of a DXF drawing through dxflib and hands its lines, arcs, circles and
// splines to a CADReader. The drawing is outside input: the adapter feeds dxflib one line at a
// time, so it can refuse what would make the library hang or allocate without bound.

#include <QByteArray>

class CADReader;

// True when the drawing was read: it is not the binary form, it holds a section and the end
// marker, and no declared count exceeds what its bytes can hold. Entities reach the reader as
// they are read, also when the drawing then fails.
bool readDxfDrawing(const QByteArray& bytes, CADReader& reader);
