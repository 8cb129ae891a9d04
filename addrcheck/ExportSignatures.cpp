// Each export has exactly the type the IDE binds it as.

#include "addrcheck/AddrCheckExports.h"

#include <type_traits>

// Checks at compile time that each export's address has exactly the pointer type
// AddrCheckExports.h names for it, so a changed parameter, return type or calling form stops the
// build.
static_assert(std::is_same_v<decltype(&StrToAddr), StrToAddrFn>);
static_assert(std::is_same_v<decltype(&StrToAddr2), StrToAddr2Fn>);
static_assert(std::is_same_v<decltype(&StrToAddr3), StrToAddr3Fn>);
static_assert(std::is_same_v<decltype(&testAddr), TestAddrFn>);
static_assert(std::is_same_v<decltype(&testStr), TestStrFn>);
// CheckVarlist takes the operand vector and the message by pointer, so changing either pointer
// type fails here too.
static_assert(std::is_same_v<decltype(&CheckVarlist), CheckVarlistFn>);
static_assert(std::is_same_v<decltype(&getElemHelp), GetElemHelpFn>);
static_assert(std::is_same_v<decltype(&funName), FunNameFn>);
static_assert(std::is_same_v<decltype(&funDec), FunDecFn>);
static_assert(std::is_same_v<decltype(&funNamePath), FunNamePathFn>);
static_assert(std::is_same_v<decltype(&creat_H_file), CreatHFileFn>);
static_assert(std::is_same_v<decltype(&creat_ld_file), CreatLdFileFn>);
static_assert(std::is_same_v<decltype(&getmacroaddress), GetMacroAddressFn>);
static_assert(std::is_same_v<decltype(&setmacroaddress), SetMacroAddressFn>);
