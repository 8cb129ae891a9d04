#include "plc.h" 
void entry_main(unsigned short n, WORD w, BIT b);
__attribute__ (( section("vectors") )) void (* const VectorArray[])(unsigned short n, WORD w, BIT b)=
{
 entry_main
};
void nop(WORD W, BIT B)
{
 ;
}
void Fun1(WORD W, BIT B)
{
  W[0] = W[1] + 1;
}
void CACI(WORD W, BIT B)
{
  FW[0] = _PI * FW[1] * FW[1]; // 圆面积
}
const pFuntion fun_buffer[]=
{
 nop,
 Fun1,
 CACI
 };
extern unsigned long _etext; 
extern unsigned long _data; 
extern unsigned long _edata;
extern unsigned long _bss; 
extern unsigned long _ebss; 
void entry_main(unsigned short n, WORD w, BIT b)
{
  unsigned long *pulSrc, *pulDest;
  if(n == 0)
  {
   pulSrc = &_etext; 
   for(pulDest = &_data; pulDest < &_edata; ) 
   {
    *pulDest++ = *pulSrc++;
   }
   for(pulDest = &_bss; pulDest < &_ebss; ) 
   {
    *pulDest++ = 0;
   }
  }
  else 
  {
    fun_buffer[n](w,b); 
  }
 }

