#include "StepLibrary.h"

#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

namespace addrtext {

namespace {

// Internal, so dladdr reports this very file even when a second copy of the library is loaded.
void anchor() {}

QString ownDirectory()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&anchor), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

} // namespace

MulticpyFunction loadMulticpy()
{
    const QString dir = ownDirectory();
    if (dir.isEmpty())
        return nullptr;
    QLibrary library(dir + QStringLiteral("/libaddrstep.so"));
    if (!library.load())
        return nullptr;
    return reinterpret_cast<MulticpyFunction>(library.resolve("Multicpy"));
}

} // namespace addrtext
