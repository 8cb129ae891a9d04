// Loads the address text libraries from the build's bin directory, as the host does.
#pragma once

#include <QLibrary>
#include <QString>
#include <QtTest>

inline QString addrTextBinDir()
{
    return qEnvironmentVariable("LADDER_BIN_DIR");
}

inline QString addrTextLibraryPath(const QString& name)
{
    return addrTextBinDir() + QStringLiteral("/lib") + name + QStringLiteral(".so");
}

// Resolves an export of lib<name>.so in LADDER_BIN_DIR; the library stays loaded.
template <typename Function>
Function resolveAddrTextExport(const QString& name, const char* symbol)
{
    QLibrary library(addrTextLibraryPath(name));
    if (!library.load()) {
        qWarning("%s", qPrintable(library.errorString()));
        return nullptr;
    }
    return reinterpret_cast<Function>(library.resolve(symbol));
}
