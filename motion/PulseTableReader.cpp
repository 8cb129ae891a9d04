/*
 * Maps a type code to its table class and moves single records between a stream and a table.
 * readPulseTable reads the optional length and the type code, creates the table and lets its load
 * read the rest from the id on. On failure it deletes the new table and leaves the stream's status
 * set, so a loop over several records stops at the first bad one. Writing is left entirely to the
 * table's save.
 */
#include "motion/PulseTableReader.h"

#include "common/StreamChecks.h"
#include "motion/CamTable.h"
#include "motion/KeypfTable.h"
#include "motion/LineCircleTables.h"
#include "motion/PlaneSystemTable.h"
#include "motion/PolylineTable.h"
#include "motion/PulseTableForms.h"
#include "motion/TblTable.h"
#include "motion/ZrnrTable.h"

#include <QDataStream>

namespace {

constexpr qint32 kLengthAndType = 6; // the record length's own bytes and the type code

// Steps over the rest of a record whose length was read; false when the length is impossible.
bool skipRecord(QDataStream& s, qint32 length)
{
    // Example: length 30 leaves 24 bytes to skip. A length below 6, or one beyond the bytes left,
    // marks the stream corrupt instead.
    const qint64 rest = qint64(length) - kLengthAndType;
    if (rest < 0 || rest > streamBytesLeft(s)) {
        markStreamCorrupt(s);
        return false;
    }
    return s.skipRawData(int(rest)) == rest;
}

} // namespace

ZelPulseTableData* createPulseTable(qint16 typeCode)
{
    switch (typeCode) {
    case PULSE_TABLE_TBL: return new ZelPulseTableOfTBL(nullptr);
    case PULSE_TABLE_POLYLINE: return new ZelPulseTableDataOfPolyLine(nullptr);
    case PULSE_TABLE_PLANE: return new ZelPulseTableDataOfPlaneSYS(0, nullptr);
    case PULSE_TABLE_LINE: return new ZelPulseTableDataOfLine(nullptr);
    case PULSE_TABLE_CIRCLE: return new ZelPulseTableDataOfCircle(nullptr);
    case PULSE_TABLE_CAM: return new ZelPulseTableDataOfCam(nullptr);
    case PULSE_TABLE_POLYLINE_I: return new ZelPulseTableDataOfPolyLineI(nullptr);
    case PULSE_TABLE_LINE_I: return new ZelPulseTableDataOfLineI(nullptr);
    case PULSE_TABLE_CIRCLE_I: return new ZelPulseTableDataOfCircleI(nullptr);
    case PULSE_TABLE_ZRNR: return new ZelPulseTableDataOfZRNR(nullptr);
    case PULSE_TABLE_KEYPF: return new ZelPulseTableDataOfKeypf(nullptr);
    default: return nullptr;
    }
}

QDataStream& writePulseTable(QDataStream& s, ZelPulseTableData* table)
{
    table->save(s);
    return s;
}

QDataStream& readPulseTable(QDataStream& s, ZelPulseTableData*& table)
{
    const bool withLength = pulseTableLengthOnRead();
    qint32 length = 0;
    qint16 typeCode = 0;
    if (withLength)
        s >> length;
    s >> typeCode;
    // When the head could not be read, no table is created and `table` keeps the caller's null.
    if (s.status() != QDataStream::Ok)
        return s;
    ZelPulseTableData* created = createPulseTable(typeCode);
    // A record that is stepped over leaves the stream Ok with `table` null, so the caller may go
    // on to the next record.
    if (!created) {
        if (withLength)
            skipRecord(s, length);
        else
            markStreamCorrupt(s);
        return s;
    }
    // A load that refuses its data on a stream that is still Ok gets the stream marked corrupt, so
    // the caller sees a failed status either way.
    if (!created->load(s) || s.status() != QDataStream::Ok) {
        if (s.status() == QDataStream::Ok)
            markStreamCorrupt(s);
        delete created;
        return s;
    }
    // `table` is set only here, after a complete load.
    table = created;
    return s;
}

QDataStream& operator<<(QDataStream& s, ZelPulseTableData* table)
{
    return writePulseTable(s, table);
}

QDataStream& operator>>(QDataStream& s, ZelPulseTableData*& table)
{
    return readPulseTable(s, table);
}
