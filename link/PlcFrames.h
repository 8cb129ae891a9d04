#pragma once
// Frames of the PC-PLC link: the CRC, one builder per request kind and the readers of the
// PLC's answers. Plain functions without state; both link threads and the monitor planner use
// them. Builders return an empty array where no frame exists for their input. Readers never
// read past the answer and report a malformed answer as not accepted.

#include <QByteArray>
#include <QString>

#include "common/GraphIOElemVar.h"

// CRC-16/MODBUS over `length` bytes (0xFFFF for none). Appended low byte first.
quint16 crc16Modbus(const uchar *data, uint length);
quint16 crc16Modbus(const QByteArray &data);
// Appends the CRC of `frame` to it, low byte first.
void appendCrc(QByteArray &frame);
QByteArray withCrc(QByteArray frame);
// False for fewer than 2 bytes; true when the last two bytes (low byte first) are the CRC of
// the bytes before them.
bool checkFrameCrc(const QByteArray &frame);
// The check used on answers: the CRC over the whole answer, its own CRC included, is 0.
bool answerCrcOk(const QByteArray &answer);

// Lead bytes, words and codes of the protocol.
namespace PlcLink {
enum : quint8 {
    Ack = 0x06,
    Refuse = 0x07,
    Nak = 0x15,
    BlockAgain = 0x16,
    ProbeLead = 0xF5,
    WordLead = 0xF6,
    IdentityLead = 0xF7,
    UploadPasswordLead = 0xF8,
    DownloadPasswordLead = 0xF9,
    MonitorPasswordLead = 0xFA,
    DownloadStartByte = 0x7A, // 'z'
    UploadStartByte = 0x75,   // 'u'
    GroupRead = 0xFE,
    GroupWrite = 0xFF,
    StatusWriteAck = 0x20,
    StatusAddrType = 0x24,    // '$'
    StatusIndexRange = 0x26,  // '&'
    ModuleListCode = 0x0D,
    IndexCodeV = 0x09,
    IndexCodeZ = 0x10,
};
// Download start results (byte 4 of the transfer answer); 0x14 and 0x15 are the PC's own.
enum : quint8 {
    StartAccepted = 0x06,
    StartNoAnswer = 0x14,
    StartUnsupported = 0x15,
    StartTooLarge = 0x16,
    StartModelRefuses = 0x17,
    StartTotalTooLarge = 0x18,
};
// Firmware gates of the link.
enum : quint32 {
    GroupProtocolFirmware = 0x548,
    LargeBlockFirmware = 0x1048,
};
// Longest part either side takes in one transfer: above the largest part of every memory
// layout. An upload announcing more is refused.
constexpr quint32 kTransferPartLimit = 0x100000;
// The version registers D5965..D5967.
constexpr int kVersionRegister = 5965;
// M8175: set while the PLC runs.
constexpr int kRunStateBit = 8175;

bool isUploadPartCode(quint8 code);
bool isDownloadPartCode(quint8 code);
} // namespace PlcLink

// ---- requests ------------------------------------------------------------------------------

QByteArray stationProbeFrame();                      // F5
QByteArray identityRequestFrame();                   // F7
// F6 and a four-letter word ("DOWN", "NEWD", "UPUP", "STOP", "WORK"); other lengths: none.
QByteArray wordCommandFrame(const QByteArray &word);
// F6 00 00 area number-low-byte CRC, for X (area 0) and Y (area 1) only. Number 0xFF (low
// byte) cancels every forced bit of the area.
QByteArray forceCancelFrame(const stGraphIOElemVar &op);
// lead "PSWD" n bytes CRC; none for an empty password or one longer than 255 bytes.
QByteArray passwordFrame(quint8 lead, const QByteArray &password);
QByteArray downloadStartFrame(quint8 station, quint8 partCode, quint32 partLength);
// station code n+6 bytes CRC; none when n + 6 does not fit 16 bits.
QByteArray dataBlockFrame(quint8 station, quint8 partCode, const QByteArray &payload);
QByteArray endBlockFrame(quint8 station, quint8 partCode);
QByteArray uploadStartFrame(quint8 station, quint8 partCode);
enum class UploadRequest { NextBlock, SameBlock, EndBlock, ModuleData };
QByteArray uploadRequestFrame(quint8 station, quint8 partCode, UploadRequest kind);
// Group read of D5965..D5967, CRC included.
QByteArray versionQueryFrame(quint8 station);
// Modbus read of M8175, CRC included.
QByteArray runStateFrame(quint8 station);

// Type code of an operand in group frames; -1 for a kind without one. `forWrite` selects the
// bit-of-word codes for word operands with a bit number.
int groupTypeCode(const stGraphIOElemVar &op, bool forWrite);
// Group write of one operand, without CRC (the transport adds it); none for a kind without a
// type code or a width other than 1, 2 or 4. Value bytes missing from the record count as 0.
QByteArray groupWriteFrame(quint8 station, const stGraphIOElemVar &op);

// Modbus register read of one operand, CRC included; sets the expected answer length. None
// for kinds the register protocol has no form for.
QByteArray registerReadFrame(quint8 station, const stGraphIOElemVar &op, int *expectedLength);
// Register write of one operand (function 5, 6 or 0x10; X and Y as a one-bit group write),
// CRC included; sets the expected answer length.
QByteArray registerWriteFrame(quint8 station, const stGraphIOElemVar &op, int *expectedLength);

// The element number base of the operand's kind plus its number (D100 -> 40100).
int registerAddress(const stGraphIOElemVar &op);

// ---- answers -------------------------------------------------------------------------------

struct ProbeAnswer
{
    bool ok = false;
    quint8 station = 0;
    bool uploadPassword = false;
    bool downloadPassword = false;
    quint16 firmware = 0;
    quint16 model = 0;
};
// Exactly 9 bytes led by 0x06.
ProbeAnswer readProbeAnswer(const QByteArray &answer);

enum class WordAnswer { None = 0, Accepted = 1, Refused = 2 };
// Exactly 2 bytes, 0x06 or 0x07 and the station.
WordAnswer readWordAnswer(const QByteArray &answer, quint8 *station);

// At least 6 bytes whose first 6 check: the 4-byte identity code.
bool readIdentityAnswer(const QByteArray &answer, QByteArray *code);

// Exactly 3 bytes led by 0x06 with result 1 (1) or 0 (0); anything else -1.
int readPasswordAnswer(const QByteArray &answer);

// Transfer answer check: station echoed, byte 1 the expected code or 'z' or 'u', CRC checks.
bool transferAnswerOk(const QByteArray &answer, quint8 station, quint8 code);
// Result byte of a download start answer (6 bytes or more whose CRC checks); -1 otherwise.
int readDownloadStartAnswer(const QByteArray &answer);

enum class BlockAnswer { Invalid, SameBlockAgain, PartComplete, Accepted };
// Block answer of a download: at least 6 bytes whose CRC checks.
BlockAnswer readBlockAnswer(const QByteArray &answer);

// Upload start answer: CRC checks and byte 1 is 'u'; length from bytes 4..7 (missing bytes 0).
bool readUploadStartAnswer(const QByteArray &answer, quint32 *length);

enum class UploadBlock { Bad, Data, End };
// A block of an upload: CRC checks and byte 1 is an upload part code; an end block has
// 0xFF 0xFF in bytes 2-3; a data block's payload (bytes 4 to size - 3) is appended to `data`
// unless that would make it longer than `limit`, which makes the block bad.
UploadBlock readUploadBlock(const QByteArray &answer, QByteArray *data, quint32 limit);

// Version answer: 13 bytes passing checkFrameCrc; gives the version text.
bool readVersionAnswer(const QByteArray &answer, QString *text);
// "major.minor.build" for a major of 1 to 130, else "2.0." and the build in lower-case hex.
QString firmwareVersionText(quint16 major, quint16 minor, quint16 build);

// Modbus read answer: CRC checks and byte count + 5 equals the answer length; gives the data.
bool readRegisterAnswer(const QByteArray &answer, QVector<quint8> *data);
// Answer to a register write: a status answer xx FF 20, an acknowledgement 06 xx, or a frame
// whose CRC checks with function 5, 6, 7 or 0x10 (or 1 or 3 with a matching byte count).
bool registerWriteAnswerOk(const QByteArray &answer);

// Run state answer (M8175 read): station echoed and CRC checks; gives bit 0 of byte 3.
bool readRunStateAnswer(const QByteArray &answer, quint8 station, bool *running);

// Status answer of a group write: exactly 3 bytes, xx FF 20.
bool isWriteAck(const QByteArray &answer);
// Two-byte acknowledgement 06 xx.
bool isTwoByteAck(const QByteArray &answer);
