#pragma once
// Builders of the built-in reference tables: PLC error messages, system-register notes and
// the withheld motion instructions. Never instantiated; a QObject only for its translation context.

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class InitialConfigurationFile : public QObject
{
    Q_OBJECT
public:
    explicit InitialConfigurationFile(QObject *parent = nullptr) : QObject(parent) {}

    // Fills g_plcErrorMessages (64 texts); does nothing when it already holds an entry.
    static void initPlcErrorMessages();
    // Appends the D and M notes to g_systemRegNotes; does nothing when they are there.
    static void initSystemRegisterNotes();
    // Fills g_motionTypeList with the withheld opcode(s); does nothing when already filled.
    static void initMotionTypeList();
};

// PLC error number (the value of D8176) -> message. Empty until built.
extern QMap<quint16, QString> g_plcErrorMessages;
// Opcodes of motion instructions withheld from the user. Empty until built.
extern QList<qint32> g_motionTypeList;

// Message of an error number; empty for a number without one (adds no entry).
QString plcErrorMessage(quint16 code);
