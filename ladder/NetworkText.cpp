/*
 * Converts ladder networks to and from a text with one line per row and one token per cell, and
 * applies such text back to a program. Writing walks each network's rows through nextRow and each
 * row's cells through rightElem, turning each cell into a token. Reading first splits the text
 * into rows of kRowCells tokens. It then builds a fresh cell for each token with cellOf and swaps
 * it in for the existing cell with ZelPLCLadder::replaceCell. Only after every row is rebuilt does
 * it join the vertical links marked with "|". Instruction names go through standardOrderMap in
 * both directions, with "#code" for a code that has no lettered name.
 */
#include "ladder/NetworkText.h"

#include <QRegularExpression>
#include <QStringList>

#include "addrcheck/AddrCheckApi.h"
#include "common/InstructionCodes.h"
#include "ladder/BitCells.h"
#include "ladder/CellOperandParser.h"
#include "ladder/CellStream.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/OperandText.h"
#include "ladder/ZelPLCLadder.h"

namespace {

// Compare cells share one code across their modes, so the mode is joined in to find the name of
// the exact compare; every other cell uses its own code.
int fullCode(const GraphIOElemBase *cell)
{
    if (cell->elemType() == ELEM_COMPARE)
        return joinInstructionCode(cell->code(), static_cast<const CompareElem *>(cell)->compareMode);
    return cell->code();
}

// Scans the whole order map for each cell. The first key in iteration order that maps to the code
// and begins with a letter is used, so keys starting with other characters are never written. The
// fallback "#code" is read back by cellOf as a number.
QString instructionName(int code)
{
    const OrderMap &map = standardOrderMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.value() == code && !it.key().isEmpty() && it.key().at(0).isLetter())
            return it.key();
    }
    return QStringLiteral("#%1").arg(code);
}

QString cellToken(const GraphIOElemBase *cell)
{
    // The "|" prefix marks a cell with a link down; setNetworkText strips it and rejoins the link
    // only after all rows are rebuilt.
    QString t = cell->downElem ? QStringLiteral("|") : QString();
    switch (cell->elemType()) {
    // Empty and wire cells carry no name or operands, matching the "." and "-" tokens that cellOf
    // checks before any name lookup.
    case ELEM_NULL: return t + QLatin1Char('.');
    case ELEM_HLINE: return t + QLatin1Char('-');
    default: break;
    }
    t += instructionName(fullCode(cell));
    QStringList ops;
    for (const stGraphIOElemVar &op : cell->elemVars) {
        const QString text = operandText(op);
        // An operand with no text becomes "?", which cellOf skips, leaving that operand at its
        // layout default.
        ops << (text.isEmpty() ? QStringLiteral("?") : text);
    }
    // A cell without operands gives a bare name with no colon.
    if (!ops.isEmpty())
        t += QLatin1Char(':') + ops.join(QLatin1Char(','));
    return t;
}

struct Token
{
    bool down = false;
    GraphIOElemBase *cell = nullptr;
};

bool fail(QString *error, const QString &why)
{
    // error may be null; returning false lets callers write return fail(...).
    if (error)
        *error = why;
    return false;
}

// A new cell for a token, with its operands; null with *error set for an unknown name.
GraphIOElemBase *cellOf(QString token, QString *error)
{
    // These cells start at 0,0 with no parent; replaceCell later puts them in place.
    if (token == QLatin1String("."))
        return new NullElem(QString(), 0, 0, nullptr);
    if (token == QLatin1String("-"))
        return new HLineElem(QString(), 0, 0, nullptr);
    const int colon = int(token.indexOf(QLatin1Char(':')));
    const QString name = colon < 0 ? token : token.left(colon);
    bool numbered = false;
    // A "#" name that parses as an integer uses that number as the code. Otherwise, as with "#x"
    // or "LD", the name itself is looked up in the order map, where -1 means unknown.
    int code = name.startsWith(QLatin1Char('#')) ? name.mid(1).toInt(&numbered) : 0;
    if (!numbered)
        code = standardOrderMap().value(name, -1);
    GraphIOElemBase *cell = code < 0 ? nullptr : createCellForCode(code, name, 0, 0, nullptr);
    if (!cell) {
        fail(error, QStringLiteral("no instruction \"%1\"").arg(name));
        return nullptr;
    }
    if (colon >= 0) {
        const QStringList texts = token.mid(colon + 1).split(QLatin1Char(','));
        QVector<stGraphIOElemVar> ops = cell->operands();
        // Fewer texts than operands are accepted, and the rest keep their layout defaults; for
        // example, one text on a two-operand cell leaves operand 1 at its default.
        if (texts.size() > ops.size()) {
            fail(error, QStringLiteral("\"%1\" takes %2 operands").arg(name).arg(ops.size()));
            delete cell;
            return nullptr;
        }
        for (int i = 0; i < texts.size(); ++i) {
            if (texts.at(i) == QLatin1String("?"))
                continue;
            stGraphIOElemVar op;
            // Each text is parsed against the cell's code and the index that addrcheckOperandIndex
            // derives from the position and the operand count.
            parseCellOperand(op, texts.at(i), cell->code(),
                             addrcheckOperandIndex(i, int(ops.size())));
            // The parsed width is replaced by the layout's width, so the instruction's own width
            // wins over anything the text implies.
            op.nWidth = ops.at(i).nWidth;
            ops[i] = op;
        }
        // setOperands also normalises the records for the code's flags and special widths.
        cell->setOperands(ops);
    }
    return cell;
}

// The rows of a network text as lines of ten tokens.
bool parseRows(const QString &text, QVector<QStringList> &rows, QString *error)
{
    // Any run of whitespace separates tokens, so aligned columns parse the same as single spaces;
    // blank lines are skipped.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QStringList tokens = line.split(blanks, Qt::SkipEmptyParts);
        if (tokens.isEmpty())
            continue;
        // Every non-blank row needs exactly kRowCells tokens, because each token replaces one
        // existing cell of the row in order.
        if (tokens.size() != kRowCells)
            return fail(error, QStringLiteral("row \"%1\" has %2 cells").arg(line).arg(tokens.size()));
        rows.append(tokens);
    }
    // Empty text, or more rows than kMaxNetworkRows, is refused here, before the network is
    // touched.
    if (rows.isEmpty() || rows.size() > kMaxNetworkRows)
        return fail(error, QStringLiteral("%1 rows").arg(rows.size()));
    return true;
}

} // namespace

QString networkText(const LadNetworkNode *network)
{
    QStringList lines;
    for (const LineHeadNode *row = network->firstRow; row; row = row->nextRow) {
        QStringList tokens;
        for (const GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem)
            tokens << cellToken(cell);
        lines << tokens.join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n'));
}

QString programText(const ZelPLCLadder *program)
{
    QStringList nets;
    // Networks are joined by one blank line, the separator that setProgramText splits on.
    for (const LadNetworkNode *net : program->networks())
        nets << networkText(net);
    return nets.join(QStringLiteral("\n\n"));
}

bool setNetworkText(ZelPLCLadder *program, LadNetworkNode *network, const QString &text,
                    QString *error)
{
    QVector<QStringList> rows;
    // Parsing comes first, so a malformed text fails with the network unchanged.
    if (!parseRows(text, rows, error))
        return false;
    // Links first: rows that go must leave no link behind.
    for (LineHeadNode *row = network->firstRow; row; row = row->nextRow) {
        for (GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem)
            unlinkVertical(cell);
    }
    // Rows are addressed by network index times 1000 plus row number; for example, network 2 with
    // last row number 3 removes row 2003.
    const int id = network->index * 1000;
    while (network->rowCount() < rows.size())
        program->appendRow(id);
    while (network->rowCount() > rows.size())
        delete program->removeRow(id + network->lastRow->rowNumber);
    LineHeadNode *row = network->firstRow;
    for (int r = 0; r < rows.size(); ++r, row = row->nextRow) {
        GraphIOElemBase *old = row->firstCell;
        for (int c = 0; c < kRowCells; ++c) {
            QString token = rows[r].at(c);
            const bool down = token.startsWith(QLatin1Char('|'));
            if (down)
                token.remove(0, 1);
            // The right neighbour is read before replaceCell takes old out of the row, since old
            // is deleted afterwards.
            GraphIOElemBase *next = old->rightElem;
            GraphIOElemBase *cell = cellOf(token, error);
            // A failure returns at once; rows and cells already replaced stay as they are.
            if (!cell)
                return false;
            if (!ZelPLCLadder::replaceCell(cell, old, false)) {
                delete cell;
                return fail(error, QStringLiteral("\"%1\" refused in row %2 column %3").arg(token).arg(r).arg(c));
            }
            delete old;
            old = next;
            // downLinked only marks the cell for now: the link can't be made yet, because the row
            // below may still hold its old cells.
            cell->downLinked = down;
        }
    }
    for (row = network->firstRow; row; row = row->nextRow) {
        for (GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem) {
            if (!cell->downLinked)
                continue;
            // The mark is cleared before joining, so no cell keeps it after this pass.
            cell->downLinked = false;
            if (!row->nextRow)
                return fail(error, QStringLiteral("a link below the last row"));
            // The target is the cell in the same column of the next row, which by now is already
            // the new cell.
            joinVertical(cell, row->nextRow->cellAt(cell->column));
        }
    }
    return true;
}

bool setProgramText(ZelPLCLadder *program, const QString &text, QString *error)
{
    // A line holding only whitespace also separates networks; trimming first keeps leading or
    // trailing blank lines from making empty parts.
    static const QRegularExpression gap(QStringLiteral("\\n\\s*\\n"));
    const QStringList parts = text.trimmed().split(gap, Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > kMaxNetworks)
        return fail(error, QStringLiteral("%1 networks").arg(parts.size()));
    // The count is adjusted first, then each part goes to the network at the same position.
    setNetworkCount(program, int(parts.size()));
    const QList<LadNetworkNode *> nets = program->networks();
    for (int i = 0; i < parts.size(); ++i) {
        // Stops at the first failing network; the networks before it keep their new text.
        if (!setNetworkText(program, nets.at(i), parts.at(i), error))
            return false;
    }
    return true;
}

void setNetworkCount(ZelPLCLadder *program, int count)
{
    // Stops early when appendNetwork returns false, so the program can end with fewer networks
    // than count.
    while (program->networkCount < count && program->appendNetwork()) {
    }
    while (program->networkCount > count) {
        LadNetworkNode *last = program->networks().last();
        // If removal is refused, the loop ends and that network is kept rather than deleted.
        if (!program->removeNetwork(last))
            break;
        delete last;
    }
}
