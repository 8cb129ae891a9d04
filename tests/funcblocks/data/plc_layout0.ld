MEMORY
{
 rom (rx) : ORIGIN = 0x8069010, LENGTH = 0x1ff0
 ram (rwx) : ORIGIN = 0x2000f400, LENGTH = 0xc00
}
SECTIONS 
{
 .text : { 
 *(vectors)
 *(.text .text.*)
 *(.rodata .rodata*)
 _etext = .;
 } > rom
  .data : AT (_etext) 
  {
   _data = .;
   *(.data .data.*) 
   . = ALIGN(4); 
  _edata = . ;
  } > ram
  .bss (NOLOAD) :  {
   _bss = . ;
   *(.bss .bss.*)
   . = ALIGN(4);
  _ebss = . ;
  } > ram
   . = ALIGN(4); 
   _end = . ;
}
