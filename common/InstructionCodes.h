#pragma once
// Ladder instruction codes: what the editor places in a cell.
// Bits 0-15 name the instruction; their value / 50 is the element type code.
// Compare contacts (low half 201 word, 202 double word, 203 float) carry their operator
// (0 =, 1 <>, 2 >=, 3 <=, 4 >, 5 <) in bits 16-31. These values are stored in project files
// and on the clipboard and never change.

#include <QMap>
#include <QString>

using OrderMap = QMap<QString, int>;

enum : int {
    ORDER_CODE_WIRE = 100,         // horizontal wire action (type code 2); no key in the map
    ORDER_TYPE_COMPARE = 4,        // element type code of compare contacts
    ORDER_COMPARE_WORD = 201,
    ORDER_COMPARE_DWORD = 202,
    ORDER_COMPARE_FLOAT = 203,
    ORDER_MAP_KEY_COUNT = 196,
    ORDER_MAP_CODE_COUNT = 181
};

// Compare operators in the order of the compare modes.
enum CompareOperator : int {
    CMP_EQ = 0, CMP_NE = 1, CMP_GE = 2, CMP_LE = 3, CMP_GT = 4, CMP_LT = 5
};

// An instruction code split into what a cell keeps.
struct InstructionCodeParts
{
    int low = 0;        // code & 0xFFFF: the element's own code
    int typeCode = 0;   // low / 50: the element type code
    int compareOp = 0;  // operator 0..5 of a compare contact (type code 4), else 0
};

InstructionCodeParts splitInstructionCode(int code);
// Inverse of splitInstructionCode: operator * 65536 + low for a compare contact, low otherwise.
int joinInstructionCode(int low, int compareOp = 0);

// Inserts every mnemonic/symbol -> code pair into map (insert semantics; 196 keys).
// MainWindow::initOrderMap fills its member orderMap with this.
void initOrderMap(OrderMap &map);

// A filled map built on first use, for code that runs without a main window (tools, tests).
const OrderMap &standardOrderMap();
