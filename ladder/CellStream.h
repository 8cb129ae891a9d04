#pragma once
// Stream form of one cell (clipboard, network records, project file) and the cell factory.

#include <QDataStream>
#include <QString>

class ByteReader;
class GraphIOElemBase;
class LadderCanvas;

// Fewest bytes a cell record takes: type, code, empty name, position, position id, column,
// the two link bools, operand count 0 and its placeholder.
constexpr qint64 kMinCellRecordBytes = 4 + 4 + 4 + 8 + 4 + 4 + 1 + 1 + 4 + 4 + 4;

// Empty texts are written as empty strings, never as null ones, so equal cells give equal bytes.
inline QString streamText(const QString &s)
{
    return s.isNull() ? QString(QLatin1String("")) : s;
}

// Builds the cell class of a type code; null for a type code without a class.
// code is the low 16 bits of the ladder code; compareMode is used by compare contacts only.
GraphIOElemBase *createCellOfType(int typeCode, const QString &name, int x, int y,
                                  LadderCanvas *canvas, int code, int compareMode = 0);
// Builds the cell for a ladder instruction code (compare mode in bits 16 and up).
GraphIOElemBase *createCellForCode(int ladderCode, const QString &name, int x, int y,
                                   LadderCanvas *canvas);

// Writes the record of a cell; a null cell writes nothing.
QDataStream &operator<<(QDataStream &out, GraphIOElemBase *cell);
// Reads one record at the editor's current cell; hands back null when there is no current
// program window, canvas or cell (nothing read), for a type code without a class, or when the
// stream is damaged.
QDataStream &operator>>(QDataStream &in, GraphIOElemBase *&cell);

// The reader's work with its context given: positionBase is the current cell's position id.
GraphIOElemBase *readCellRecord(QDataStream &in, LadderCanvas *canvas, qint32 positionBase);
// The same from bytes in memory (a project file's program bodies).
GraphIOElemBase *readCellRecord(ByteReader &in, LadderCanvas *canvas, qint32 positionBase);
// A record of a program's cell section, read over `empty`, an empty cell of the grid being
// read (or null): a record of an empty cell is read into `empty` itself, which is handed back
// with the record's operands, down-link, position id and column; any other record makes a new
// cell as readCellRecord does. Most cells of a program are empty: this spares making and
// deleting one object for each.
GraphIOElemBase *readCellRecordOver(QDataStream &in, LadderCanvas *canvas, GraphIOElemBase *empty);
GraphIOElemBase *readCellRecordOver(ByteReader &in, LadderCanvas *canvas, GraphIOElemBase *empty);
