"/opt/plc ide"/macro/compiler/bin/arm-none-eabi-gcc.exe -mcpu=cortex-m3 -mthumb "/opt/plc ide"/macro/temp/plc.c -Os -Wall -nostartfiles -T "/opt/plc ide"/macro/temp/plc.ld -o "/opt/plc ide"/macro/temp/plc.o -lm 2>> "/opt/plc ide"/macro/temp/error.txt
"/opt/plc ide"/macro/compiler/bin/arm-none-eabi-ld.exe -T "/opt/plc ide"/macro/temp/plc.ld -o "/opt/plc ide"/macro/temp/plc.out "/opt/plc ide"/macro/temp/plc.o 2>> "/opt/plc ide"/macro/temp/error.txt
"/opt/plc ide"/macro/compiler/bin/arm-none-eabi-objcopy.exe -Obinary "/opt/plc ide"/macro/temp/plc.out "/opt/plc ide"/macro/bin/myplant.bin
