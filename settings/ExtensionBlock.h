#pragma once
// The answer block of the connected-module query (link command 13), decoded into one record per
// module: 2 bytes of station and command, then 23 bytes per module (code, an unused byte,
// 21 bytes of Latin-1 identification text ended by its first zero byte), then 2 bytes of CRC.

#include <QByteArray>
#include <QString>
#include <QVector>

struct ExtensionRecord
{
    QString ident;     // identification text the module reports, at most 21 characters
    quint8 code = 0;   // module code, an index into g_moduleClasses
    QString modelName; // model of the code, or "未知模块" when the registry does not describe it
};

inline constexpr int kExtensionRecordBytes = 23;
inline constexpr int kExtensionIdentBytes = 21;

// The query's status text when a block lists no module.
QString noExtensionModuleText();   // "未连接扩展模块"
// The model name shown for a module code that the registry does not describe.
QString unknownExtensionModuleText(); // "未知模块"

// Records of a block as the link thread delivers it. There are (size - 4) / 23 of them, counted
// in signed arithmetic, so a block shorter than 4 bytes has none; bytes after the last whole
// record are ignored. An empty block is no answer at all: the caller keeps its previous result
// and does not come here.
QVector<ExtensionRecord> decodeExtensionBlock(const QByteArray& block);
