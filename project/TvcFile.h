#pragma once
// The function-block exchange file (.tvc): one block per file, written by the export and read
// by the import. A QDataStream of version 12, little-endian: the magic 0x1234567C, the block
// name and the block's C source text as two QStrings. Nothing else of the block travels.

#include <QByteArray>
#include <QString>

namespace TvcFile {

constexpr qint32 kMagic = 0x1234567C;

struct Block
{
    QString name;
    QString source;
};

// The whole file of one block.
QByteArray encode(const QString &name, const QString &source);

// Reads a file's bytes into block. False for a foreign file: no magic; a string length the
// bytes left cannot hold, an odd one, or a length field cut short; a name that is not one
// file-name component ("/", "\", NUL, "." or ".."). A string missing because the file ends
// reads as empty, so a file holding only the magic is a block with empty name and source.
// Bytes after the source are not read.
bool decode(const QByteArray &bytes, Block *block);

// True when the name can stand as one file-name component: no "/", "\" or NUL, and not "."
// or "..". The empty name passes.
bool isFileNameComponent(const QString &name);

} // namespace TvcFile
