#pragma once
// Reading the parts of an upload back into the open project, one decoder per upload code. Each
// takes the part's stream positioned behind its 4-byte length (little-endian, as
// UpDownComm::prepareStream sets it). A count read from the part is followed only as far as
// the bytes left can hold its records; a decoder stops at the end of its data and never makes
// objects the part does not hold. Texts are translated in the upload dialog's context.

#include <QByteArray>
#include <QDataStream>
#include <QString>

// 0x76: the code image into g_codeImage (its first word is the CRC the download put there),
// g_readProjectVersion from its header, the programs rebuilt from it, then no element initial
// values and default PLC parameters. False for an empty part (nothing changes).
bool decodeProgramPart(QDataStream &s);
// 0x80: replaces modbusTables, master elements in their canonical text, and adds their tree
// items. False for an empty part (nothing changes).
bool decodeModbusPart(QDataStream &s);
// 0x73: empties the motion tables (plane systems included), then reads the part's tables.
void decodePulseTablePart(QDataStream &s);
// 0x74: empties importedGraphics, then reads the part's graphics.
void decodeGraphicsPart(QDataStream &s);
// 0x79: the comments of the program windows in window order (as many as the part and the
// windows both have; network comments beyond a program's networks are dropped), then the
// operand comment table. False for an empty part (nothing changes).
bool decodeCommentPart(QDataStream &s);
// 0x77: count and start, then the values of those registers into an image from D0. False for
// an empty part (nothing changes).
bool decodeElemInitPart(QDataStream &s);
// 0x78: the PLC parameter record into g_plcSettings. False for an empty part.
bool decodeConfigPart(QDataStream &s);

// One block as the link thread received it: skips its length and runs the decoder of the
// upload code. Returns the warning to show for an empty part ("程序内容为空！", "注释为空！",
// "软元件表为空！", "配置信息为空！"); empty otherwise, and for codes without a decoder.
QString decodeUploadedPart(quint8 uploadCode, const QByteArray &block);
