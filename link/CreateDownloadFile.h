#pragma once
// Builders of the download parts from the project's current data: configuration (0x7D),
// element initial values (0x7C), program (0x7B), comments (0x7E), Modbus master tables (0x7F)
// and function blocks (0x82). Each returns the complete part with its length prefix; the
// caller attaches the part code. All static, never instantiated; a QObject only for its
// translation context.

#include <QByteArray>
#include <QObject>
#include <QString>

class CreateDownloadFile : public QObject
{
    Q_OBJECT
public:
    CreateDownloadFile() = delete;

    // u16 record size + 2, then g_plcSettings as its stream writer writes it.
    static QByteArray buildConfigPart();
    // u16 count, u16 start, then the image bytes of registers start .. start + count - 1 that
    // the image holds.
    static QByteArray buildElemInitPart();
    // The code image stream of g_codeImage with its magic replaced by its CRC-16/MODBUS (low,
    // high, 0, 0): the same value identifies the project towards the PLC.
    static QByteArray buildCodePart();
    // Program and network comments of every program window, then the operand comment table.
    static QByteArray buildCommentPart();
    // The Modbus master tables with each master element as its PLC address. Empty (not even a
    // length) when a master element is no operand or when there are more than 255 tables or
    // 255 commands in a table; `problem` then names the table and command.
    static QByteArray buildModbusPart(QString *problem = nullptr);
    // The function-block image <data root>/macro/bin/<project name without blanks>.bin whole.
    // Empty, with `error` set, when it is missing, cannot be read or makes a part larger than
    // g_macroSizeLimit; `error` is not touched otherwise.
    static QByteArray buildMacroPart(QString &error);

    // The framed sizes of the program, comment and Modbus parts, built as above.
    static void measurePartSizes(quint32 &programSize, quint32 &commentSize, quint32 &modbusSize);
};
