// Random and mutated operand texts through the parsers, the list tests and the operand check.
// Input: byte 0 picks the instruction code, byte 1 the operand position and the float flag,
// the rest is the operand text (UTF-8), several operands separated by '|'.

#include "addrcheck/AddrCheckExports.h"
#include "common/GraphIOElemVar.h"
#include "funcblocks/VarTableEntry.h"
#include "../record_sentinel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

const quint32 kCodes[] = {51,    201,   202,   203,   9651,  9653,  9801,  9803,  9806,  9851,
                          9852,  9901,  9902,  9903,  9904,  9905,  9962,  10001, 10002, 10005,
                          10017, 10051, 10101, 10201, 10206, 10207, 10259, 10301, 10351, 10400,
                          10450, 10502, 10511, 10518, 10526, 10542, 10551, 10552, 10553, 10604,
                          10611, 10617, 10651, 10652, 0,     65737, 9700,  10515};

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

QVector<VarTableEntry> makeTable()
{
    QVector<VarTableEntry> t(2);
    t[0].name = QStringLiteral("Start");
    t[0].address = QStringLiteral("M10");
    t[1].name = QStringLiteral("Pos");
    t[1].address = QStringLiteral("D5.A");
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    static QVector<VarTableEntry> table = makeTable();
    const quint32 code = kCodes[data[0] % (sizeof kCodes / sizeof kCodes[0])];
    const qint32 index = qint32(data[1] & 0x7) - 1;
    const bool isFloat = data[1] & 0x80;
    const QString input =
        QString::fromUtf8(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));

    QVector<stGraphIOElemVar> operands;
    const QStringList texts = input.split(QLatin1Char('|'));
    for (const QString &t : texts) {
        const stGraphIOElemVar before = sentinel();
        stGraphIOElemVar a = before, b = before, c = before;
        QString t1 = t, t2 = t, t3 = t, message;
        const bool okA = StrToAddr(&a, &t1, isFloat);
        const bool okB = StrToAddr2(&b, &t2, &message, code, index, isFloat, &table);
        const bool okC = StrToAddr3(&c, &t3, isFloat, &table);

        // A refusal leaves the record as it was; StrToAddr2 always says why.
        require(okA || sameRecord(a, before));
        require(okB || (sameRecord(b, before) && !message.isEmpty()));
        require(okC || sameRecord(c, before));
        // Only the address fields are the parser's.
        require(!okA || (a.nWidth == 4 && a.vecValue == before.vecValue && a.bFloat
                         && a.bUnsigned && a.strVarName == before.strVarName));
        // Upper-casing: the text a parse leaves parses again to the same record.
        if (okA) {
            stGraphIOElemVar again = before;
            QString t4 = t1;
            require(StrToAddr(&again, &t4, isFloat) && t4 == t1 && sameRecord(again, a));
        }
        // Without a variable name, StrToAddr3 is StrToAddr.
        const bool isName = std::any_of(table.cbegin(), table.cend(),
                                        [&](const VarTableEntry &row) { return row.name == t; });
        if (!isName) {
            require(okC == okA && t3 == t1);
            if (okA) {
                stGraphIOElemVar named = a;
                named.strVarName.clear();
                require(sameRecord(c, named));
            }
        }
        operands << b;
    }
    QString message;
    CheckVarlist(&operands, code, &message);
    QStringList words = input.split(QLatin1Char(' '));
    testAddr(&words);
    testStr(&words);
    getElemHelp(code, qint32(code / 50), quint32(index));
    return 0;
}
