/*
 * Builds the ordered list of download parts for the four dialog choices. Each chosen part is
 * built, then appended with its translated status text and its part code, so texts, blocks and
 * codes stay index-aligned. The program group is summed and checked against g_programSizeLimit
 * only after all its parts are built. The comment part alone is checked against
 * g_commentSizeLimit, before it is appended. A refusal returns at once with a reason and a
 * message, and the parts appended before it stay in the list.
 */
#include "link/DownloadList.h"

#include "funcblocks/ProjectFunctionBlocks.h"
#include "link/CreateDownloadFile.h"
#include "link/EquipmentModel.h"
#include "link/LinkGlobals.h"
#include "link/QSerialPortThread.h"
#include "link/UpDownComm.h"
#include "motion/ImportedGraphics.h"
#include "motion/PulseTableData.h"
#include "motion/PulseTableReader.h"
#include "settings/PlcSettings.h"

#include <QCoreApplication>
#include <QIODevice>
#include <utility>

namespace {

// Translates at run time in the download dialog's context; the QT_TRANSLATE_NOOP wrappers at each
// use only mark the source texts for extraction.
QString listTr(const char *text) { return QCoreApplication::translate("QDownLoadDlg", text); }

// The three lists grow together, so entry i of texts, blocks and codes always describes one part;
// anything walking them relies on their equal lengths.
void append(DownloadList &list, const char *text, quint8 code, const QByteArray &block)
{
    list.texts.append(listTr(text));
    list.blocks.append(block);
    list.codes.append(code);
}

} // namespace

QByteArray buildPulseTablePart()
{
    return UpDownComm::framedPart([](QDataStream &s) {
        // The count comes first as a qint32 so the reader knows how many tables follow;
        // buildDownloadList only builds this part when the map is non-empty.
        s << qint32(pulseTableIdMap.size());
        for (ZelPulseTableData *table : std::as_const(pulseTableIdMap))
            writePulseTable(s, table);
    });
}

QByteArray buildGraphicsPart()
{
    return UpDownComm::framedPart([](QDataStream &s) { writeGraphicList(s, importedGraphics); });
}

QByteArray buildConfigurationPart(QSerialPortThread *serial)
{
    if (serial) {
        // The first four bytes of the parameter record: the PLC's COM0 indexes.
        const SerialPortSettings &com0 = g_plcSettings.com0;
        // Packs the four COM0 indexes one per byte, baud in the lowest byte: indexes 3, 1, 0, 2
        // give 0x02000103.
        const quint32 settingsWord = quint32(com0.baudIndex) | quint32(com0.dataBitsIndex) << 8
            | quint32(com0.stopBitsIndex) << 16 | quint32(com0.parityIndex) << 24;
        const SerialSettings pc = serialSettings();
        // The PC word holds the port index in the low 16 bits and the time-out above it: port 4
        // with 1000 ms gives 0x03E80004. The settings are handed over before the configuration
        // part is built.
        serial->setPendingSerialSettings(settingsWord, quint32(pc.portIndex) | quint32(pc.timeoutMs) << 16);
    }
    return CreateDownloadFile::buildConfigPart();
}

DownloadListResult buildDownloadList(const DownloadChoices &choices, DownloadList &list,
                                     QSerialPortThread *serial)
{
    DownloadListResult result;
    if (choices.program) {
        const QByteArray code = CreateDownloadFile::buildCodePart();
        append(list, QT_TRANSLATE_NOOP("QDownLoadDlg", "正在下载指令文件……"), 0x7B, code);
        // total sums the program group's parts whether or not each one was appended.
        qint64 total = code.size();

        // A Modbus part that cannot be built comes back empty, with the reason in result.notice;
        // the download goes on without it, and its size 0 adds nothing to total.
        const QByteArray modbus = CreateDownloadFile::buildModbusPart(&result.notice);
        if (!modbus.isEmpty())
            append(list, QT_TRANSLATE_NOOP("QDownLoadDlg", "正在下载表格配置文件……"), 0x7F, modbus);
        total += modbus.size();

        if (!pulseTableIdMap.isEmpty()) {
            const QByteArray pulse = buildPulseTablePart();
            append(list, QT_TRANSLATE_NOOP("QDownLoadDlg", "正在下载脉冲配置表格……"), 0x86, pulse);
            total += pulse.size();
        }
        if (!importedGraphics.isEmpty()) {
            const QByteArray graphics = buildGraphicsPart();
            append(list, QT_TRANSLATE_NOOP("QDownLoadDlg", "正在下载脉冲导入文件……"), 0x87, graphics);
            total += graphics.size();
        }
        if (!g_functionBlocks.isEmpty()) {
            QString error;
            const QByteArray macro = CreateDownloadFile::buildMacroPart(error);
            // Unlike an empty Modbus part, an empty function-block part refuses the whole
            // download, with the builder's error as the message.
            if (macro.isEmpty()) {
                result.refusal = DownloadListResult::FunctionBlocks;
                result.message = error;
                return result;
            }
            append(list, QT_TRANSLATE_NOOP("QDownLoadDlg", "正在下载宏指令文件……"), 0x82, macro);
            total += macro.size();
        }
        // Reaching the limit refuses: with 0x1C000 (114688) bytes allowed, a total of 114688 is
        // refused and 114687 passes.
        if (total >= qint64(g_programSizeLimit)) {
            result.refusal = DownloadListResult::ProgramSize;
            result.message = listTr(QT_TRANSLATE_NOOP("QDownLoadDlg", "用户程序大小超出限制！"));
            return result;
        }
    }
    if (choices.comments) {
        const QByteArray comments = CreateDownloadFile::buildCommentPart();
        // The comment part is measured before it is appended, so a refused one never enters the
        // list; an equal size is refused too.
        if (comments.size() >= qint64(g_commentSizeLimit)) {
            result.refusal = DownloadListResult::CommentSize;
            result.message = listTr(QT_TRANSLATE_NOOP("QDownLoadDlg", "注释文件大小超出限制！"));
            return result;
        }
        append(list, QT_TRANSLATE_NOOP("QDownLoadDlg", "正在下载注释文件……"), 0x7E, comments);
    }
    // The register and configuration parts have no size check and go last, registers before
    // configuration.
    if (choices.registers)
        append(list, QT_TRANSLATE_NOOP("QDownLoadDlg", "正在下载软元件初始化信息……"), 0x7C,
               CreateDownloadFile::buildElemInitPart());
    if (choices.configuration)
        append(list, QT_TRANSLATE_NOOP("QDownLoadDlg", "正在下载配置文件……"), 0x7D,
               buildConfigurationPart(serial));
    return result;
}
