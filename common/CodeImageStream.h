#pragma once
// Stream form of the compiled code image: the program download part, the project identity
// checksum and the uploaded program part all use it. Byte order and stream version are the
// caller's (every caller uses little-endian). Each function returns the stream and does
// nothing for a null record.
//
// Readers follow the counts of the stream as far as the bytes left can hold them: a count
// that cannot fit marks the stream corrupt (QDataStream::ReadCorruptData) and the read stops;
// a short stream stops the lists early with QDataStream::ReadPastEnd. Either way each count
// of the record read (main, subprogram, instruction and operand counts) is left equal to the
// length of its list, as in an undamaged image.

#include "ladder/CodeImage.h"

#include <QDataStream>

QDataStream& writeCodeImage(QDataStream& s, const stCodeImage* image);
QDataStream& readCodeImage(QDataStream& s, stCodeImage* image);

QDataStream& writeCodeImageHeader(QDataStream& s, const stCodeImage* image);
QDataStream& readCodeImageHeader(QDataStream& s, stCodeImage* image);

QDataStream& writeCodeInstr(QDataStream& s, const stCodeInstr* instr);
QDataStream& readCodeInstr(QDataStream& s, stCodeInstr* instr);

QDataStream& writeCodeOperand(QDataStream& s, const stCodeOperand* operand);
QDataStream& readCodeOperand(QDataStream& s, stCodeOperand* operand);

QDataStream& writeSubprogramEntry(QDataStream& s, const stSubprogramEntry* entry);
QDataStream& readSubprogramEntry(QDataStream& s, stSubprogramEntry* entry);

QDataStream& writeSubprogramCode(QDataStream& s, const stSubprogramCode* code);
QDataStream& readSubprogramCode(QDataStream& s, stSubprogramCode* code);
