#pragma once
// The editor's clipboard item "Torvane_Copy": cells or whole networks, with the motion tables
// their pulse instructions name, so any canvas can paste what another copied, also in a
// project opened later.
//
// Payload (QDataStream version 12, big-endian):
//   i8 kind (0 cells, 1 networks), i8 n, n x (i8 section id, i32 offset from the start),
//   main section (id 0: i32 count + cell records; id 1: i32 count + network records) right
//   behind the table, then, when tables travel along, section 3: i32 count + table records.
//
// The clipboard is outside input: the reader parses everything into new objects first and
// refuses the whole payload on any fault (short data, impossible counts, unknown types, cells
// out of their columns, bad section offsets); the caller changes nothing then.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

class GraphIOElemBase;
class LadNetworkNode;
class QPaintrArea;
class ZelPulseTableData;

namespace EditorClipboard {

enum Kind : qint8 { Cells = 0, Networks = 1 };
enum SectionId : qint8 { CellSection = 0, NetworkSection = 1, TableSection = 3 };

// The clipboard's format name.
QString formatName();

// Highest counts a payload may hold: cells of one network, networks of a program, tables.
constexpr qint32 kMaxCells = 10 * 1001;
constexpr qint32 kMaxTables = 4096;

// ---- the system clipboard ----
// The bytes of the format; empty when the clipboard holds none.
QByteArray payload();
bool hasPayload();
// A new item carrying only the format replaces the clipboard's content.
void setPayload(const QByteArray &bytes);

// ---- writing ----
QByteArray writeCells(const QVector<GraphIOElemBase *> &cells,
                      const QVector<ZelPulseTableData *> &tables);
QByteArray writeNetworks(const QList<LadNetworkNode *> &networks,
                         const QVector<ZelPulseTableData *> &tables);

// ---- reading ----
// What a payload held, as new objects owned here until taken.
class Content
{
public:
    Content() = default;
    ~Content();
    Content(const Content &) = delete;
    Content &operator=(const Content &) = delete;

    qint8 kind = -1;
    bool hasTables = false; // the payload had a table section
    QVector<GraphIOElemBase *> cells;      // payload order
    QList<LadNetworkNode *> networks;      // payload order, laid out at (0, 0), index 0
    QVector<ZelPulseTableData *> tables;   // payload order, registered nowhere

    // Ownership of a cell, of every network or of every table passes to the caller.
    void takeCell(GraphIOElemBase *cell);
    void takeNetworks();
    void takeTables();
    // Deletes what is still owned.
    void clear();
};

// Parses the whole payload; the cells and networks get `canvas`. False, with out empty, when
// anything is wrong with it.
bool read(const QByteArray &bytes, QPaintrArea *canvas, Content *out);

} // namespace EditorClipboard
