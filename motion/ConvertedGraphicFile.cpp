#include "motion/ConvertedGraphicFile.h"

#include "link/UpDownComm.h"
#include "motion/CADGraphPlaneSYS.h"

#include <QDataStream>
#include <QIODevice>
#include <QSaveFile>

QByteArray convertedGraphicBytes(const CADGraphPlaneSYS* graphic, const QImage& preview)
{
    QByteArray block;
    {
        QDataStream s(&block, QIODevice::WriteOnly);
        UpDownComm::prepareStream(s);
        s << qint32(1);
        writeGraphicPlane(s, graphic);
    }
    UpDownComm::prependPartLength(block);
    UpDownComm::scrambleBytes(block, UpDownComm::kGraphicsScrambleKey);

    QByteArray file;
    QDataStream s(&file, QIODevice::WriteOnly);
    UpDownComm::prepareStream(s);
    s << block; // u32 length, then the bytes
    s << preview;
    return file;
}

bool writeConvertedGraphicFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile out(path);
    if (path.contains(QChar(0))) {
        if (error)
            *error = QStringLiteral("Invalid file name");
        return false;
    }
    // The explicit flush reports a disk that took only part of the bytes; the commit's own
    // flush would not, and the cut file would replace the old one.
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.flush()
        && out.commit())
        return true;
    if (error)
        *error = out.errorString();
    return false;
}

QString convertedGraphicPath(const QString& drawing)
{
    static const QLatin1String dxf(".dxf");
    QString path = drawing;
    if (path.endsWith(dxf, Qt::CaseInsensitive))
        path.chop(dxf.size());
    return path + QLatin1String(".tvd");
}
