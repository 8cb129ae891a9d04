#pragma once
// What the write dialogs put into an operand before it is queued on the link: a typed number
// encoded into value bytes, the operand labels of the canvas value dialog, and the force
// releases. The dialogs only show the results.

#include <QString>

#include "common/GraphIOElemVar.h"

enum class ValueEncoding {
    Encoded,  // width and value bytes set; queue the operand
    Ignored,  // nothing to do (empty text, or no operand)
    Refused   // not a number of the type or out of its range: "数值输入错误！"
};

// The monitor's write dialog: `text` read as a decimal number of display type `dataType`
// (0 16-bit unsigned, 1 16-bit signed, 2 BCD 0 to 9999, 3 32-bit unsigned, 4 32-bit signed,
// 5 float). Encoded: width 2 or 4 and the value bytes in link order. Otherwise `var` keeps
// what it held.
ValueEncoding encodeMonitorWrite(const QString &text, int dataType, stGraphIOElemVar &var);

// The canvas value dialog's five data types.
enum CanvasValueType : int {
    CanvasSigned16 = 0,    // "16位整型"
    CanvasUnsigned16 = 1,  // "16位正整数"
    CanvasSigned32 = 2,    // "32位整型"
    CanvasUnsigned32 = 3,  // "32位正整数"
    CanvasFloat = 4        // "32位浮点型"
};

// The canvas value dialog: a 16-bit value goes into an operand narrower than 4 bytes as width
// 2, into a 4-byte operand as width 4 with a high word of 0 (also for negative values); 32-bit
// values are width 4. Ignored for an empty text or the no-operand kind.
ValueEncoding encodeCanvasValue(const QString &text, int dataType, stGraphIOElemVar &var);

// The message of a refused value, in the context of the dialog that shows it.
QString valueInputErrorText(const char *dialogContext);

// Label of an operand in the canvas value dialog: X and Y as three octal digits, the others in
// decimal, then the index register, then "." and the bit number in decimal, or "Kn" in front
// of a bit group (X010, D100V2, K2M0, D5.10). Empty for constants and the no-operand kind.
QString operandLabel(const stGraphIOElemVar &var);

// Inputs and outputs numbered up to 127 (octal 177) can be forced: their bit buttons read
// "强制ON"/"强制OFF" and their forces can be released.
bool offersForceRelease(const stGraphIOElemVar &var);

// The release of every force of the operand's kind: a copy with number 255.
stGraphIOElemVar allForcesOperand(const stGraphIOElemVar &var);
