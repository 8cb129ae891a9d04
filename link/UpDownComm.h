#pragma once
// Names of the transfer parts, the download error texts and the firmware each part needs; the
// length prefix every part carries; the byte scrambler of converted graphics files.
// All static, never instantiated; a QObject only to translate its texts in its own context.

#include <QByteArray>
#include <QDataStream>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

class UpDownComm : public QObject
{
    Q_OBJECT
public:
    UpDownComm() = delete;

    // Fills the three maps once (a second call changes nothing). Called at start-up before any
    // link thread exists; the maps are read-only afterwards.
    static void initDownloadPartNames();

    // Part code (download and upload codes) -> name shown in progress and error messages.
    static QMap<quint8, QString> partNames;
    // Download start result 0x14..0x18 -> error text.
    static QMap<quint8, QString> downloadErrors;
    // Part code -> lowest firmware version that takes the part (0: any).
    static QMap<quint8, quint32> partMinFirmware;

    // The form of every part's stream: little-endian, stream version 12.
    static void prepareStream(QDataStream &s);
    // A part whose payload `write` puts on a part stream, with its length in front.
    static QByteArray framedPart(const std::function<void(QDataStream &)> &write);
    // Puts the u32 little-endian size of the framed part (its current size + 4) in front.
    static void prependPartLength(QByteArray &part);

    // The converted-graphics file format: every byte b becomes P(b) XOR key, P moving bit i of
    // the byte to bit kScrambleBitTarget[i]. Every writer of such files passes
    // kGraphicsScrambleKey and every reader undoes it with unscrambleBytes. This only keeps the
    // bytes from being read at a glance; it protects nothing.
    static constexpr quint8 kScrambleBitTarget[8] = {3, 6, 0, 5, 1, 7, 4, 2};
    static constexpr quint8 kGraphicsScrambleKey = 0xA5;
    static void scrambleBytes(QByteArray &bytes, quint8 key);
    static void unscrambleBytes(QByteArray &bytes, quint8 key);
};

