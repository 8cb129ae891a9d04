#ifndef _PLC_H_
#define _PLC_H_
#include <math.h>
typedef volatile signed int*      BIT;
typedef volatile signed short*    WORD;
#define FW		 ((float *)W)
#define DW		 ((int *)W)
#define _PI             3.1415926
typedef  void (*pFuntion)(WORD W, BIT B);
#endif