/*
 * Builds each download part's bytes from the project's current global state: settings, element
 * image, code image, comments, Modbus tables and the function-block file. Most builders stream
 * through a QDataStream set up by UpDownComm::prepareStream. The length is then added by
 * UpDownComm::prependPartLength, or by framedPart for the element-init and comment parts. The
 * Modbus and macro builders can refuse, returning an empty array together with a message.
 * measurePartSizes builds the program, comment and Modbus parts in full only to read their sizes.
 */
#include "link/CreateDownloadFile.h"

#include "common/AddrCheckBinder.h"
#include "common/DataRoot.h"
#include "common/PlcSettingsStream.h"
#include "funcblocks/MacroBuildInput.h"
#include "ladder/PlcAddress.h"
#include "link/EquipmentModel.h"
#include "link/ProjectCrc.h"
#include "link/TransferProject.h"
#include "link/UpDownComm.h"
#include "settings/ModbusTableList.h"
#include "settings/PlcSettings.h"
#include "tools/ElemCommentTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Returns the bytes that write puts into a stream prepared the same way as every other part's.
template <typename Write> QByteArray streamed(Write write)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    UpDownComm::prepareStream(s);
    write(s);
    return bytes;
}

// The master element as its PLC address; false when the address library does not take the
// text as an operand.
bool masterElementAddress(const QString &text, quint32 *address)
{
    // Without an address library, no text is an operand.
    if (!g_pStrToAddr)
        return false;
    stGraphIOElemVar op;
    // The parser is handed a copy of the text, never the caller's string.
    QString parsed = text;
    if (!g_pStrToAddr(&op, &parsed, false))
        return false;
    *address = operandToPlcAddress(&op);
    return true;
}

void setProblem(QString *problem, const QString &text)
{
    // A null problem is allowed; measurePartSizes passes none.
    if (problem)
        *problem = text;
}

} // namespace

QByteArray CreateDownloadFile::buildConfigPart()
{
    QByteArray part = streamed([](QDataStream &s) { writePlcSettings(s, &g_plcSettings); });
    // The size counts the record plus its own two bytes and is stored low byte first. For example,
    // a 30-byte record gives 32, stored as 0x20, 0x00.
    const quint32 size = quint32(part.size()) + 2;
    part.prepend(char((size >> 8) & 0xFF));
    part.prepend(char(size & 0xFF));
    UpDownComm::prependPartLength(part);
    return part;
}

QByteArray CreateDownloadFile::buildElemInitPart()
{
    const ElemInitData data = TransferProject::current()->elemInitData();
    return UpDownComm::framedPart([&](QDataStream &s) {
        s << data.wordCount << data.startAddress;
        // The registers' bytes that the image holds.
        const qint64 first = 2 * qint64(data.startAddress);
        // The image holds two bytes per register. For example, start 10 and count 4 ask for bytes
        // 20..27; a 24-byte image yields only bytes 20..23, and a start past the image's end
        // writes no values at all.
        const qint64 end = qMin(first + 2 * qint64(data.wordCount), qint64(data.values.size()));
        if (first < end)
            s.writeRawData(data.values.constData() + first, int(end - first));
    });
}

QByteArray CreateDownloadFile::buildCodePart()
{
    QByteArray part;
    const quint16 crc = projectCrc(part); // writes g_codeImage, at least its 56-byte header
    // The first four bytes of what projectCrc wrote are overwritten with the CRC, low byte first,
    // then two zeros.
    part[0] = char(crc & 0xFF);
    part[1] = char(crc >> 8);
    part[2] = 0;
    part[3] = 0;
    UpDownComm::prependPartLength(part);
    return part;
}

QByteArray CreateDownloadFile::buildCommentPart()
{
    const QVector<ProgramComments> programs = TransferProject::current()->programComments();
    return UpDownComm::framedPart([&](QDataStream &s) {
        s << qint16(programs.size());
        for (const ProgramComments &p : programs) {
            s << p.comment << qint16(p.networkComments.size());
            for (const QString &c : p.networkComments)
                s << c;
        }
        s << qint16(g_elemCommentTable.size());
        for (const ElemCommentGroup &group : g_elemCommentTable) {
            // Only the low 16 bits of the kind are sent.
            s << quint16(quint32(group.kind) & 0xFFFF) << qint16(group.rows.size());
            for (const ElemCommentEntry &row : group.rows)
                s << row.address << row.useCount << row.comment;
        }
    });
}

QByteArray CreateDownloadFile::buildModbusPart(QString *problem)
{
    // The part counts tables and commands in one byte each.
    if (modbusTables.size() > ModbusTable::kMaxTables) {
        // The refusal happens before anything is streamed, so no partial part is ever returned.
        setProblem(problem, tr("Modbus表格个数超过%n个", nullptr, ModbusTable::kMaxTables));
        return QByteArray();
    }
    QByteArray content;
    QDataStream s(&content, QIODevice::WriteOnly);
    UpDownComm::prepareStream(s);
    s << quint8(modbusTables.size());
    for (int t = 0; t < modbusTables.size(); ++t) {
        const ModbusTable &table = modbusTables[t];
        if (table.commands.size() > ModbusTable::kMaxCommands) {
            setProblem(problem, tr("Modbus表格\"%1\"的命令超过%2条").arg(table.name).arg(ModbusTable::kMaxCommands));
            return QByteArray();
        }
        s << quint8(t) << quint8(table.commands.size());
        for (int c = 0; c < table.commands.size(); ++c) {
            const ModbusCommand &cmd = table.commands[c];
            quint32 address = 0;
            // A single master element that is not an operand discards the whole part.
            if (!masterElementAddress(cmd.masterElement, &address)) {
                setProblem(problem, tr("Modbus表格\"%1\"第%2条命令的主站元件\"%3\"无效")
                                        .arg(table.name).arg(c + 1).arg(cmd.masterElement));
                return QByteArray();
            }
            s << cmd.station << cmd.functionCode << cmd.slaveAddress << cmd.length << address;
        }
    }
    for (const ModbusTable &table : modbusTables)
        s << table.name << table.comment;

    const quint32 size = quint32(content.size());
    QByteArray part(5, '\0');
    // The header is a byte 1 followed by the content size in four bytes, low first. For example,
    // 300 bytes of content give 01 2C 01 00 00.
    part[0] = 1;
    for (int i = 0; i < 4; ++i)
        part[1 + i] = char((size >> (8 * i)) & 0xFF);
    part += content;
    UpDownComm::prependPartLength(part);
    return part;
}

QByteArray CreateDownloadFile::buildMacroPart(QString &error)
{
    const QString projectName = TransferProject::current()->projectName();
    const QString folder = QDir(dataRoot()).filePath(QStringLiteral("macro/bin"));
    const QString path = macroImagePath(dataRoot(), projectName);
    // The name is one file-name component and the file lies in the folder itself, not behind a
    // link that leads out of it.
    const QFileInfo info(path);
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    // Also refuses a project name that is not a single file-name component, and a path that
    // resolves outside the macro/bin folder.
    if (!isFileNameComponent(macroImageBaseName(projectName)) || !info.isFile()
        || canonicalFolder.isEmpty()
        || QFileInfo(info.canonicalFilePath()).path() != canonicalFolder) {
        error = tr("宏指令文件未找到，请重新编译宏指令");
        return QByteArray();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = tr("文件打开失败，无法下载宏指令！");
        return QByteArray();
    }
    // The limit applies to the file size plus four.
    if (file.size() + 4 > qint64(g_macroSizeLimit)) { // refused before anything is read
        error = tr("函数功能块大小超限");
        return QByteArray();
    }
    QByteArray part = file.readAll();
    // A short read is reported the same way as a failed open.
    if (part.size() != file.size()) {
        error = tr("文件打开失败，无法下载宏指令！");
        return QByteArray();
    }
    UpDownComm::prependPartLength(part);
    return part;
}

void CreateDownloadFile::measurePartSizes(quint32 &programSize, quint32 &commentSize,
                                          quint32 &modbusSize)
{
    programSize = quint32(buildCodePart().size());
    commentSize = quint32(buildCommentPart().size());
    // The Modbus problem text is dropped here, so a refused Modbus part measures as zero bytes.
    modbusSize = quint32(buildModbusPart().size());
}
