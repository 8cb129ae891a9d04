/*
 * Serializes the global code image into the caller's buffer only on first use, so repeated calls
 * hash identical bytes.
 */
#include "link/ProjectCrc.h"

#include "common/CodeImageStream.h"
#include "link/PlcFrames.h"

#include <QDataStream>
#include <QIODevice>

quint16 projectCrc(QByteArray &image)
{
    if (image.isEmpty()) {
        QDataStream s(&image, QIODevice::WriteOnly);
        s.setByteOrder(QDataStream::LittleEndian);
        writeCodeImage(s, &g_codeImage);
    }
    return crc16Modbus(image);
}
