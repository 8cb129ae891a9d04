/*
 * Builds the completion vocabulary of the instruction entry and maps contact and coil codes to
 * their entries in the symbol combo box. buildKeywordList starts with the fixed compare, contact
 * and coil keywords. It then appends the names found for each code in the family ranges, and
 * finally removes the motion mnemonics. The motion-type list and the opcode map are prepared
 * inside that call before they are used.
 */
#include "editor/InstructionKeywords.h"

#include <QMultiMap>

#include <algorithm>

#include "common/InitialConfigurationFile.h"
#include "common/OpcodeMap.h"

QStringList g_keywordList;

namespace {

// Typed before any box name: compares in operator order, contacts, coils.
const char *const kLeadingKeywords[] = {
    "W=", "W<>", "W>=", "W<=", "W>", "W<", "D=", "D<>", "D>=", "D<=", "D>", "D<",
    "F=", "F<>", "F>=", "F<=", "F>", "F<",
    "LD", "LDI", "LDIM", "LDIIM", "LDP", "LDF", "MEP", "MEF", "INV",
    "OUT", "OUTIM", "SET", "SETIM", "RST", "RSTIM", "ALT", "ALTP"};

// Code ranges of the box families, in the order their names follow.
struct CodeRange { int first; int last; };
const CodeRange kFamilyRanges[] = {
    {9850, 9858},   {9900, 9906},   {9950, 9962},   {10000, 10018}, {9800, 9812},
    {10100, 10105}, {10050, 10053}, {10200, 10210}, {10250, 10260}, {10300, 10304},
    {10350, 10354}, {10400, 10400}, {10450, 10450}, {10500, 10541}, {10550, 10553},
    {10600, 10619}, {10650, 10652}};

struct SymbolEntry { quint32 code; int entry; };
const SymbolEntry kSymbolEntries[] = {
    {51, 1}, {52, 2}, {53, 3}, {54, 4}, {55, 5}, {56, 6}, {57, 7}, {58, 8}, {59, 9},
    {9651, 10}, {9652, 11}};

} // namespace

QStringList buildKeywordList(const OrderMap &orderMap)
{
    QStringList list;
    for (const char *k : kLeadingKeywords)
        list << QString::fromLatin1(k);

    // Names by code; values() of a code keeps the map's key order (reversed by insertion).
    QMultiMap<int, QString> namesOf;
    for (auto it = orderMap.constBegin(); it != orderMap.constEnd(); ++it)
        namesOf.insert(it.value(), it.key());
    for (const CodeRange &range : kFamilyRanges) {
        for (int code = range.first; code <= range.last; ++code) {
            QStringList names = namesOf.values(code);
            std::reverse(names.begin(), names.end());
            list << names;
        }
    }

    // The motion-type list and the opcode map must be filled before mnemonicFromOpcode can resolve
    // anything. The opcode map is built only when it is still empty.
    InitialConfigurationFile::initMotionTypeList();
    if (g_mapOpcode.isEmpty())
        buildOpcodeMap();
    for (const qint32 opcode : std::as_const(g_motionTypeList)) {
        const QString mnemonic = mnemonicFromOpcode(opcode);
        if (!mnemonic.isEmpty())
            list.removeOne(mnemonic);
    }
    return list;
}

int contactCodeIndex(quint32 code)
{
    // This is a linear search through the fixed table; any code not found gives 0.
    for (const SymbolEntry &e : kSymbolEntries) {
        if (e.code == code)
            return e.entry;
    }
    return 0;
}
