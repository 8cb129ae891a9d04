#pragma once
// The fixture project of the transfer-part suites: the records that data/make_part_vectors.py
// encodes independently (code image, comments, Modbus tables), plus motion tables and an
// imported graphic, and the byte vectors of data/part_vectors.txt.

#include "TransferTestProject.h"
#include "common/GraphIOElemVar.h"
#include "motion/LineCircleTables.h"
#include "motion/PulseTableReader.h"
#include "link/UpDownComm.h"

#include <QFile>
#include <QMap>
#include <cstring>

namespace transfer_fixture {

inline QMap<QString, QByteArray> partVectors()
{
    QMap<QString, QByteArray> v;
    QFile f(qEnvironmentVariable("LADDER_SOURCE_DIR") + "/tests/link/data/part_vectors.txt");
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : f.readAll().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 2)
                v.insert(QString::fromLatin1(parts[0]), QByteArray::fromHex(parts[1]));
        }
    }
    return v;
}

inline stCodeInstr instr(quint16 code, QVector<stCodeOperand> operands = {})
{
    stCodeInstr i;
    i.nCode = code;
    i.nOperandCount = quint8(operands.size());
    i.vecOperands = operands;
    return i;
}

inline stCodeOperand codeOp(quint8 kind, quint32 value, quint32 index = 0) { return {kind, value, index}; }

template <int N> void setText(char (&field)[N], const QByteArray &utf8)
{
    std::memset(field, 0, N);
    std::memcpy(field, utf8.constData(), size_t(qMin(int(utf8.size()), N)));
}

// Main program LD X0, MOV-like D100V3 K5 between two networks markers; subroutine 10 OUT Y1.
inline stCodeImage codeImage()
{
    stCodeImage image;
    image.nMagic = kCodeImageMagic;
    image.nVersion = 20;
    image.vecMainCode = {instr(144), instr(1, {codeOp(0x23, 0x22010000)}),
                         instr(100, {codeOp(0x49, 0x200019C8, 0x20005906), codeOp(1, 5)}), instr(145)};
    image.nMainCount = quint32(image.vecMainCode.size());
    image.nSubTableAddress = 0x0801A804 + 56 + (3 + 3 + 9 + 3 + 18 + 3); // code base + header + main code
    setText(image.szMainName, QString::fromUtf8("主程序").toUtf8());
    setText(image.szMainPassword, "ab");
    stSubprogramEntry entry;
    entry.nNumber = 10;
    entry.nAddress = image.nSubTableAddress + 4 + 48;
    setText(entry.szName, "SBR_0");
    stSubprogramCode sub;
    sub.vecCode = {instr(144), instr(3, {codeOp(0x24, 0x22010804)}), instr(145)};
    sub.nCount = quint32(sub.vecCode.size());
    image.nSubCount = 1;
    image.vecSubTable = {entry};
    image.vecSubCode = {sub};
    return image;
}

inline ElemCommentEntry commentRow(quint16 address, quint16 uses, const QString &text)
{
    ElemCommentEntry e;
    e.address = address;
    e.useCount = uses;
    e.comment = text;
    return e;
}

// Two program windows and two comment groups.
inline void setComments(TestProject &project)
{
    project.programs = {{QString::fromUtf8("主程序说明"), {QString::fromUtf8("网络一"), QString(), QString("")}},
                        {QString(), {}}};
    g_elemCommentTable = {{REG_D, {commentRow(0, 2, QString::fromUtf8("启动")), commentRow(100, 1, QString())}},
                          {REG_T, {commentRow(5, 3, "T5")}}};
}

inline ModbusCommand command(int station, int code, int start, int length, const QString &element)
{
    ModbusCommand c;
    c.station = quint8(station);
    c.functionCode = quint8(code);
    c.slaveAddress = quint16(start);
    c.length = quint16(length);
    c.masterElement = element;
    return c;
}

// Master elements in their canonical text, as an upload gives them back.
inline void setModbusTables()
{
    ModbusTable a;
    a.name = QString::fromUtf8("主站1");
    a.comment = QString::fromUtf8("读从站");
    a.commands = {command(1, 3, 100, 2, "D100"), command(2, 5, 7, 1, "Y010")};
    ModbusTable b;
    b.name = "T2";
    b.comment = "";
    b.commands = {command(3, 15, 0, 8, "M20")};
    modbusTables = {a, b};
}

// Four motion tables of different types, registered by id (the line table with its segment
// list closed, as its editor leaves it).
inline void setPulseTables()
{
    for (qint16 type : {PULSE_TABLE_TBL, PULSE_TABLE_CAM, PULSE_TABLE_LINE, PULSE_TABLE_KEYPF}) {
        ZelPulseTableData *t = createPulseTable(type);
        if (auto *line = dynamic_cast<InterpolationTableData *>(t))
            line->setSegments(line->segments());
        pulseTableIdMap.insert(t->id, t);
    }
}

inline void setGraphics()
{
    auto *g = new CADGraphPlaneSYS;
    g->reader.graphicNameFromPath("frame.dxf");
    g->reader.addLine({0, 0, 10, 0});
    g->reader.addCircle({5, 5, 2.5});
    g->plane = 2;
    g->speed = operandOf(REG_D, 100);
    g->acceleration = operandOf(REG_K, 50);
    g->deceleration = operandOf(REG_D, 102);
    importedGraphics.append(g);
}

inline ElemInitData elemInit(int start, int count, const QByteArray &image)
{
    ElemInitData d;
    d.startAddress = quint16(start);
    d.wordCount = quint16(count);
    d.values = image;
    return d;
}

// Each motion table's record by id, and each graphic's record, as the part writers write them.
inline QMap<int, QByteArray> pulseTableRecords()
{
    QMap<int, QByteArray> records;
    for (auto it = pulseTableIdMap.cbegin(); it != pulseTableIdMap.cend(); ++it) {
        QByteArray bytes;
        QDataStream s(&bytes, QIODevice::WriteOnly);
        UpDownComm::prepareStream(s);
        writePulseTable(s, it.value());
        records.insert(it.key(), bytes);
    }
    return records;
}

inline QList<QByteArray> graphicRecords()
{
    QList<QByteArray> records;
    for (CADGraphPlaneSYS *g : importedGraphics) {
        QByteArray bytes;
        QDataStream s(&bytes, QIODevice::WriteOnly);
        UpDownComm::prepareStream(s);
        writeGraphicPlane(s, g);
        records.append(bytes);
    }
    return records;
}

} // namespace transfer_fixture
