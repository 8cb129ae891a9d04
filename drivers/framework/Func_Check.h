// Checksums and hex-digit helpers the drivers' frame builders share.
#pragma once

unsigned short CalSUM(const unsigned char* data, unsigned short len);
unsigned short CalCRC(const unsigned char* data, unsigned short len);
int CalLRC(const unsigned char* data, unsigned short len);
unsigned char CalXOR(const unsigned char* data, unsigned short len);
int DigitalToASCII(int v);
int ASCIIToDigital(int c);
