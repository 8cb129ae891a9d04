#pragma once
// Names of the transfer parts, the download error texts and the firmware each part needs.
// All static, never instantiated; a QObject only to translate its texts in its own context.

#include <QMap>
#include <QObject>
#include <QString>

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
};
