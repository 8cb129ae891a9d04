// Arbitrary bytes read as a program cell section and as a network record, little- and
// big-endian. Whatever the bytes, reading ends, and the grid it leaves holds every invariant.

#include <QByteArray>
#include <QDataStream>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

#include "common/AddrCheckBinder.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderStream.h"
#include "ladder/ZelPLCLadder.h"

#include "support/FuzzGuiApplication.h"
#include "support/GridCheck.h"
#include "support/LadderFixture.h"

namespace {

void require(const QString &fault)
{
    if (!fault.isEmpty()) {
        std::fprintf(stderr, "grid fault: %s\n", qPrintable(fault));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::startGuiApplication(argc, argv); // fonts for the comment layout
    ladder_test::resetLadderState();
    if (*argc > 0) {
        const QString dir = QFileInfo(QString::fromLocal8Bit((*argv)[0])).absolutePath();
        bindAddrcheckLibrary(dir + QStringLiteral("/libaddrcheck.so"));
    }
    // The first program made measures the comment font, whose engines then stay with the
    // application for good: made here, they are not taken for the leak of an input.
    ZelPLCLadder first(nullptr, PLCPRG_MAIN, PROGRAM_NUMBER_NEXT);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                     int(size));
    for (auto order : {QDataStream::LittleEndian, QDataStream::BigEndian}) {
        {
            ZelPLCLadder program(nullptr, PLCPRG_MAIN, PROGRAM_NUMBER_NEXT);
            QDataStream in(bytes);
            in.setByteOrder(order);
            in >> &program;
            require(ladder_test::programFaults(&program));
        }
        {
            LadNetworkNode network(20, 35, nullptr, 3);
            QDataStream in(bytes);
            in.setByteOrder(order);
            in >> &network;
            require(ladder_test::networkFaults(&network));
        }
    }
    return 0;
}
