#pragma once
// The IDE's binding of the operand address library libaddrcheck.so: one program-wide function
// pointer per entry point, null until bindAddrcheckLibrary() has found it. Every call into the
// library goes through these pointers, from the GUI thread.

#include "addrcheck/AddrCheckApi.h"

extern StrToAddrFn g_pStrToAddr;
extern StrToAddr2Fn g_pStrToAddr2;
extern StrToAddr3Fn g_pStrToAddr3;
extern TestAddrFn g_pTestAddr;
extern TestStrFn g_pTestStr;
extern CheckVarlistFn g_pCheckVarlist;
extern GetElemHelpFn g_pGetElemHelp;
extern FunNameFn g_pFunName;
extern FunDecFn g_pFunDec;
extern FunNamePathFn g_pFunNamePath;
extern CreatHFileFn g_pCreatHFile;
extern CreatLdFileFn g_pCreatLdFile;
extern GetMacroAddressFn g_pGetMacroAddress;
extern SetMacroAddressFn g_pSetMacroAddress;

// Absolute path of the library in the program's directory.
QString addrcheckLibraryPath();

// Loads the library from the program's directory and binds its 14 entry points in their fixed
// order. False when the file does not load or at the first name that does not resolve (the
// pointers after it stay null). The library stays loaded for the life of the process.
bool bindAddrcheckLibrary();

// The same for a library file given by absolute path. boundCount, when given, receives the
// number of entry points bound.
bool bindAddrcheckLibrary(const QString &filePath, int *boundCount = nullptr);

// True when every entry point is bound.
bool addrcheckLibraryBound();
