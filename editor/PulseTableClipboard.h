#pragma once
// The motion tables that travel on the clipboard with copied instructions: an i32 count, then
// the tables' records. Both directions use the form this program writes outside a transfer,
// whatever project was opened before, so a copy always pastes back as it was written.

#include <QByteArray>
#include <QList>
#include <QVector>

class QDataStream;
class QWidget;
class ZelPulseTableData;

// The records of the given registered tables (ids not registered are left out), little-endian.
QByteArray copyPulseTables(const QList<qint32>& ids);
// Reads the records: a table whose id is not yet registered is registered with parentWidget as
// its editor's parent; one whose id is registered is dropped. Returns the number registered;
// a damaged payload stops the read there.
int pastePulseTables(const QByteArray& payload, QWidget* parentWidget);

// The editor clipboard's table section, in the settings of the stream given: an i32 count, then
// the records in the order given (a table named twice is written twice).
void writePulseTableSection(QDataStream& s, const QVector<ZelPulseTableData*>& tables);
// Reads a section into new tables owned by the caller (appended to tables). False on a short
// or damaged section, an impossible count or a record of a type without a table class; the
// tables read so far stay in the list for the caller to delete.
bool readPulseTableSection(QDataStream& s, QVector<ZelPulseTableData*>* tables, qint32 maxCount);
// Registers each table whose id is free, with parentWidget as its editor's parent, and deletes
// the others (the pasted instructions then name the table already there). Empties the list;
// returns the number registered.
int adoptPulseTables(QVector<ZelPulseTableData*>& tables, QWidget* parentWidget);
