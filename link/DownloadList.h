#pragma once
// The list of parts a download sends, from the download dialog's four choices, within the size
// limits of the memory layout in force; and the two parts built here, the motion tables and
// the imported graphics. Texts are translated in the download dialog's context.

#include "link/TransferLists.h"

#include <QByteArray>
#include <QString>

class QSerialPortThread;

// The dialog's check boxes: cProgect, cNote, cRegister, cConfiguration.
struct DownloadChoices
{
    bool program = false;        // program, Modbus, motion tables, graphics, function blocks
    bool comments = false;
    bool registers = false;      // element initial values
    bool configuration = false;
};

struct DownloadListResult
{
    enum Refusal {
        None,
        FunctionBlocks, // the function-block part could not be built: message for the status label
        ProgramSize,    // "用户程序大小超出限制！" for a warning box
        CommentSize,    // "注释文件大小超出限制！" for a warning box
    };
    Refusal refusal = None;
    QString message;
    // A part left out without a refusal (a Modbus part that could not be built), for the
    // download status.
    QString notice;

    bool ok() const { return refusal == None; }
};

// Appends the chosen parts to `list` (passed empty) in send order with their status texts.
// The program group (program, Modbus, motion tables, graphics, function blocks) is refused when
// its parts reach g_programSizeLimit together, the comment part when it reaches
// g_commentSizeLimit. `serial` is the dialog's serial link thread (see buildConfigurationPart).
DownloadListResult buildDownloadList(const DownloadChoices &choices, DownloadList &list,
                                     QSerialPortThread *serial);

// 0x86: i32 number of tables, then every table of pulseTableIdMap in ascending id order.
QByteArray buildPulseTablePart();
// 0x87: i32 number of graphics, then every graphic of importedGraphics in list order.
QByteArray buildGraphicsPart();
// 0x7D. Before, hands `serial` (when given) the serial settings the PLC and the PC use after
// the download: the COM0 indexes of g_plcSettings, the port and time-out of g_serialSettings.
QByteArray buildConfigurationPart(QSerialPortThread *serial);
