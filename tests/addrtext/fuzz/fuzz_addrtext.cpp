// Feeds arbitrary address records through the three address text libraries as the host calls
// them: Multicpy (libaddrstep.so), getAlarmAdd (libalarmaddr.so, which steps through
// libaddrstep.so) and Settext1 (libanalogtext.so, which looks the maker up in "device.bin").
// The input's form is in AddrTextFuzzInput.h.
#include "AddrTextFuzzInput.h"
#include "addrstep/addrstep.h"
#include "alarmaddr/alarmaddr.h"
#include "analogtext/analogtext.h"

#include <QAbstractTableModel>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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

// libFuzzer's options that name files or folders.
const char* const kPathOptions[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict=",
                                    "-merge_control_file=", "-features_dir=", "-seed_inputs=",
                                    "-mutation_graph_file=", "-data_flow_trace="};

// The argument with its relative paths made absolute against dir: a corpus folder or file, or
// the value of a path option (for -seed_inputs= each of its comma-separated files); every other
// argument as it is.
std::string absoluteArgument(const std::string& arg, const QString& dir)
{
    const auto absolute = [&dir](const QString& path) {
        return path.isEmpty() || path.startsWith(QLatin1Char('/')) ? path : dir + QLatin1Char('/') + path;
    };
    if (arg.empty() || arg.front() != '-')
        return absolute(QString::fromStdString(arg)).toStdString();
    for (const char* option : kPathOptions) {
        const size_t n = std::strlen(option);
        if (arg.compare(0, n, option) != 0)
            continue;
        QStringList paths = QString::fromStdString(arg.substr(n)).split(QLatin1Char(','));
        for (QString& path : paths)
            path = path.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + absolute(path.mid(1)) : absolute(path);
        return arg.substr(0, n) + paths.join(QLatin1Char(',')).toStdString();
    }
    return arg;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Settext1 reads "device.bin" from the working directory, so the target works in a folder
    // of its own. The paths it was given are made absolute first: libFuzzer reads them after
    // this returns, and the caller meant them against the folder it started the target in.
    static std::vector<std::string> arguments;
    static std::vector<char*> pointers;
    const QString started = QDir::currentPath();
    for (int i = 0; i < *argc; ++i)
        arguments.push_back(i == 0 ? std::string((*argv)[i]) : absoluteArgument((*argv)[i], started));
    for (std::string& a : arguments)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);
    *argv = pointers.data();

    static QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::optional<AddrTextFuzzInput> in =
        readAddrTextFuzzInput(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!in)
        return 0;

    int counter = in->counter;
    Multicpy(&in->makers, in->record, in->step, &counter);

    QVector<int> steps(qMax(0, in->alarms - 1), in->step);
    getAlarmAdd(&in->record, in->alarms, &in->makers, &steps);

    QFile list(QStringLiteral("device.bin"));
    if (list.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        list.write("0,x," + in->makers.at(0).toUtf8() + "\nend\n");
        list.close();
    }
    QVector<CONNECTION_RECORD> connections(3);
    for (CONNECTION_RECORD& c : connections)
        c.vendorName = in->makers.at(0);
    NullModel model;
    Settext1(&model, &connections, &in->record, &in->formats, in->rows);
    return 0;
}
