#include "ladder/LadderStream.h"

#include "common/ByteReader.h"
#include "common/CellMetrics.h"
#include "common/StreamChecks.h"
#include "ladder/CellStream.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/ZelPLCLadder.h"

namespace {

// Fewest bytes of a row record: its cell count and ten cell records.
constexpr qint64 kMinRowRecordBytes = 4 + kRowCells * kMinCellRecordBytes;

template <typename In>
bool ladderStreamOk(const In &s)
{
    return s.status() == QDataStream::Ok;
}

// The placement rule: contacts, wires and compares in columns 0..8, coils and boxes in 9.
bool fitsColumn(const GraphIOElemBase *cell, int column)
{
    const int type = cell->elemType();
    if (type == ELEM_NULL)
        return true;
    if (type == ELEM_BITLOGICAL || type == ELEM_HLINE || type == ELEM_COMPARE)
        return column <= 8;
    return type >= ELEM_OUTPUT_FIRST && column == 9;
}

// One cell record of the program section, read for a row that is not kept (rows past 1000).
template <typename In>
bool dropCellRecord(In &in)
{
    GraphIOElemBase *cell = readCellRecord(in, nullptr, 0);
    if (!ladderStreamOk(in))
        return false;
    if (!cell) {
        markStreamCorrupt(in); // a type without a class ends the section
        return false;
    }
    delete cell;
    return true;
}

// The records of one row of the program section, each replacing the row's next cell; a record
// with its down-link bool set first joins the grid's cells at its stored row and column to
// the row below, so the replacements carry the link over.
template <typename In>
bool readProgramRow(In &in, ZelPLCLadder *program, LadNetworkNode *net, LineHeadNode *row)
{
    for (GraphIOElemBase *old = row->firstCell; old;) {
        GraphIOElemBase *next = old->rightElem; // as it was before old is replaced
        // An empty record over an empty cell is read into that cell, as its replacement would
        // stand (replacements are refused in monitor mode).
        const qint32 positionId = old->positionId;
        const int column = old->column;
        GraphIOElemBase *empty = old->elemType() == ELEM_NULL && !isMonitorMode() ? old : nullptr;
        GraphIOElemBase *cell = readCellRecordOver(in, program->canvas, empty);
        if (!ladderStreamOk(in)) {
            if (cell != old)
                delete cell;
            return false;
        }
        if (!cell) {
            markStreamCorrupt(in);
            return false;
        }
        if (cell == old) {
            // Back in its place before the link is looked up: the grid finds cells by column.
            const qint32 storedId = old->positionId;
            const int storedColumn = old->column;
            old->positionId = positionId;
            old->column = column;
            old->zoom = g_zoomScale;
            if (old->downLinked)
                net->addVLink(storedId % 1000, storedColumn, 0);
            old = next;
            continue;
        }
        if (cell->downLinked)
            net->addVLink(cell->positionId % 1000, cell->column, 0);
        cell->upElem = nullptr;
        // The replaced cell was made for the reader: nothing else refers to it.
        if (ZelPLCLadder::replaceCell(cell, old, true))
            delete old;
        else
            delete cell;
        old = next;
    }
    return true;
}

// The program cell section, from a data stream or from bytes in memory.
template <typename In>
void readProgramSection(In &in, ZelPLCLadder *program)
{
    const QList<LadNetworkNode *> nets = program->networks();
    int firstGrown = -1;
    for (int i = 0; i < nets.size() && ladderStreamOk(in); ++i) {
        LadNetworkNode *net = nets.at(i);
        qint32 stored = 0;
        in >> stored;
        if (!ladderStreamOk(in))
            break;
        if (stored < 1 || !streamCanHold(in, qint64(stored) * kRowCells, kMinCellRecordBytes)) {
            markStreamCorrupt(in);
            break;
        }
        // Rows past 1000 have no position id: their records are read and dropped, so the
        // networks after this one stay aligned.
        const int kept = qMin(int(stored), kMaxNetworkRows);
        int rows = net->rowCount();
        for (; rows < kept && net->lastRow; ++rows) {
            net->appendRowAfter(net->lastRow->rowNumber);
            if (firstGrown < 0)
                firstGrown = i;
        }
        bool ok = true;
        int k = 0;
        for (LineHeadNode *row = net->firstRow; ok && row && k < kept; row = row->nextRow, ++k)
            ok = readProgramRow(in, program, net, row);
        for (qint64 s = qint64(kept) * kRowCells; ok && s < qint64(stored) * kRowCells; ++s)
            ok = dropCellRecord(in);
        if (!ok)
            break;
    }
    // The grown networks were appended to without moving the ones below: restack once.
    if (firstGrown >= 0)
        program->restackAfter(firstGrown);
}

} // namespace

QDataStream &operator<<(QDataStream &out, ZelPLCLadder *program)
{
    if (!program)
        return out;
    const QList<LadNetworkNode *> nets = program->networks();
    for (const LadNetworkNode *net : nets) {
        if (!net->firstRow || !net->lastRow)
            continue;
        out << qint32(net->lastRow->rowNumber + 1);
        for (const LineHeadNode *row = net->firstRow; row; row = row->nextRow) {
            for (GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem)
                out << cell;
        }
    }
    return out;
}

QDataStream &operator>>(QDataStream &in, ZelPLCLadder *program)
{
    if (program)
        readProgramSection(in, program);
    return in;
}

ByteReader &operator>>(ByteReader &in, ZelPLCLadder *program)
{
    if (program)
        readProgramSection(in, program);
    return in;
}

QDataStream &operator<<(QDataStream &out, LadNetworkNode *network)
{
    if (!network)
        return out;
    out << streamText(network->comment) << qint32(network->rowCount());
    for (LineHeadNode *row = network->firstRow; row; row = row->nextRow)
        out << row;
    return out;
}

QDataStream &operator>>(QDataStream &in, LadNetworkNode *network)
{
    if (!network)
        return in;
    QString text;
    in >> boundedText(text);
    if (!ladderStreamOk(in))
        return in;
    network->setComment(text);
    qint32 rows = 0;
    in >> rows;
    if (ladderStreamOk(in)) {
        if (rows < 1 || rows > kMaxNetworkRows || !streamCanHold(in, rows, kMinRowRecordBytes)) {
            markStreamCorrupt(in);
        } else {
            LineHeadNode *row = network->firstRow;
            for (int k = 0; k < rows && ladderStreamOk(in); ++k) {
                if (!row) {
                    network->appendRowAfter(network->lastRow->rowNumber);
                    row = network->lastRow;
                }
                in >> row;
                row = row->nextRow;
            }
        }
    }
    network->setPosition(network->x, network->y);
    network->restoreDownLinks();
    return in;
}

QDataStream &operator<<(QDataStream &out, LineHeadNode *row)
{
    if (!row)
        return out;
    qint32 count = 0;
    for (const GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem)
        ++count;
    out << count;
    for (GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem)
        out << cell;
    return out;
}

QDataStream &operator>>(QDataStream &in, LineHeadNode *row)
{
    if (!row)
        return in;
    qint32 count = 0;
    in >> count;
    if (!ladderStreamOk(in))
        return in;
    // Every row this program writes has ten cells; anything else cannot make a row.
    if (count != kRowCells) {
        markStreamCorrupt(in);
        return in;
    }
    QVector<GraphIOElemBase *> cells;
    for (int c = 0; c < kRowCells; ++c) {
        GraphIOElemBase *cell = readCellRecord(in, row->canvas, 0);
        if (!cell || !ladderStreamOk(in) || !fitsColumn(cell, c)) {
            delete cell;
            qDeleteAll(cells);
            markStreamCorrupt(in);
            return in;
        }
        cells.append(cell);
    }
    // The row's former cells were made for it and leave for good.
    for (GraphIOElemBase *old = row->firstCell; old;) {
        GraphIOElemBase *next = old->rightElem;
        unlinkVertical(old);
        delete old;
        old = next;
    }
    GraphIOElemBase *left = row;
    for (int c = 0; c < kRowCells; ++c) {
        GraphIOElemBase *cell = cells.at(c);
        cell->column = c;
        cell->leftElem = left;
        if (left != row)
            left->rightElem = cell;
        left = cell;
    }
    row->firstCell = cells.first();
    row->lastCell = cells.last();
    row->setRowIdentity(row->networkIndex, row->rowNumber);
    row->placeAt(row->rowX, row->rowY);
    return in;
}
