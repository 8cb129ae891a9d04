MEMORY
{
 rom (rx) : ORIGIN = 0x8096010, LENGTH = 0x1ff0
 ram (rwx) : ORIGIN = 0x20028800, LENGTH = 0x7800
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
