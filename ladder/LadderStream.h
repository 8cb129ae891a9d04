#pragma once
// Stream forms of ladder programs, networks and rows, in the byte order the stream is set to
// (the project stream is little-endian, the network clipboard keeps QDataStream's default).
//
// Program cell section: per network, i32 row count, then 10 cell records per row. It holds no
// network count, comments or identity; the reader fills a program that already has the stored
// number of networks.
// Network record: QString comment, i32 row count, then per row a row record.
// Row record: i32 cell count (10), then that many cell records.
//
// The readers never trust a stored count: each record's status is checked, counts are held
// against the bytes left, and damaged input marks the stream corrupt and stops, leaving every
// grid whole (rows of ten cells, paired links). Cells the readers replace or drop were made
// for them and are deleted.

#include <QDataStream>

class ByteReader;
class LadNetworkNode;
class LineHeadNode;
class ZelPLCLadder;

// A null program writes and reads nothing. The reader fills the networks the program has; the
// same reader takes the section from bytes in memory.
QDataStream &operator<<(QDataStream &out, ZelPLCLadder *program);
QDataStream &operator>>(QDataStream &in, ZelPLCLadder *program);
ByteReader &operator>>(ByteReader &in, ZelPLCLadder *program);

// Reads into an existing (normally fresh) network, with its canvas; lays it out at its own
// position and restores its vertical links.
QDataStream &operator<<(QDataStream &out, LadNetworkNode *network);
QDataStream &operator>>(QDataStream &in, LadNetworkNode *network);

// The row's cells are replaced by the ten read; a record that is not ten cells leaves the row
// as it was.
QDataStream &operator<<(QDataStream &out, LineHeadNode *row);
QDataStream &operator>>(QDataStream &in, LineHeadNode *row);
