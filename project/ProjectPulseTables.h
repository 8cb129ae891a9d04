#pragma once
// The motion-table section of the project stream: an i32 count, then every registered table in
// ascending id order in its record form. An open reads the tables first and registers them once
// the whole stream has been read.

#include <QVector>

class QDataStream;
class QWidget;
class ZelPulseTableData;

void writeProjectPulseTables(QDataStream& s);
// Appends the section's tables to `tables` in stream order, registered nowhere (a record of a
// type without a class gives none). False when the section is damaged: the tables read before
// the damage are in `tables` and the stream's status tells why.
bool readProjectPulseTables(QDataStream& s, QVector<ZelPulseTableData*>& tables);
// Registers the tables in order, each with `parentWidget` over its editor: a later table with
// an id replaces an earlier one, a plane system takes its plane (registerPulseTable).
void registerProjectPulseTables(const QVector<ZelPulseTableData*>& tables, QWidget* parentWidget);
// Reads the section and registers its tables with `parentWidget` once it is read whole; a
// damaged section registers none (the tables read are deleted).
bool readProjectPulseTables(QDataStream& s, QWidget* parentWidget);
