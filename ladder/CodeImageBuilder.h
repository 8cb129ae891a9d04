#pragma once
// Building the code image of a project from its programs' instruction lists, and decoding an
// uploaded image back into instruction lists. In the image an operand is a kind byte, a 32-bit
// value (a constant, or the operand's PLC address, ladder/PlcAddress.h) and an index field.

#include <QString>
#include <QVector>

#include "common/GraphIOElemVar.h"
#include "ladder/CodeImage.h"
#include "ladder/OrderItem.h"

class ZelPLCLadder;

// One program decoded from an uploaded image. The password is never logged or shown.
struct stUploadedProgram
{
    quint32 kind = 0;           // PLCPRG_TYPE_E
    quint16 number = 0;
    QString name;
    bool passwordSet = false;
    QString password;           // at most 4 characters
    QVector<stOrderItem> instructions;
};

// ---- building (every program converted first) ----
// Sorts programs by number (in place) and builds image from their instruction lists; the
// image's header lies at g_flashLayout[FLASH_CODE_BASE], the flash addresses follow from it.
void buildCodeImage(QVector<ZelPLCLadder *> &programs, stCodeImage *image);
void clearCodeImage(stCodeImage *image);
void encodeProgram(ZelPLCLadder *program, stCodeImage *image, const QVector<ZelPLCLadder *> &sorted);
void encodeMainProgram(ZelPLCLadder *program, stCodeImage *image,
                       const QVector<ZelPLCLadder *> &sorted);
void encodeSubProgram(ZelPLCLadder *program, stCodeImage *image);
// One stCodeInstr per record; an empty list leaves out untouched.
void encodeInstructionList(QVector<stCodeInstr> *out, const QVector<stOrderItem> *list);
// Bytes the image stream takes for the program's code: 3 per instruction, and per operand its
// kind byte and index field, plus the value for an operand of a known class.
quint32 encodedCodeSize(ZelPLCLadder *program);
// Kind byte of a register operand (class in bits 0-4, bit/word/32-bit flag above); 0 for a kind
// without one. The number tells the 16-bit counters (below 200) from the 32-bit ones.
quint8 registerKindCode(qint32 kind, qint32 number);
// Index field of an operand: the address of its V or Z index register, else its bit-group
// digit count, else 0.
quint32 encodeIndexField(const stGraphIOElemVar &operand);

// ---- decoding (g_codeImage after an upload) ----
// Index register or bit-group digit count of an index field; always true.
bool decodeIndexField(quint32 index, stGraphIOElemVar *out);
void decodeInstruction(const stCodeInstr *instr, stOrderItem *out);
// The main program; out stays as it was when the header's count exceeds the code.
void decodeMainProgram(stUploadedProgram *out);
// Every other program whose code block is complete; out stays as it was when the count
// exceeds the table or the code blocks.
void decodeSubPrograms(QVector<stUploadedProgram> *out);
