// Feeds arbitrary bytes to the decoders of uploaded parts: the first byte picks the part, the
// second the PLC firmware the record forms follow, the rest is the block as a link thread
// delivers it. Every decoder must stay inside the block and make no more objects than it holds.
#include "../TransferTestProject.h"
#include "link/UploadDecoders.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const quint8 codes[] = {0x76, 0x80, 0x73, 0x74, 0x79, 0x77, 0x78};
    static const quint32 firmwares[] = {0x900, 0x971, 0x972, 0x1025, 0x1026, 0x1027, 0x1100};
    if (size < 2)
        return 0;
    static TestProject project;
    project.programs = {{QString(), QVector<QString>(3)}, {QString(), QVector<QString>(1)}};
    g_transferMode = true;
    g_plcFirmwareVersion = firmwares[data[1] % 7];
    const QByteArray block(reinterpret_cast<const char *>(data + 2), int(size - 2));
    decodeUploadedPart(codes[data[0] % 7], block);
    const qint64 bound = block.size();
    if (modbusTables.size() > bound || pulseTableIdMap.size() > bound || importedGraphics.size() > bound
        || g_elemCommentTable.size() > bound || g_codeImage.vecMainCode.size() > bound)
        __builtin_trap();
    resetTransferRecords();
    return 0;
}
