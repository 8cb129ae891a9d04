#pragma once
// The element initial-value window without its dialog: where the table's cells lie, which of
// them the user may edit, and how a cell's 2 or 4 bytes of the D-register image are shown and
// entered in the six value types and the two radixes.

#include <QByteArray>
#include <QString>

// Value types, in the order of the dialog's type list (the index is the type code).
enum ElemInitValueType {
    ElemInitInt16 = 0,  // "16位  整数"
    ElemInitInt32 = 1,  // "32位  整数"
    ElemInitFixed = 2,  // "固定小数点": a float in fixed notation
    ElemInitFloat = 3,  // "浮动小数点": a float in scientific notation
    ElemInitUInt16 = 4, // "16位正整数"
    ElemInitUInt32 = 5, // "32位正整数"
};
inline constexpr int kElemInitTypeCount = 6;
inline constexpr int kElemInitRowRegisters = 8; // registers per table row
inline constexpr int kElemInitStringBytes = 16; // bytes of a row's string cell

// 2 for the 16-bit types, 4 for the others.
int elemInitCellBytes(int type);
// The 32-bit layout: value columns for registers 0, 2, 4 and 6 of a row.
inline bool elemInitWideLayout(int type) { return elemInitCellBytes(type) == 4; }

// The table for an applied window of count registers from Dstart.
struct ElemInitGeometry
{
    int start = 0;         // S
    int count = 0;         // N
    int parity = 0;        // 1 when S is odd
    int firstRegister = 0; // B0 = 8 * floor(S / 8) + parity, the first register of row 0
    int cellCount = 0;     // C: cells from B0 through the window's last register, 0 for N = 0

    int rowCount() const { return (cellCount + kElemInitRowRegisters - 1) / kElemInitRowRegisters; }
    // First register of a row, which its name cell shows as "D<n>".
    int rowRegister(int row) const { return firstRegister + kElemInitRowRegisters * row; }
    // Register of the value cell at offset k (0..7; 0, 2, 4, 6 in the 32-bit layout) of a row.
    int cellRegister(int row, int k) const { return rowRegister(row) + k; }
    // White and editable, or grey and read-only: cells before S and after the last cell of the
    // window (cell C, or pair ceil(C / 2) in the 32-bit layout) are grey. A 32-bit pair may reach
    // one register past the window.
    bool isEditable(int row, int k, bool wide) const;
    // Size the apply extends the working image to: ceil((S + N) / 8) * 16 bytes.
    int imageBytes() const;
};

ElemInitGeometry elemInitGeometry(int start, int count);

// The start and length fields of the dialog, as the apply and the store on close read them.
enum class ElemInitWindowStatus {
    Accepted,
    NotD,        // the start text does not begin with D: ignored without a message
    NotANumber,  // "D" not followed by a decimal integer
    OutOfRange,  // start 0..7999, length 0..8000, start + length <= 8000 not kept
};
struct ElemInitWindow
{
    ElemInitWindowStatus status = ElemInitWindowStatus::Accepted;
    int start = 0;
    int count = 0;
};
// An empty start text is D0; a length that is no decimal integer is 0. Case does not matter.
ElemInitWindow parseElemInitWindow(const QString& startText, const QString& lengthText);

// Little-endian number of `bytes` bytes at an offset of the image; bytes past its end read 0.
quint32 readElemInitNumber(const QByteArray& image, int offset, int bytes);
// Writes bytes at an offset, first extending the image with zero bytes as far as needed.
void writeElemInitBytes(QByteArray& image, int offset, const QByteArray& bytes);

// The text of a value cell whose bytes start at offset (type and radix; floats ignore the radix).
QString elemInitValueText(const QByteArray& image, int offset, int type, bool hex);
// The text of a string cell: each of the 16 bytes from offset as the character of the same code,
// zero bytes included, stopping at the end of the image.
QString elemInitStringText(const QByteArray& image, int offset);

// What a typed cell text comes to.
struct ElemInitEntry
{
    enum Result { Ignored, Refused, Accepted };
    Result result = Ignored;
    QByteArray bytes;  // accepted: 2 or 4 value bytes, or the 16 bytes of a string cell
    QString cellText;  // the cell's text afterwards when it is rewritten; null: the text stays
};

// A value cell: the type's range in the radix (a refused float above 4294967296 rewrites the
// cell to zero; an accepted float to the type's notation). Empty: ignored. More than 16
// characters before the first full stop: refused.
ElemInitEntry enterElemInitValue(const QString& text, int type, bool hex);
// A string cell: its first 16 characters, a character above code 255 as a zero byte, zero bytes
// after the text. Empty: ignored; more than 16 characters before the first full stop: refused.
ElemInitEntry enterElemInitString(const QString& text);
