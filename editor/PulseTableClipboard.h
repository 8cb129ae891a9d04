#pragma once
// The motion tables that travel on the clipboard with copied instructions: an i32 count, then
// the tables' records. Both directions use the form this program writes outside a transfer,
// whatever project was opened before, so a copy always pastes back as it was written.

#include <QByteArray>
#include <QList>

class QWidget;
class ZelPulseTableData;

// The records of the given registered tables (ids not registered are left out), little-endian.
QByteArray copyPulseTables(const QList<qint32>& ids);
// Reads the records: a table whose id is not yet registered is registered with parentWidget as
// its editor's parent; one whose id is registered is dropped. Returns the number registered;
// a damaged payload stops the read there.
int pastePulseTables(const QByteArray& payload, QWidget* parentWidget);
