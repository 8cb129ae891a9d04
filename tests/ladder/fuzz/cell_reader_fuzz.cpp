// Arbitrary bytes read as a sequence of cell records, little- and big-endian. Operand texts are
// parsed by the address library when it sits next to the fuzzer.

#include <QByteArray>
#include <QDataStream>
#include <QFileInfo>

#include "common/AddrCheckBinder.h"
#include "ladder/CellStream.h"
#include "ladder/GraphIOElemBase.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    if (*argc > 0) {
        const QString dir = QFileInfo(QString::fromLocal8Bit((*argv)[0])).absolutePath();
        bindAddrcheckLibrary(dir + QStringLiteral("/libaddrcheck.so"));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                     int(size));
    for (auto order : {QDataStream::LittleEndian, QDataStream::BigEndian}) {
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_8);
        in.setByteOrder(order);
        while (!in.atEnd() && in.status() == QDataStream::Ok) {
            GraphIOElemBase *cell = readCellRecord(in, nullptr, 999999); // current cell of a large program
            if (cell) {
                for (int position = 0; position <= 3; ++position)
                    cell->ilCode(position);
                QByteArray again;
                QDataStream out(&again, QIODevice::WriteOnly);
                out << cell;
                delete cell;
            }
        }
    }
    return 0;
}
