// Arbitrary bytes read as a function-block exchange file. A file the reader takes must give a
// name that stays one file-name component, and writing the block again must read back the same.

#include <QByteArray>

#include <cstdlib>

#include "project/TvcFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    TvcFile::Block block;
    if (!TvcFile::decode(bytes, &block))
        return 0;
    if (!TvcFile::isFileNameComponent(block.name))
        std::abort();
    TvcFile::Block again;
    if (!TvcFile::decode(TvcFile::encode(block.name, block.source), &again)
        || again.name != block.name || again.source != block.source)
        std::abort();
    return 0;
}
