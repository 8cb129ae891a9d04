/*
 * Parses stored operand texts into operand records through the address library, memoizing the
 * results in a file-wide hash while a CellOperandParseCache keeps one installed. Entries are keyed
 * by text, instruction code and operand index, and each stores the whole parsed record with its
 * accept flag. Without the hash, each call reaches the library directly.
 */
#include "ladder/CellOperandParser.h"

#include <QHash>

#include "common/AddrCheckBinder.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/OperandSetup.h"

namespace {

struct ParseKey
{
    QString text;
    int code = 0;
    int operandIndex = 0;

    bool operator==(const ParseKey &o) const
    {
        return code == o.code && operandIndex == o.operandIndex && text == o.text;
    }
};

size_t qHash(const ParseKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.code, key.operandIndex);
}

struct ParseResult
{
    stGraphIOElemVar op;
    bool accepted = false;
};

QHash<ParseKey, ParseResult> *g_parseCache = nullptr;

bool parseWithLibrary(stGraphIOElemVar &op, const QString &text, int code, int operandIndex)
{
    if (!g_pStrToAddr2)
        return false; // library not loaded: the operand stays as it came
    // Copied because the library takes a non-const pointer; its error text is discarded.
    QString t = text;
    QString error;
    return g_pStrToAddr2(&op, &t, &error, quint32(code), operandIndex,
                         isFloatCode(quint16(code)), &g_varTable);
}

} // namespace

bool parseCellOperand(stGraphIOElemVar &op, const QString &text, int code, int operandIndex)
{
    if (!g_parseCache)
        return parseWithLibrary(op, text, code, operandIndex);
    const ParseKey key{text, code, operandIndex};
    const auto found = g_parseCache->constFind(key);
    if (found != g_parseCache->constEnd()) {
        // A hit overwrites op wholly with the cached record, whatever the caller passed in.
        op = found->op;
        return found->accepted;
    }
    // The cached result is that of the same parse from the same start.
    ParseResult result;
    result.op = op;
    result.accepted = parseWithLibrary(result.op, text, code, operandIndex);
    op = result.op;
    g_parseCache->insert(key, result);
    return result.accepted;
}

CellOperandParseCache::CellOperandParseCache()
{
    // Only the outermost cache installs the hash; a nested one leaves m_installed false, so its
    // destructor frees nothing.
    if (!g_parseCache) {
        g_parseCache = new QHash<ParseKey, ParseResult>;
        m_installed = true;
    }
}

CellOperandParseCache::~CellOperandParseCache()
{
    if (!m_installed)
        return;
    delete g_parseCache;
    g_parseCache = nullptr;
}
