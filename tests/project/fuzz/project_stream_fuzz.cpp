// Arbitrary bytes staged as a project stream. Staging must end without touching the program
// registry or the version of the data being read, whatever the bytes.

#include <QApplication>
#include <QByteArray>
#include <QFileInfo>

#include <cstdlib>

#include "common/AddrCheckBinder.h"
#include "common/PlcModels.h"
#include "ladder/ProgramRegistry.h"
#include "project/ProjectStream.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    if (*argc > 0) {
        const QString dir = QFileInfo(QString::fromLocal8Bit((*argv)[0])).absolutePath();
        bindAddrcheckLibrary(dir + QStringLiteral("/libaddrcheck.so"));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const qint32 version = g_readProjectVersion;
    const int registered = g_programRegistry.size();
    {
        ProjectStreamData staged;
        readProjectStream(bytes, staged);
    }
    if (g_readProjectVersion != version || g_programRegistry.size() != registered)
        std::abort();
    return 0;
}
