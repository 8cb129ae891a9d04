/*
 * Builds, merges and stores the comment table: groups by kind, each holding rows sorted by
 * address. insertStoredRow adds rows read back, countProgramUses adds the uses found in a
 * program's networks, and carryComments copies nonempty old comments onto matching rows.
 * writeCommentTable and readCommentTable handle the stream form; the reader passes each row to a
 * sink instead of building a table.
 */
#include "project/CommentTable.h"

#include <QDataStream>
#include <QIODevice>

#include "common/GraphIOElemVar.h"
#include "common/SystemRegisterNotes.h"
#include "common/StreamChecks.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/OperandUses.h"
#include "ladder/ZelPLCLadder.h"

namespace {

// Only used to reject counts the remaining bytes cannot hold: 1000 rows need at least 10000 bytes.
constexpr qint64 kMinRowBytes = 2 + 2 + 4 + 2;  // kind, address, empty QString, count
constexpr qint64 kMinGroupBytes = 4;            // its row count

// Whether `count` items of at least `itemBytes` each can still follow in the stream. A stream
// over a sequential device cannot tell; there the read stops at the first short item.
bool countFits(QDataStream &stream, qint32 count, qint64 itemBytes)
{
    // A negative count fails the read.
    if (count < 0)
        return false;
    QIODevice *device = stream.device();
    if (!device || device->isSequential())
        return true;
    // Widened to qint64, so a count near the qint32 limit times itemBytes cannot overflow.
    return qint64(count) * itemBytes <= device->bytesAvailable();
}

} // namespace

bool insertStoredRow(CommentTable &table, quint16 kind, quint16 address, const QString &comment,
                     quint16 useCount)
{
    // A row without uses is kept only for a system register: its comment outlives the uses,
    // as its built-in note does.
    if (kind == REG_NONE || (useCount == 0 && !commentRowOf(g_systemRegNotes, kind, address)))
        return false;
    ElemCommentEntry row;
    row.address = address;
    row.comment = comment;
    row.useCount = useCount;
    ElemCommentGroup *group = commentGroupOf(table, kind);
    if (!group) {
        // A kind not yet present gets a new group after the existing ones.
        table.append(ElemCommentGroup{kind, {row}});
        return true;
    }
    // The insert point keeps the group sorted. A second row for an address already present is
    // refused, so the first one read wins.
    const int i = commentRowLowerBound(group->rows, address);
    if (i < group->rows.size() && group->rows.at(i).address == address)
        return false;
    group->rows.insert(i, row);
    return true;
}

void countProgramUses(CommentTable &table, const ZelPLCLadder *program)
{
    if (!program)
        return;
    const QList<LadNetworkNode *> networks = program->networks();
    for (const LadNetworkNode *network : networks) {
        for (const LineHeadNode *row = network ? network->firstRow : nullptr; row;
             row = row->nextRow) {
            for (const GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem)
                addOperandUsesTo(table, cell->operands());
        }
    }
}

void carryComments(CommentTable &working, const CommentTable &old)
{
    for (ElemCommentGroup &group : working) {
        const ElemCommentGroup *oldGroup = commentGroupOf(old, group.kind);
        if (!oldGroup)
            continue;
        for (ElemCommentEntry &row : group.rows) {
            const int i = commentRowLowerBound(oldGroup->rows, row.address);
            // Only a nonempty old comment replaces the working one, so an empty old comment never
            // clears a text.
            if (i < oldGroup->rows.size() && oldGroup->rows.at(i).address == row.address
                && !oldGroup->rows.at(i).comment.isEmpty())
                row.comment = oldGroup->rows.at(i).comment;
        }
    }
}

void writeCommentTable(QDataStream &stream, const CommentTable &table)
{
    stream << qint32(table.size());
    for (const ElemCommentGroup &group : table) {
        stream << qint32(group.rows.size());
        for (const ElemCommentEntry &row : group.rows)
            stream << quint16(group.kind) << row.address << row.comment << row.useCount;
    }
}

bool readCommentTable(QDataStream &stream, const CommentRowSink &row)
{
    qint32 groups = 0;
    stream >> groups;
    if (stream.status() != QDataStream::Ok || !countFits(stream, groups, kMinGroupBytes))
        return false;
    for (qint32 g = 0; g < groups; ++g) {
        qint32 rows = 0;
        stream >> rows;
        // Each group's row count is checked against the bytes left before any of its rows is read.
        if (stream.status() != QDataStream::Ok || !countFits(stream, rows, kMinRowBytes))
            return false;
        for (qint32 r = 0; r < rows; ++r) {
            quint16 kind = 0;
            quint16 address = 0;
            QString comment;
            quint16 useCount = 0;
            stream >> kind >> address >> boundedText(comment) >> useCount;
            if (stream.status() != QDataStream::Ok)
                return false;
            // A null sink still walks the whole stream, so the read only checks its form.
            if (row)
                row(kind, address, comment, useCount);
        }
    }
    return true;
}
