// Arbitrary bytes read as an editor clipboard payload. A payload the reader takes is written
// again from what it read, and that must be taken too.

#include <QByteArray>
#include <QFileInfo>

#include <cstdlib>

#include "common/AddrCheckBinder.h"
#include "editor/EditorClipboard.h"
#include "support/FuzzGuiApplication.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::startGuiApplication(argc, argv); // pasted networks measure their comment rows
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
    EditorClipboard::Content content;
    if (!EditorClipboard::read(bytes, nullptr, &content))
        return 0;
    const QByteArray again = content.kind == EditorClipboard::Cells
        ? EditorClipboard::writeCells(content.cells, content.tables)
        : EditorClipboard::writeNetworks(content.networks, content.tables);
    EditorClipboard::Content reread;
    if (!EditorClipboard::read(again, nullptr, &reread))
        std::abort();
    return 0;
}
