#pragma once
// The motion-table section of the project stream: an i32 count, then every registered table in
// ascending id order in its record form. Reading registers every table under its id, with the
// main window (or the given widget) as the parent of its editor.

class QDataStream;
class QWidget;

void writeProjectPulseTables(QDataStream& s);
// False when the section is damaged: the tables read before the damage stay registered and the
// stream's status tells why.
bool readProjectPulseTables(QDataStream& s, QWidget* parentWidget);
