/*
 * Fills the shared part tables once, frames parts behind a little-endian length prefix, and
 * converts bytes with a bit permutation and an XOR. The permutation tables are computed on first
 * use and serve both directions.
 */
#include "link/UpDownComm.h"

#include <QIODevice>

QMap<quint8, QString> UpDownComm::partNames;
QMap<quint8, QString> UpDownComm::downloadErrors;
QMap<quint8, quint32> UpDownComm::partMinFirmware;

void UpDownComm::initDownloadPartNames()
{
    // The name map doubles as the done flag, so repeat calls return at once.
    if (!partNames.isEmpty())
        return;
    struct PartRow { quint8 code; const char *name; quint32 minFirmware; };
    static const PartRow parts[] = {
        {0x7B, QT_TR_NOOP("梯形图程序"), 0},   {0x7C, QT_TR_NOOP("软元件初始化"), 0},
        {0x7D, QT_TR_NOOP("配置信息"), 0},     {0x7E, QT_TR_NOOP("注释信息"), 0},
        {0x7F, QT_TR_NOOP("Modbus表格"), 0},   {0x82, QT_TR_NOOP("函数功能块"), 0},
        {0x86, QT_TR_NOOP("脉冲参数表"), 0x965}, {0x87, QT_TR_NOOP("导入文件"), 0x1016},
        {0x76, QT_TR_NOOP("梯形图程序"), 0},   {0x77, QT_TR_NOOP("软元件初始化"), 0},
        {0x78, QT_TR_NOOP("配置信息"), 0},     {0x79, QT_TR_NOOP("注释信息"), 0},
        {0x80, QT_TR_NOOP("Modbus表格"), 0},   {0x73, QT_TR_NOOP("脉冲参数表"), 0x965},
        {0x74, QT_TR_NOOP("导入文件"), 0x1016},
    };
    for (const PartRow &row : parts) {
        // QT_TR_NOOP only marks the texts for extraction; tr translates them here, in this class's
        // context, at the time of the call.
        partNames.insert(row.code, tr(row.name));
        partMinFirmware.insert(row.code, row.minFirmware);
    }
    downloadErrors.insert(0x14, tr("下载确认失败"));
    downloadErrors.insert(0x15, tr("下载失败,当前PLC不支持"));
    downloadErrors.insert(0x16, tr("下载失败,大小超出限制"));
    downloadErrors.insert(0x17, tr("下载失败,该型号不支持单独下载"));
    downloadErrors.insert(0x18, tr("下载失败,与梯形图区总大小超出限制"));
}

void UpDownComm::prepareStream(QDataStream &s)
{
    s.setByteOrder(QDataStream::LittleEndian);
    s.setVersion(QDataStream::Qt_4_6);
}

QByteArray UpDownComm::framedPart(const std::function<void(QDataStream &)> &write)
{
    QByteArray part;
    {
        QDataStream s(&part, QIODevice::WriteOnly);
        prepareStream(s);
        write(s);
    }
    prependPartLength(part);
    return part;
}

void UpDownComm::prependPartLength(QByteArray &part)
{
    // The length counts the prefix itself: a 10-byte payload gives 14, sent as 0E 00 00 00 before
    // it.
    const quint32 length = quint32(part.size()) + 4;
    char prefix[4];
    for (int i = 0; i < 4; ++i)
        prefix[i] = char((length >> (8 * i)) & 0xFF);
    part.prepend(prefix, 4);
}

namespace {

// The permutation and its inverse as byte tables, built once.
struct ScrambleTables
{
    quint8 forward[256];
    quint8 backward[256];

    ScrambleTables()
    {
        // Each set bit of the input byte moves to its target position. backward is filled in the
        // same pass as the inverse, which holds because the eight targets are all different.
        for (int b = 0; b < 256; ++b) {
            quint8 p = 0;
            for (int i = 0; i < 8; ++i)
                if (b & (1 << i))
                    p |= quint8(1u << UpDownComm::kScrambleBitTarget[i]);
            forward[b] = p;
            backward[p] = quint8(b);
        }
    }
};

const ScrambleTables &scrambleTables()
{
    static const ScrambleTables tables;
    return tables;
}

} // namespace

void UpDownComm::scrambleBytes(QByteArray &bytes, quint8 key)
{
    const ScrambleTables &t = scrambleTables();
    for (char &c : bytes)
        c = char(t.forward[quint8(c)] ^ key);
}

void UpDownComm::unscrambleBytes(QByteArray &bytes, quint8 key)
{
    const ScrambleTables &t = scrambleTables();
    // Undoes scrambleBytes in reverse order: the XOR with the key first, then the inverse table.
    for (char &c : bytes)
        c = char(t.backward[quint8(c) ^ key]);
}
