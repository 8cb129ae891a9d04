#include "DeviceList.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace addrtext {

QString readDeviceField(const CONNECTION_RECORD* connection, QString* vendor)
{
    QFile file(QStringLiteral("device.bin"));
    if (!connection || !vendor || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();

    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::System);
    QString line;
    // The list ends at the "end" line; a file that lacks it ends at its last line.
    while (stream.readLineInto(&line) && line != QLatin1String("end")) {
        const QStringList fields = line.split(QLatin1Char(','));
        if (fields.size() > 2 && fields.at(2) == connection->vendorName) {
            *vendor = fields.at(2);
            break;
        }
    }
    return *vendor;
}

} // namespace addrtext
