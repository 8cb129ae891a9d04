/*
 * Turns the module-query answer into records and names each module's model from the registry, or
 * as unknown when the code has no entry.
 */
#include "settings/ExtensionBlock.h"

#include <QCoreApplication>

#include "settings/ModuleClasses.h"

// In the translation context of the module query dialog, which shows them.
QString noExtensionModuleText()
{
    return QCoreApplication::translate("CurrentExtensionCheck", "未连接扩展模块");
}

QString unknownExtensionModuleText()
{
    return QCoreApplication::translate("CurrentExtensionCheck", "未知模块");
}

QVector<ExtensionRecord> decodeExtensionBlock(const QByteArray& block)
{
    const int count = qMax(0, (int(block.size()) - 4) / kExtensionRecordBytes);
    QVector<ExtensionRecord> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Records start after the 2-byte header: record 0 at byte 2, record 1 at byte 25. A
        // 50-byte block gives (50 - 4) / 23 = 2 records, which leaves bytes 48 and 49 as the CRC.
        const char* record = block.constData() + 2 + i * kExtensionRecordBytes;
        ExtensionRecord r;
        r.code = quint8(record[0]);
        const ZEL_MODULECLASS* module = moduleClassOf(r.code);
        r.modelName = module ? module->modelName() : unknownExtensionModuleText();
        const char* text = record + 2;
        // The text stops at its first zero byte or after 21 bytes, whichever comes first.
        r.ident = QString::fromLatin1(text, qstrnlen(text, kExtensionIdentBytes));
        records.append(r);
    }
    return records;
}
