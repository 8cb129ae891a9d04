#pragma once
// Shared set-up of the motion-table tests: the three gates of the record forms, operands,
// streams and the committed byte vectors (data/motion_vectors.txt, made by
// data/make_motion_vectors.py).

#include "../common/tst_streamfixture.h"
#include "common/PlcModels.h"
#include "link/LinkGlobals.h"
#include "motion/PlaneSystemTable.h"
#include "motion/PulseTableData.h"
#include "motion/PulseTableReader.h"

#include <QFile>
#include <QHash>
#include <QTest>
#include <cstring>

// The state the record forms are chosen by.
struct MotionGates
{
    qint32 version = 20;
    bool transfer = false;
    quint32 firmware = 0;

    void apply() const
    {
        g_readProjectVersion = version;
        g_transferMode = transfer;
        g_plcFirmwareVersion = firmware;
    }
    static MotionGates project(qint32 version = 20) { return {version, false, 0}; }
    static MotionGates transferTo(quint32 firmware) { return {20, true, firmware}; }
};
Q_DECLARE_METATYPE(MotionGates)

// Back to the project form, with no table left in either map.
inline void resetMotionState()
{
    MotionGates().apply();
    clearPulseTables();
    clearPlaneSystems();
}

inline stGraphIOElemVar reg(ePLCRegType kind, qint32 number, quint32 width = 2)
{
    return operandOf(kind, number, width);
}

// A K constant holding single-precision bits, with the float flag.
inline stGraphIOElemVar fk(float value)
{
    stGraphIOElemVar op = operandOf(REG_K, 0);
    std::memcpy(&op.nAddr, &value, sizeof value);
    op.bFloat = true;
    return op;
}

inline QByteArray writeTable(ZelPulseTableData* table)
{
    return writeRecord(table, writePulseTable);
}

// One record read from bytes under the gates in force; null when none was made.
inline ZelPulseTableData* readTable(const QByteArray& bytes, QDataStream::Status* status = nullptr,
                                    bool* atEnd = nullptr)
{
    QDataStream s(bytes);
    prepareStream(s);
    ZelPulseTableData* table = nullptr;
    readPulseTable(s, table);
    if (status)
        *status = s.status();
    if (atEnd)
        *atEnd = s.atEnd();
    return table;
}

// A table read back is registered as the project reader would, so the maps own what they must.
inline ZelPulseTableData* readAndRegister(const QByteArray& bytes,
                                          QDataStream::Status* status = nullptr)
{
    ZelPulseTableData* table = readTable(bytes, status);
    if (table)
        registerPulseTable(table);
    return table;
}

inline QByteArray motionVector(const QString& name)
{
    static QHash<QString, QByteArray> vectors;
    if (vectors.isEmpty()) {
        QFile f(qEnvironmentVariable("LADDER_SOURCE_DIR")
                + "/tests/motion/data/motion_vectors.txt");
        if (f.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : f.readAll().split('\n')) {
                const QList<QByteArray> parts = line.trimmed().split(' ');
                if (parts.size() == 2)
                    vectors.insert(QString::fromLatin1(parts[0]), QByteArray::fromHex(parts[1]));
            }
        }
    }
    return vectors.value(name);
}
