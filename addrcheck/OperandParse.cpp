// Operand text parsing: StrToAddr (no messages), StrToAddr2 (messages, constants read by
// instruction and operand position) and StrToAddr3 (variable names, then StrToAddr).
// A refused text leaves the caller's record as it was; the caller's text is upper-cased
// (and replaced by a variable's address text) whether it is accepted or not.

#include "addrcheck/AddrCheckExports.h"
#include "addrcheck/RangeChecks.h"
#include "addrcheck/RegisterMap.h"
#include "common/FloatBits.h"
#include "funcblocks/VarTableEntry.h"

#include <QObject>

namespace {

// Plain is the silent parse used by StrToAddr and StrToAddr3. Checked is StrToAddr2's parse: it
// records refusal texts and reads constants by instruction code and operand position. Where a text
// names no known kind or has an unreadable number, Plain refuses while Checked accepts a record of
// no operand.
enum class Mode { Plain, Checked };

// The decimal register kinds with their largest number and their refusal text.
struct DecimalRegister
{
    const char *prefix;
    ePLCRegType kind;
    quint32 max;
    const char *message;
};

// Rows are matched against the whole prefix readMain builds, so TV and CV never match T or C. A
// number above max is refused with the row's text: M8192 is refused, while M8191 is kept as REG_M
// with address 8191.
const DecimalRegister kDecimalRegisters[] = {
    {"M", REG_M, 8191, QT_TRANSLATE_NOOP("QObject", "M的有效范围为(0-8191)")},
    {"D", REG_D, 8191, QT_TRANSLATE_NOOP("QObject", "D的有效范围为(0-8191)")},
    {"S", REG_S, 999, QT_TRANSLATE_NOOP("QObject", "S的有效范围为(0-999)")},
    {"T", REG_T, 255, QT_TRANSLATE_NOOP("QObject", "T的有效范围为(0-255)")},
    {"C", REG_C, 255, QT_TRANSLATE_NOOP("QObject", "C的有效范围为(0-255)")},
    {"TV", REG_TV, 255, QT_TRANSLATE_NOOP("QObject", "TV的有效范围为(0-255)")},
    {"CV", REG_CV, 255, QT_TRANSLATE_NOOP("QObject", "CV的有效范围为(0-255)")},
    {"V", REG_V, 7, QT_TRANSLATE_NOOP("QObject", "V的有效范围为(0-7)")},
    {"Z", REG_Z, 7, QT_TRANSLATE_NOOP("QObject", "Z的有效范围为(0-7)")},
    {"AI", REG_AI, 31, QT_TRANSLATE_NOOP("QObject", "AI的有效范围为(0-31)")},
    {"AO", REG_AO, 31, QT_TRANSLATE_NOOP("QObject", "AO的有效范围为(0-31)")},
};

// X and Y accept octal 0..177 only; the refusal text names that range.
const char *const kXMessage = QT_TRANSLATE_NOOP("QObject", "X的有效范围为(O0-O177)");
const char *const kYMessage = QT_TRANSLATE_NOOP("QObject", "Y的有效范围为(O0-O177)");
const char *const kTooShort = QT_TRANSLATE_NOOP("QObject", "长度至少为两个");
const char *const kBadCombine = QT_TRANSLATE_NOOP("QObject", "软元件设置有误");
const char *const kIndexV = QT_TRANSLATE_NOOP("QObject", "V的有效范围为0-7");
const char *const kIndexZ = QT_TRANSLATE_NOOP("QObject", "Z的有效范围为0-7");
const char *const kHChars = QT_TRANSLATE_NOOP(
    "QObject", "单字指令H可输入范围为0x0000-0xFFFF，双字指令H可输入范围为0x0000-0xFFFFFFFF");
const char *const kHOther = QT_TRANSLATE_NOOP(
    "QObject", "单字指令H可输入范围为0x0000-0xFFFF，双字指令H可输入范围为0x00-0xFFFFFFFF");
const char *const kH16 = QT_TRANSLATE_NOOP("QObject", "可输入范围为H0000-HFFFF");
const char *const kH32 = QT_TRANSLATE_NOOP("QObject", "可输入范围为H0000-HFFFFFFFF");
const char *const kKCoil = QT_TRANSLATE_NOOP("QObject", "可输入范围为K0-K65535");
const char *const kKS16 = QT_TRANSLATE_NOOP("QObject", "可输入范围为K-32768-K32767");
const char *const kKS32 = QT_TRANSLATE_NOOP("QObject", "可输入范围为K-2147483648-K2147483647");

// Every character of text[from, to) lies in [lo, hi].
bool charsIn(const QString &text, int from, int to, QChar lo, QChar hi)
{
    for (int i = from; i < to; ++i)
        if (text.at(i) < lo || text.at(i) > hi)
            return false;
    return true;
}

// Every character but the last lies in [lo, hi].
bool allButLastIn(const QString &text, QChar lo, QChar hi)
{
    // The last character is left out of the test, and the toUInt or toInt that follows refuses it
    // if it is no digit. For an empty text the end is -1, so the loop does not run and the test
    // holds.
    return charsIn(text, 0, text.size() - 1, lo, hi);
}

// One parse of an upper-cased operand text into a working record.
class OperandParser
{
public:
    // Only the low 16 bits of the instruction code are kept, so the code tests compare against
    // values such as 201 or 9650. The index is the operand position, which is handed on to
    // StrCheckRangeK.
    OperandParser(stGraphIOElemVar &record, bool isFloat, Mode mode, quint32 code, qint32 index)
        : m_rec(record), m_float(isFloat), m_mode(mode), m_code(code & 0xFFFF), m_index(index)
    {
    }

    bool parse(const QString &text);
    const QString &message() const { return m_message; }

private:
    bool checked() const { return m_mode == Mode::Checked; }
    bool refuse(const char *message);
    void splitIndex(const QString &text);
    bool readMain();
    bool readDecimalRegister(const DecimalRegister &reg, const QString &number);
    bool readOctal(ePLCRegType kind, const QString &number);
    bool readHex(const QString &number);
    bool readK(const QString &number);
    bool readIndex();
    void setKind(ePLCRegType kind, qint32 value);
    void noOperand() { m_rec.eRegType = REG_NONE; }

    // A reference to the working copy made by parseInto or StrToAddr2, never to the caller's own
    // record.
    stGraphIOElemVar &m_rec;
    const bool m_float;
    const Mode m_mode;
    const quint32 m_code;
    const qint32 m_index;
    // m_main and m_indexPart come from splitIndex. m_bit and m_group are handed to
    // SplitWordBitCombine and later to CheckWordBitCombine. m_message is filled only in Checked
    // mode.
    QString m_main, m_indexPart, m_bit, m_group, m_message;
};

// Always returns false, so callers can return its result directly. A message is stored only in
// Checked mode, so the plain parse refuses without any text.
bool OperandParser::refuse(const char *message)
{
    if (checked() && message)
        m_message = QObject::tr(message);
    return false;
}

// A V that is found is taken over any Z, since Z is searched only when no V is found. For example,
// D10V2 splits into D10 and V2, and D0Z3 into D0 and Z3, while CV5 has its V at position 1 and
// stays whole.
void OperandParser::splitIndex(const QString &text)
{
    // A V or Z before position 2 is part of the main part (V5, CV5).
    int at = text.indexOf(QLatin1Char('V'), 2);
    if (at < 0)
        at = text.indexOf(QLatin1Char('Z'), 2);
    if (at < 0) {
        m_main = text;
        m_indexPart.clear();
    } else {
        m_main = text.left(at);
        m_indexPart = text.mid(at);
    }
}

// The first refusal stops the remaining steps. readIndex needs the index part from splitIndex.
// CheckWordBitCombine sees the record only after readMain and readIndex have set its kind, address
// and index.
bool OperandParser::parse(const QString &text)
{
    m_rec.eIndexType = REG_NONE;
    splitIndex(text);
    if (!SplitWordBitCombine(text, m_main, m_bit, m_group, m_float))
        return refuse(kBadCombine);
    if (!readMain())
        return false;
    if (!readIndex())
        return false;
    if (!CheckWordBitCombine(m_rec, m_bit, m_group))
        return refuse(kBadCombine);
    return true;
}

void OperandParser::setKind(ePLCRegType kind, qint32 value)
{
    m_rec.eRegType = kind;
    m_rec.nAddr = value;
}

bool OperandParser::readMain()
{
    const QChar first = m_main.isEmpty() ? QChar() : m_main.at(0);
    const QChar second = m_main.size() > 1 ? m_main.at(1) : QChar();
    QString prefix(first);
    if (first == QLatin1Char('A')) {
        if (second != QLatin1Char('I') && second != QLatin1Char('O')) {
            noOperand();
            return checked(); // the checked parser goes on with a record of no operand
        }
        prefix += second;
    } else if ((first == QLatin1Char('C') || first == QLatin1Char('T'))
               && second == QLatin1Char('V')) {
        prefix += second;
    }
    const QString number = m_main.mid(prefix.size());

    // X, Y, H and K are chosen by their first letter before the table is searched, so their
    // numbers follow a single letter.
    if (first == QLatin1Char('X'))
        return readOctal(REG_X, number);
    if (first == QLatin1Char('Y'))
        return readOctal(REG_Y, number);
    if (first == QLatin1Char('H'))
        return readHex(number);
    if (first == QLatin1Char('K'))
        return readK(number);
    for (const DecimalRegister &reg : kDecimalRegisters)
        if (prefix == QLatin1String(reg.prefix))
            return readDecimalRegister(reg, number);
    noOperand();
    return checked();
}

bool OperandParser::readDecimalRegister(const DecimalRegister &reg, const QString &number)
{
    // The digit test depends on the mode. Plain allows 0-9 on all but the last character. Checked
    // allows 0-8 on all but the last for Z, 0-8 on every character for V, and 0-9 on every
    // character otherwise. V and Z values above 7 are then refused by max.
    bool charsOk;
    if (!checked()) {
        charsOk = allButLastIn(number, QLatin1Char('0'), QLatin1Char('9'));
    } else if (reg.kind == REG_Z) {
        charsOk = allButLastIn(number, QLatin1Char('0'), QLatin1Char('8'));
    } else {
        const QChar hi = reg.kind == REG_V ? QLatin1Char('8') : QLatin1Char('9');
        charsOk = charsIn(number, 0, number.size(), QLatin1Char('0'), hi);
    }
    if (!charsOk)
        return refuse(reg.message);

    // An empty number passes the character test and reaches this point. toUInt fails on it, so
    // Checked accepts it as no operand and Plain refuses it silently.
    bool ok = false;
    const quint32 value = number.toUInt(&ok, 10);
    if (!ok) {
        // The checked parser takes a number it cannot convert (empty, too long) as no operand.
        noOperand();
        return checked();
    }
    if (value > reg.max)
        return refuse(reg.message);
    setKind(reg.kind, qint32(value));
    return true;
}

// The number is read in base 8: X17 gives 15, while X8 or X18 fails to convert and is refused with
// the X or Y text. JudgeAddrLimit decides the upper limit of a converted value.
bool OperandParser::readOctal(ePLCRegType kind, const QString &number)
{
    bool ok = false;
    const quint32 value = number.toUInt(&ok, 8);
    if (!ok || !JudgeAddrLimit(kind, qint32(value)))
        return refuse(kind == REG_X ? kXMessage : kYMessage);
    setKind(kind, qint32(value));
    return true;
}

bool OperandParser::readHex(const QString &number)
{
    // The character test is a plain range from '0' to 'F', so a letter beyond F is refused here.
    // Anything else that toUInt cannot read in base 16 is left to ok.
    if (!allButLastIn(number, QLatin1Char('0'), QLatin1Char('F')))
        return refuse(kHChars);
    bool ok = false;
    const quint32 value = number.toUInt(&ok, 16);
    if (!checked()) {
        if (!ok)
            return false;
        setKind(REG_H, qint32(value));
        return true;
    }

    // For these codes and positions the Checked parse only marks the kind, and nAddr keeps
    // whatever the record held before. Code 201 bounds its constant at 0xFFFF (HFFFF gives 65535,
    // H10000 is refused). Code 202 takes any 32-bit value, and every other code only needs a
    // readable number.
    const bool notRead = ((m_code == 201 || m_code == 202) && m_index == 0) || m_code == 200
                         || (m_code >= 203 && m_code <= 249);
    if (notRead) {
        m_rec.eRegType = REG_H; // the number stays as it was
        return true;
    }
    if (m_code == 201) {
        if (!ok || value > 0xFFFF)
            return refuse(kH16);
    } else if (m_code == 202) {
        if (!ok)
            return refuse(kH32);
    } else if (!ok) {
        return refuse(kHOther);
    }
    setKind(REG_H, qint32(value));
    return true;
}

bool OperandParser::readK(const QString &number)
{
    bool ok = false;
    // A float operand is read as a decimal float in either mode and stored in nAddr as the bit
    // pattern from floatToBits. A text that is no float becomes no operand in Checked mode and is
    // refused in Plain mode.
    if (m_float) {
        const float f = number.toFloat(&ok);
        if (!ok) {
            noOperand();
            return checked();
        }
        setKind(REG_K, qint32(floatToBits(f)));
        return true;
    }
    if (!checked()) {
        const qint32 v = number.toInt(&ok, 10);
        if (!ok)
            return false;
        setKind(REG_K, v);
        return true;
    }

    // Any decimal that fits an unsigned 32-bit value is accepted here, K70000 included.
    if (m_code >= 9650 && m_code <= 9699) { // coils: only the form here, the range later
        const quint32 v = number.toUInt(&ok, 10);
        if (!ok)
            return refuse(kKCoil);
        setKind(REG_K, qint32(v));
        return true;
    }
    if ((m_code == 201 || m_code == 202) && m_index == 0) {
        m_rec.eRegType = REG_K; // the number stays as it was
        return true;
    }
    if (m_code == 201) {
        const qint32 v = number.toInt(&ok, 10);
        if (!ok || v < -32768 || v > 32767)
            return refuse(kKS16);
        setKind(REG_K, v);
        return true;
    }
    if (m_code == 202) {
        const qint32 v = number.toInt(&ok, 10);
        if (!ok)
            return refuse(kKS32);
        setKind(REG_K, v);
        return true;
    }
    // These codes accept any K text as no operand, without reading the number.
    if (m_code == 200 || (m_code >= 203 && m_code <= 249)) {
        noOperand();
        return true;
    }
    // Every other code goes to StrCheckRangeK, which reads the number by code and operand position
    // and stores the result in the working record. Its refusal text becomes this parser's message.
    QString message;
    if (!StrCheckRangeK(m_code, m_rec, message, m_index, number)) {
        m_message = message;
        return false;
    }
    return true;
}

bool OperandParser::readIndex()
{
    // An nIndexNo of -1 goes with an index kind of REG_NONE.
    if (m_indexPart.isEmpty()) {
        m_rec.eIndexType = REG_NONE;
        m_rec.nIndexNo = -1;
        return true;
    }
    // The index part always starts with V or Z, as split by splitIndex, so anything that is not V
    // is Z. Both modes refuse a number above 7 or one that does not convert, such as an empty one.
    // For example, D0Z3 gives REG_Z with number 3, and D0V8 is refused.
    const bool isV = m_indexPart.at(0) == QLatin1Char('V');
    const char *message = isV ? kIndexV : kIndexZ;
    const QString digits = m_indexPart.mid(1);
    const QChar hi = checked() ? QLatin1Char('7') : QLatin1Char('9');
    if (!allButLastIn(digits, QLatin1Char('0'), hi))
        return refuse(message);
    bool ok = false;
    const int n = digits.toInt(&ok, 10);
    if (!ok || n < 0 || n > 7)
        return refuse(message);
    m_rec.eIndexType = isV ? REG_V : REG_Z;
    m_rec.nIndexNo = n;
    return true;
}

// Replaces a variable name by its address text; the record keeps the name.
void resolveVariable(stGraphIOElemVar &record, QString &text, const QVector<VarTableEntry> *table)
{
    // The name is cleared first, so a text that matches no row leaves the record without a name.
    // Matching is exact and runs before upper-casing, so the text must match the table's case. The
    // first matching row wins.
    record.strVarName.clear();
    if (!table)
        return;
    for (const VarTableEntry &row : *table) {
        if (row.name == text) {
            text = row.address;
            record.strVarName = row.name;
            return;
        }
    }
}

bool parseInto(stGraphIOElemVar *record, QString *text, bool isFloat)
{
    // The copy starts from the caller's record, so fields the parse leaves alone keep their
    // earlier values, such as nAddr of a record of no operand.
    stGraphIOElemVar work = *record;
    OperandParser parser(work, isFloat, Mode::Plain, 0, 0);
    if (!parser.parse(*text))
        return false;
    *record = work;
    return true;
}

} // namespace

bool StrToAddr(stGraphIOElemVar *record, QString *text, bool isFloat)
{
    // Texts shorter than two characters are refused before upper-casing, so they come back
    // unchanged.
    if (!record || !text || text->size() < 2)
        return false;
    *text = text->toUpper();
    return parseInto(record, text, isFloat);
}

bool StrToAddr3(stGraphIOElemVar *record, QString *text, bool isFloat,
                QVector<VarTableEntry> *varTable)
{
    if (!record || !text)
        return false;
    // The lookup writes strVarName into the copy, so the name reaches the caller's record only
    // together with an accepted address. StrToAddr then upper-cases the resolved address text.
    stGraphIOElemVar work = *record;
    resolveVariable(work, *text, varTable);
    if (!StrToAddr(&work, text, isFloat))
        return false;
    *record = work;
    return true;
}

bool StrToAddr2(stGraphIOElemVar *record, QString *text, QString *message, quint32 code,
                qint32 operandIndex, bool isFloat, QVector<VarTableEntry> *varTable)
{
    if (!record || !text)
        return false;
    stGraphIOElemVar work = *record;
    resolveVariable(work, *text, varTable);
    // The length test comes after the lookup, so a short variable name whose address text has two
    // or more characters passes. A text that is still too short is refused before upper-casing.
    if (text->size() < 2) {
        if (message)
            *message = QObject::tr(kTooShort);
        return false;
    }
    *text = text->toUpper();
    // Both the too-short text and the parser's refusal text are written only when message is
    // non-null.
    OperandParser parser(work, isFloat, Mode::Checked, code, operandIndex);
    if (!parser.parse(*text)) {
        if (message)
            *message = parser.message();
        return false;
    }
    *record = work;
    return true;
}
