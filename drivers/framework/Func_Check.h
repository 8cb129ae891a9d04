// Checksums and hex-digit helpers the drivers' frame builders share.
#pragma once

#include <QtGlobal>

unsigned short CalSUM(const unsigned char* data, unsigned short len);
unsigned short CalCRC(const unsigned char* data, unsigned short len);
int CalLRC(const unsigned char* data, unsigned short len);
unsigned char CalXOR(const unsigned char* data, unsigned short len);
int DigitalToASCII(int v);
int ASCIIToDigital(int c);

class QString;

// Address texts. Digits are not validated by the drivers' parsers: a text that does not
// convert counts as 0.
int DecimalOrZero(const QString& text);
// A decimal word number followed by one hexadecimal bit digit ("100A": word 100, bit 10;
// a single character is the bit of word 0): word * 16 + bit, or -1 for an empty text or
// a negative word.
qint64 WordAndHexBit(const QString& text);
// "slot.word": slot * wordsPerSlot + word, or -1 without the point or with a negative part.
qint64 SlotAndWord(const QString& text, int wordsPerSlot);
