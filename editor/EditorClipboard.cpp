/*
 * Puts ladder cells or whole networks on the system clipboard under one custom format and reads
 * them back. writeCells and writeNetworks hand a main-section writer to writePayload, which writes
 * a kind byte, an entry count, an id-and-offset table, the main section and, when tables are
 * given, a pulse-table section, then patches the offsets. read parses through readAll and leaves
 * the Content either fully filled or cleared. Content deletes the cells, networks and tables it
 * holds in clear; the take methods drop them from its lists without deleting them, so the caller
 * then owns them.
 */
#include "editor/EditorClipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QDataStream>
#include <QGuiApplication>
#include <QMap>
#include <QMimeData>
#include <QSet>

#include <functional>

#include "common/StreamChecks.h"
#include "editor/PulseTableClipboard.h"
#include "editor/QPaintrArea.h"
#include "ladder/CellStream.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderStream.h"
#include "ladder/LineHeadNode.h"
#include "ladder/ZelPLCLadder.h"
#include "motion/PulseTableData.h"

namespace EditorClipboard {

namespace {

constexpr int kEntryBytes = 5;   // i8 id, i32 offset
constexpr qint8 kMaxEntries = 8; // the writer makes one or two
// Fewest bytes of a network record: empty comment, row count, one row of ten cells.
constexpr qint64 kMinNetworkBytes = 4 + 4 + 4 + 10 * kMinCellRecordBytes;

// Writer and reader both call this, so field sizes and byte order agree on both sides.
void setUp(QDataStream &s)
{
    s.setVersion(QDataStream::Qt_4_6); // version 12 on both sides
    s.setByteOrder(QDataStream::BigEndian);
}

QByteArray writePayload(Kind kind, const std::function<void(QDataStream &)> &writeMain,
                        const QVector<ZelPulseTableData *> &tables)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream s(&buffer);
    setUp(s);
    const qint8 mainId = kind == Cells ? CellSection : NetworkSection;
    // With pulse tables there are two entries, so the main section starts at 2 + 2 × 5 = 12;
    // without them it starts at 7.
    const qint8 n = tables.isEmpty() ? 1 : 2;
    s << qint8(kind) << n;
    for (int i = 0; i < n; ++i)
        s << mainId << qint32(0); // placeholders, patched below
    const qint32 mainOffset = qint32(buffer.pos());
    writeMain(s);
    const qint32 tableOffset = qint32(buffer.pos());
    if (n == 2)
        writePulseTableSection(s, tables);
    // Offset 2 skips the kind and count bytes, so the real entries overwrite the placeholders in
    // place.
    buffer.seek(2);
    s << mainId << mainOffset;
    if (n == 2)
        s << qint8(TableSection) << tableOffset;
    return bytes;
}

// Null cells fit any column; contacts, lines and compares fit only columns 0-8; output types fit
// only column 9. Any other type fails.
bool fitsColumn(const GraphIOElemBase *cell)
{
    const int type = cell->elemType();
    const int column = cell->column;
    if (column < 0 || column >= kRowCells)
        return false;
    if (type == ELEM_NULL)
        return true;
    if (type == ELEM_BITLOGICAL || type == ELEM_HLINE || type == ELEM_COMPARE)
        return column <= 8;
    return type >= ELEM_OUTPUT_FIRST && column == 9;
}

// The cell section: every cell of one network, each place once.
bool readCells(QDataStream &s, QPaintrArea *canvas, Content *out)
{
    qint32 count = 0;
    s >> count;
    // The count is checked against the bytes left before any record is read, so a damaged count
    // fails early.
    if (s.status() != QDataStream::Ok || count < 0 || count > kMaxCells
        || !streamCanHold(s, count, kMinCellRecordBytes))
        return false;
    QSet<qint64> places;
    for (qint32 i = 0; i < count; ++i) {
        GraphIOElemBase *cell = readCellRecord(s, canvas, 0);
        if (!cell)
            return false;
        // The cell is appended before the checks so that clear() deletes it if a check fails.
        out->cells.append(cell);
        const qint32 id = cell->positionId;
        // Every cell must lie in the first cell's network: ids 3005 and 3012 both give network 3.
        if (s.status() != QDataStream::Ok || !fitsColumn(cell) || id < 0
            || id / 1000 >= kMaxNetworks
            || id / 1000 != out->cells.first()->positionId / 1000)
            return false;
        // A cell's place combines its position id and column; a second cell at the same place
        // rejects the whole payload.
        const qint64 place = qint64(id) * kRowCells + cell->column;
        if (places.contains(place))
            return false;
        places.insert(place);
    }
    return true;
}

bool readNetworks(QDataStream &s, QPaintrArea *canvas, Content *out)
{
    qint32 count = 0;
    s >> count;
    if (s.status() != QDataStream::Ok || count < 0 || count > kMaxNetworks
        || !streamCanHold(s, count, kMinNetworkBytes))
        return false;
    for (qint32 i = 0; i < count; ++i) {
        auto *net = new LadNetworkNode(0, 0, canvas, 0);
        // The network is appended before its read so a failed read still leaves it for clear() to
        // delete.
        out->networks.append(net);
        s >> net;
        if (s.status() != QDataStream::Ok)
            return false;
    }
    return true;
}

bool readAll(const QByteArray &bytes, QPaintrArea *canvas, Content *out)
{
    QDataStream s(bytes);
    setUp(s);
    qint8 kind = -1, n = 0;
    s >> kind >> n;
    if (s.status() != QDataStream::Ok || (kind != Cells && kind != Networks) || n < 1
        || n > kMaxEntries)
        return false;
    const qint8 mainId = kind == Cells ? CellSection : NetworkSection;
    QMap<quint8, qint32> sections; // a repeated id keeps its last offset
    for (int i = 0; i < n; ++i) {
        qint8 id = 0;
        qint32 offset = 0;
        s >> id >> offset;
        if (s.status() != QDataStream::Ok || (id != mainId && id != TableSection))
            return false;
        sections.insert(quint8(id), offset);
    }
    // The main section must start right after the entry table, exactly where writePayload puts it.
    const qint32 mainOffset = 2 + kEntryBytes * n;
    if (sections.value(quint8(mainId), -1) != mainOffset)
        return false;
    out->kind = kind;
    if (!(kind == Cells ? readCells(s, canvas, out) : readNetworks(s, canvas, out)))
        return false;
    // Without a table entry, the payload is complete once the main section has been read.
    if (!sections.contains(TableSection))
        return true;
    const qint32 tableOffset = sections.value(TableSection);
    // The table section must start at or after the main section and inside the payload; the stream
    // is then moved there.
    if (tableOffset < mainOffset || tableOffset >= bytes.size()
        || !s.device()->seek(tableOffset))
        return false;
    out->hasTables = true;
    return readPulseTableSection(s, &out->tables, kMaxTables);
}

} // namespace

QString formatName()
{
    return QStringLiteral("Torvane_Copy");
}

QByteArray payload()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return data ? data->data(formatName()) : QByteArray();
}

bool hasPayload()
{
    return !payload().isEmpty();
}

void setPayload(const QByteArray &bytes)
{
    auto *data = new QMimeData;
    data->setData(formatName(), bytes);
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

QByteArray writeCells(const QVector<GraphIOElemBase *> &cells,
                      const QVector<ZelPulseTableData *> &tables)
{
    return writePayload(Cells, [&cells](QDataStream &s) {
        s << qint32(cells.size());
        for (GraphIOElemBase *cell : cells)
            s << cell;
    }, tables);
}

QByteArray writeNetworks(const QList<LadNetworkNode *> &networks,
                         const QVector<ZelPulseTableData *> &tables)
{
    return writePayload(Networks, [&networks](QDataStream &s) {
        s << qint32(networks.size());
        for (LadNetworkNode *net : networks)
            s << net;
    }, tables);
}

Content::~Content()
{
    clear();
}

// Removes every occurrence from the list without deleting it, so clear() no longer frees that
// cell.
void Content::takeCell(GraphIOElemBase *cell)
{
    cells.removeAll(cell);
}

void Content::takeNetworks()
{
    networks.clear();
}

void Content::takeTables()
{
    tables.clear();
}

void Content::clear()
{
    qDeleteAll(cells);
    cells.clear();
    qDeleteAll(networks);
    networks.clear();
    qDeleteAll(tables);
    tables.clear();
    kind = -1;
    hasTables = false;
}

bool read(const QByteArray &bytes, QPaintrArea *canvas, Content *out)
{
    // Clearing first drops any earlier content; clearing again on failure deletes whatever a
    // partial read had added.
    out->clear();
    if (readAll(bytes, canvas, out))
        return true;
    out->clear();
    return false;
}

} // namespace EditorClipboard
