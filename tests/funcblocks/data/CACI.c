#include "plc.h"
void CACI(WORD W, BIT B)
{
  FW[0] = _PI * FW[1] * FW[1]; // 圆面积
}
