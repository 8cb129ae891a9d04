#pragma once
// Base of every motion table. A motion instruction keeps its parameters in one table, named by
// the instruction's last operand (a K constant holding the table id). Tables of the open
// project are registered in pulseTableIdMap; one record form carries them through the project
// file, the clipboard and the pulse-table part of a transfer (see PulseTableReader.h).

#include "common/GraphIOElemVar.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVector>

class QDataStream;
class QWidget;

// Table type codes: the instruction-list opcode of the table's instruction; 223 is the
// plane-system table, which no instruction names.
enum PulseTableType : qint16 {
    PULSE_TABLE_TBL = 221,
    PULSE_TABLE_POLYLINE = 222,
    PULSE_TABLE_PLANE = 223,
    PULSE_TABLE_LINE = 224,
    PULSE_TABLE_CIRCLE = 225,
    PULSE_TABLE_CAM = 228,
    PULSE_TABLE_POLYLINE_I = 230,
    PULSE_TABLE_LINE_I = 231,
    PULSE_TABLE_CIRCLE_I = 232,
    PULSE_TABLE_ZRNR = 241,
    PULSE_TABLE_KEYPF = 243
};

class ZelPulseTableData : public QObject
{
    Q_OBJECT
public:
    // Stores the caption and draws a fresh id (makeTableId); subclasses pass no parent.
    ZelPulseTableData(const QString& caption, QObject* parent);
    ~ZelPulseTableData() override;

    // Writes the whole record: the length (where the writer's rule asks for it), the type code,
    // the id and the body.
    virtual bool save(QDataStream& s) = 0;
    // Reads the record from the id on (the reader has taken the length and the type code).
    // False when the stream ended early or held damaged data: the table is then incomplete.
    virtual bool load(QDataStream& s) = 0;
    // Edits the table for the instruction whose operands are given; true when the user accepted,
    // with the operands updated and the last one naming the table.
    virtual bool edit(QVector<stGraphIOElemVar>& operands) = 0;
    // The table's view action (a double-click in monitor mode).
    virtual bool showView() = 0;

    void setParentWidget(QWidget* widget);
    // Gives the table a new id: the local date and time as (month * 100 + day) * 10^6 +
    // hh * 10^4 + mm * 100 + ss, plus a random number below 100000 from a source seeded with
    // the calendar time; drawn again while pulseTableIdMap holds the id.
    void makeTableId();

    qint32 id = 0;
    QString caption;
    qint16 typeCode = 0;
    QWidget* parentWidget = nullptr; // over which the table's editor opens; not owned

protected:
    // Steps after seeding: one more id from the source's next numbers, free in the registry.
    static qint32 drawTableId();
    // Writes the length (when the writer's rule asks for it), the type code and the id.
    void writeRecordHead(QDataStream& s, qint32 length) const;
};

// The random part of table ids. The default is the C library generator (srand, rand); tests
// install a scripted source.
class TableIdSource
{
public:
    virtual ~TableIdSource();
    virtual void seed(quint32 seconds);
    // A non-negative number.
    virtual int next();

    static TableIdSource& current();
    // Installs `source` (not owned) for the whole process; null restores the C generator.
    static void install(TableIdSource* source);
};

// Every motion table of the open project by id, iterated in ascending id order. Plane-system
// tables (type 223) are registered here too but belong to planeSystemMap, which deletes them.
extern QMap<int, ZelPulseTableData*> pulseTableIdMap;

// For a save that writes its record first and its length afterwards: writes end - start as a
// signed 32-bit value at device position start and moves the device to end.
void patchRecordLength(QDataStream& s, qint64 start, qint64 end);

// Registers a table read from a stream under its id; a plane system also takes its plane
// (adoptPlaneSystem). A table registered under that id before is replaced and deleted, except
// a plane system (planeSystemMap owns those).
void registerPulseTable(ZelPulseTableData* table);
// Takes every entry of the table out of the registry (the table itself stays).
void unregisterPulseTable(const ZelPulseTableData* table);
// Empties the registry and deletes every table in it except the plane systems (close, upload).
void clearPulseTables();
// Drops every registered table whose id is neither in referencedIds nor a plane system's
// (collectPlaneSystemIds), deleting the dropped tables except plane systems (the conversion
// before a compile or a download).
void prunePulseTables(const QSet<int>& referencedIds);

// Operand of the given kind and number, every other field at its default.
stGraphIOElemVar operandOf(ePLCRegType kind, qint32 number, quint32 width = 2);
// Sets only the kind and the number of an instruction operand; its width, flags, index
// register, variable name and bit stay as the instruction has them.
void assignKindAndNumber(stGraphIOElemVar& op, ePLCRegType kind, qint32 number);
