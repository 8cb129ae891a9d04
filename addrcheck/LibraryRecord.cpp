// The library's own default constructor of the operand record. It differs from the IDE's in
// one field: nIndexNo starts at 0. The library is linked with hidden symbols and local binding,
// so this definition and the IDE's never replace each other in one process.

#include "common/GraphIOElemVar.h"

stGraphIOElemVar::stGraphIOElemVar()
    : eRegType(REG_NONE),
      nAddr(0),
      nWidth(2),
      eIndexType(REG_NONE),
      nIndexNo(0),
      bFloat(false),
      bUnsigned(false),
      nBitCount(0),
      nBit(-1)
{
}
