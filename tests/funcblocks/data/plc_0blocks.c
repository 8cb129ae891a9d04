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
const pFuntion fun_buffer[]=
{
 nop,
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

