/*
 * Holds one program-wide function pointer per entry point of the address library and fills them by
 * loading the library with QLibrary and resolving each exported name by its index. A bind first
 * clears every pointer, so neither a failed nor a partial bind leaves pointers from an earlier
 * load in place. Resolution stops at the first name that does not resolve, and
 * addrcheckLibraryBound checks all fourteen pointers before any caller relies on them.
 */
#include "common/AddrCheckBinder.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

StrToAddrFn g_pStrToAddr = nullptr;
StrToAddr2Fn g_pStrToAddr2 = nullptr;
StrToAddr3Fn g_pStrToAddr3 = nullptr;
TestAddrFn g_pTestAddr = nullptr;
TestStrFn g_pTestStr = nullptr;
CheckVarlistFn g_pCheckVarlist = nullptr;
GetElemHelpFn g_pGetElemHelp = nullptr;
FunNameFn g_pFunName = nullptr;
FunDecFn g_pFunDec = nullptr;
FunNamePathFn g_pFunNamePath = nullptr;
CreatHFileFn g_pCreatHFile = nullptr;
CreatLdFileFn g_pCreatLdFile = nullptr;
GetMacroAddressFn g_pGetMacroAddress = nullptr;
SetMacroAddressFn g_pSetMacroAddress = nullptr;

namespace {

// The typed pointer comes from the untyped one by reinterpret_cast, so every call through it
// relies on the export having exactly the signature of Fn.
template <typename Fn>
void setPointer(Fn &pointer, QFunctionPointer fn)
{
    pointer = reinterpret_cast<Fn>(fn);
}

// Stores fn in the pointer of entry point i (the order of kAddrCheckExportNames).
void setEntryPoint(int i, QFunctionPointer fn)
{
    // The index must follow the order of kAddrCheckExportNames; an index outside 0 to 13 is
    // ignored.
    switch (i) {
    case 0: setPointer(g_pStrToAddr, fn); break;
    case 1: setPointer(g_pStrToAddr2, fn); break;
    case 2: setPointer(g_pStrToAddr3, fn); break;
    case 3: setPointer(g_pTestAddr, fn); break;
    case 4: setPointer(g_pTestStr, fn); break;
    case 5: setPointer(g_pCheckVarlist, fn); break;
    case 6: setPointer(g_pGetElemHelp, fn); break;
    case 7: setPointer(g_pFunName, fn); break;
    case 8: setPointer(g_pFunDec, fn); break;
    case 9: setPointer(g_pFunNamePath, fn); break;
    case 10: setPointer(g_pCreatHFile, fn); break;
    case 11: setPointer(g_pCreatLdFile, fn); break;
    case 12: setPointer(g_pGetMacroAddress, fn); break;
    case 13: setPointer(g_pSetMacroAddress, fn); break;
    default: break;
    }
}

} // namespace

QString addrcheckLibraryPath()
{
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QLatin1String(kAddrCheckLibraryFile));
}

bool bindAddrcheckLibrary()
{
    return bindAddrcheckLibrary(addrcheckLibraryPath());
}

bool bindAddrcheckLibrary(const QString &filePath, int *boundCount)
{
    // Clearing comes first, so a second bind from a bad path also unbinds a library bound earlier.
    for (int i = 0; i < kAddrCheckExportCount; ++i)
        setEntryPoint(i, nullptr);
    if (boundCount)
        *boundCount = 0;

    // An absolute path, so the loader never searches other directories for the file.
    if (!QDir::isAbsolutePath(filePath))
        return false;
    QLibrary library(filePath);
    if (!library.load())
        return false;
    for (int i = 0; i < kAddrCheckExportCount; ++i) {
        QFunctionPointer fn = library.resolve(kAddrCheckExportNames[i]);
        if (!fn)
            return false;
        setEntryPoint(i, fn);
        // boundCount tracks the resolved prefix: if the name at index 3 fails, it stays 3 and
        // pointers 0 to 2 stay set.
        if (boundCount)
            *boundCount = i + 1;
    }
    return true; // the QLibrary object goes; the library stays loaded
}

bool addrcheckLibraryBound()
{
    return g_pStrToAddr && g_pStrToAddr2 && g_pStrToAddr3 && g_pTestAddr && g_pTestStr
           && g_pCheckVarlist && g_pGetElemHelp && g_pFunName && g_pFunDec && g_pFunNamePath
           && g_pCreatHFile && g_pCreatLdFile && g_pGetMacroAddress && g_pSetMacroAddress;
}
