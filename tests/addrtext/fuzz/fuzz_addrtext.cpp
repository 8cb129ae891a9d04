// Feeds arbitrary maker, model, register and number texts through Multicpy and Settext1.
// Input: fields separated by '\n': maker, model, register, number text, address text, step.
#include "addrstep/addrstep.h"
#include "analogtext/analogtext.h"

#include <QAbstractTableModel>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

class NullModel : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex& = QModelIndex()) const override { return 0; }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 0; }
    QVariant data(const QModelIndex&, int) const override { return QVariant(); }
    bool setHeaderData(int, Qt::Orientation, const QVariant& value, int) override
    {
        return !value.toString().isNull();
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Settext1 reads "device.bin" from the working directory; list the fuzzed maker there.
    static QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList fields =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split(QLatin1Char('\n'));
    if (fields.size() < 6)
        return 0;

    ADDR_RECORD rec;
    rec.kind = static_cast<quint8>(fields.at(5).size() % 5);
    rec.registerName = fields.at(2);
    rec.numberText = fields.at(3);
    rec.addressText = fields.at(4);
    const int step = fields.at(5).toInt();

    QStringList makers{fields.at(0), fields.at(1)};
    int counter = step;
    Multicpy(&makers, rec, step, &counter);

    QFile list(QStringLiteral("device.bin"));
    if (list.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        list.write("0,x," + fields.at(0).toUtf8() + "\nend\n");
        list.close();
    }
    QVector<CONNECTION_RECORD> connections(3);
    for (CONNECTION_RECORD& c : connections)
        c.vendorName = fields.at(0);
    QMap<int, int> formats{{1, step & 7}};
    NullModel model;
    Settext1(&model, &connections, &rec, &formats, (step & 0x3f) + 1);
    return 0;
}
