/*
 * Builds the request frames byte by byte and finishes most of them with a CRC appended low byte
 * first; the group write leaves the CRC to its caller. Group and transfer frames put 16-bit
 * numbers low byte first, while the register read and write frames put them high byte first. The
 * answer readers fetch bytes through a guard that reads 0 beyond the end, so a short answer yields
 * zeros, not a read past the buffer. No function keeps state between calls.
 */
#include "link/PlcFrames.h"

namespace {

// An index outside the array reads as 0.
quint8 at(const QByteArray &a, int i) { return i >= 0 && i < a.size() ? quint8(a[i]) : 0; }

// Low byte first, and only the low 16 bits of v.
void put16le(QByteArray &f, quint32 v)
{
    f.append(char(v & 0xFF));
    f.append(char((v >> 8) & 0xFF));
}

// High byte first, the order of the register read and write frames.
void put16be(QByteArray &f, quint32 v)
{
    f.append(char((v >> 8) & 0xFF));
    f.append(char(v & 0xFF));
}

bool isBitKind(qint32 kind)
{
    switch (kind) {
    case REG_X: case REG_Y: case REG_M: case REG_S: case REG_C: case REG_T: return true;
    default: return false;
    }
}

bool isWordKind(qint32 kind)
{
    switch (kind) {
    case REG_AI: case REG_AO: case REG_D: case REG_V: case REG_Z: case REG_TV: case REG_CV:
        return true;
    default: return false;
    }
}

// An nBit whose low 16 bits are all set, as -1 would be, means no bit number.
bool hasBitNumber(const stGraphIOElemVar &op) { return quint16(op.nBit) != 0xFFFF; }

// Value bytes of a write: `count` bytes of the record, missing ones 0.
void appendValue(QByteArray &f, const stGraphIOElemVar &op, int count)
{
    // Extra value bytes are dropped; missing ones are padded with 0.
    for (int i = 0; i < count; ++i)
        f.append(char(i < op.vecValue.size() ? op.vecValue[i] : 0));
}

} // namespace

quint16 crc16Modbus(const uchar *data, uint length)
{
    // Reflected polynomial 0xA001, start 0xFFFF, each byte taken lowest bit first.
    quint16 crc = 0xFFFF;
    for (uint i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int b = 0; b < 8; ++b)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

quint16 crc16Modbus(const QByteArray &data)
{
    return crc16Modbus(reinterpret_cast<const uchar *>(data.constData()), uint(data.size()));
}

void appendCrc(QByteArray &frame) { put16le(frame, crc16Modbus(frame)); }

QByteArray withCrc(QByteArray frame)
{
    appendCrc(frame);
    return frame;
}

bool checkFrameCrc(const QByteArray &frame)
{
    const int n = frame.size();
    if (n < 2)
        return false;
    const quint16 crc = crc16Modbus(reinterpret_cast<const uchar *>(frame.constData()), uint(n - 2));
    return crc == quint16(at(frame, n - 2) | at(frame, n - 1) << 8);
}

// For this CRC, running it over data followed by its own CRC (low byte first) gives 0.
bool answerCrcOk(const QByteArray &answer) { return !answer.isEmpty() && crc16Modbus(answer) == 0; }

bool PlcLink::isUploadPartCode(quint8 code)
{
    switch (code) {
    case 0x73: case 0x74: case 0x76: case 0x77: case 0x78: case 0x79: case 0x80: return true;
    default: return false;
    }
}

bool PlcLink::isDownloadPartCode(quint8 code)
{
    switch (code) {
    case 0x7B: case 0x7C: case 0x7D: case 0x7E: case 0x7F: case 0x82: case 0x86: case 0x87:
        return true;
    default: return false;
    }
}

// ---- requests ------------------------------------------------------------------------------

QByteArray stationProbeFrame() { return QByteArray(1, char(PlcLink::ProbeLead)); }

QByteArray identityRequestFrame() { return QByteArray(1, char(PlcLink::IdentityLead)); }

QByteArray wordCommandFrame(const QByteArray &word)
{
    if (word.size() != 4)
        return {};
    // Lead, four letters and CRC make 7 bytes.
    return withCrc(char(PlcLink::WordLead) + word);
}

QByteArray forceCancelFrame(const stGraphIOElemVar &op)
{
    if (op.eRegType != REG_X && op.eRegType != REG_Y)
        return {};
    QByteArray f;
    // Area byte 0 for X and 1 for Y; only the low byte of the number is sent.
    f.append(char(PlcLink::WordLead)).append('\0').append('\0');
    f.append(char(op.eRegType == REG_X ? 0 : 1));
    f.append(char(op.nAddr & 0xFF));
    return withCrc(f);
}

QByteArray passwordFrame(quint8 lead, const QByteArray &password)
{
    // The length has to fit the single count byte.
    if (password.isEmpty() || password.size() > 255)
        return {};
    QByteArray f;
    f.append(char(lead)).append("PSWD").append(char(password.size())).append(password);
    return withCrc(f);
}

QByteArray downloadStartFrame(quint8 station, quint8 partCode, quint32 partLength)
{
    QByteArray f;
    f.append(char(station)).append(char(PlcLink::DownloadStartByte));
    // The length field counts the whole frame, CRC included: 1+1+2+1+4+2 = 11 bytes.
    put16le(f, 11);
    f.append(char(partCode));
    // The 32-bit length goes as two 16-bit halves, low half first, so all four bytes go low byte
    // first.
    put16le(f, partLength & 0xFFFF);
    put16le(f, partLength >> 16);
    return withCrc(f);
}

QByteArray dataBlockFrame(quint8 station, quint8 partCode, const QByteArray &payload)
{
    // Keeps the length field at 0xFFFE or less. 0xFFFF is not used, because the end block puts FF
    // FF in the length field's place. A 100-byte payload gives length 106.
    if (payload.size() + 6 > 0xFFFE)
        return {};
    QByteArray f;
    f.append(char(station)).append(char(partCode));
    put16le(f, quint32(payload.size() + 6));
    f.append(payload);
    return withCrc(f);
}

QByteArray endBlockFrame(quint8 station, quint8 partCode)
{
    QByteArray f;
    f.append(char(station)).append(char(partCode)).append(char(0xFF)).append(char(0xFF));
    return withCrc(f);
}

QByteArray uploadStartFrame(quint8 station, quint8 partCode)
{
    QByteArray f;
    f.append(char(station)).append(char(PlcLink::UploadStartByte));
    // Station, code, length, part code and CRC make 7 bytes.
    put16le(f, 7);
    f.append(char(partCode));
    return withCrc(f);
}

QByteArray uploadRequestFrame(quint8 station, quint8 partCode, UploadRequest kind)
{
    // Three bytes per UploadRequest, in enum order. The third is Ack, or Nak for SameBlock, and
    // EndBlock carries FF FF where the length goes, as in endBlockFrame.
    static const char control[4][3] = {
        {0x07, 0x00, 0x06}, {0x07, 0x00, 0x15}, {char(0xFF), char(0xFF), 0x06}, {0x08, 0x00, 0x06}};
    QByteArray f;
    f.append(char(station)).append(char(partCode)).append(control[int(kind)], 3);
    return withCrc(f);
}

QByteArray versionQueryFrame(quint8 station)
{
    QByteArray f;
    // One group with type code 0x08 (D in groupTypeCode) and count 3 starting at D5965.
    f.append(char(station)).append(char(PlcLink::GroupRead)).append(char(1)).append(char(0x08));
    f.append(char(3));
    put16le(f, PlcLink::kVersionRegister);
    return withCrc(f);
}

QByteArray runStateFrame(quint8 station)
{
    stGraphIOElemVar m;
    m.eRegType = REG_M;
    m.nAddr = PlcLink::kRunStateBit;
    m.nWidth = 1;
    int expected = 0;
    // The expected length is not needed by this caller and is dropped.
    return registerReadFrame(station, m, &expected);
}

int groupTypeCode(const stGraphIOElemVar &op, bool forWrite)
{
    // Bit kinds switch to the 0x20 codes for Kn groups; word kinds have no Kn form and return -1.
    const bool kn = op.nBitCount > 0;
    const bool bitOfWord = forWrite && hasBitNumber(op);
    switch (op.eRegType) {
    case REG_X: return kn ? 0x20 : 0x00;
    case REG_Y: return kn ? 0x21 : 0x01;
    case REG_M: return kn ? 0x22 : 0x02;
    case REG_S: return kn ? 0x23 : 0x03;
    case REG_C: return kn ? 0x24 : 0x04;
    case REG_T: return kn ? 0x25 : 0x05;
    default: break;
    }
    if (kn)
        return -1;
    switch (op.eRegType) {
    case REG_AI: return bitOfWord ? 0x16 : 0x06;
    case REG_AO: return bitOfWord ? 0x17 : 0x07;
    case REG_D: return bitOfWord ? 0x18 : 0x08;
    case REG_V: return bitOfWord ? 0x19 : 0x09;
    case REG_Z: return bitOfWord ? 0x1A : 0x10;
    case REG_TV: return bitOfWord ? 0x1C : 0x12;
    // CV has no bit-of-word code: 0x11 below 200, 0x13 for the 32-bit counters.
    case REG_CV: return op.nAddr < 200 ? 0x11 : 0x13;
    default: return -1;
    }
}

QByteArray groupWriteFrame(quint8 station, const stGraphIOElemVar &op)
{
    const int code = groupTypeCode(op, true);
    if (code < 0 || (op.nWidth != 1 && op.nWidth != 2 && op.nWidth != 4))
        return {};
    QByteArray f;
    f.append(char(station)).append(char(PlcLink::GroupWrite));
    // For an indexed operand, a 0 byte, the index code and its number come before the type code.
    // In group reads they follow the address.
    if (op.eIndexType == REG_V || op.eIndexType == REG_Z) {
        f.append('\0');
        f.append(char(op.eIndexType == REG_V ? PlcLink::IndexCodeV : PlcLink::IndexCodeZ));
        f.append(char(op.nIndexNo));
    } else {
        f.append(char(1));
    }
    f.append(char(code));
    // Four-byte words count 2 units; CV counts one per value.
    f.append(char(op.nWidth == 4 && op.eRegType != REG_CV ? 2 : 1));
    put16le(f, quint32(op.nAddr));
    // Bit-of-word writes send the bit number and a 0 before the value; Kn writes send the bit
    // count and a 0.
    if (code >= 0x16 && code <= 0x1C) {
        f.append(char(op.nBit)).append('\0');
    } else if (op.nBitCount > 0) {
        f.append(char(op.nBitCount)).append('\0');
    }
    appendValue(f, op, int(op.nWidth));
    return f;
}

// The kind's enum value is the address base; the number is added to it.
int registerAddress(const stGraphIOElemVar &op) { return int(op.eRegType) + op.nAddr; }

QByteArray registerReadFrame(quint8 station, const stGraphIOElemVar &op, int *expectedLength)
{
    int function = 0;
    quint32 quantity = 0;
    int expected = 0;
    quint32 width = op.nWidth;
    switch (op.eRegType) {
    case REG_X: case REG_Y:
        // X and Y always read 128 bits whatever the number: 16 data bytes plus 5 make 21.
        function = 1; quantity = 128; expected = 21;
        break;
    case REG_M: case REG_S: case REG_C: case REG_T:
        // M, S, C and T read width bits and expect one data byte plus 5.
        function = 1; quantity = width; expected = 6;
        break;
    case REG_AI: case REG_AO: case REG_D: case REG_V: case REG_Z: case REG_TV:
        // Words read width/2 registers and expect width + 5 bytes: D of width 4 reads 2 registers
        // and expects 9.
        function = 3; quantity = width / 2; expected = int(width) + 5;
        break;
    case REG_CV:
        function = 3;
        // 32-bit counters count one register pair per 4 bytes. A width below 4 becomes one 4-byte
        // value, so the answer is still expected as 9 bytes.
        if (op.nAddr < 200) {
            quantity = width / 2;
        } else {
            quantity = width / 4;
            if (quantity == 0) {
                width = 4;
                quantity = 1;
            }
        }
        expected = int(width) + 5;
        break;
    default:
        return {};
    }
    QByteArray f;
    f.append(char(station)).append(char(function));
    put16be(f, quint32(registerAddress(op)));
    put16be(f, quantity);
    if (expectedLength)
        *expectedLength = expected;
    return withCrc(f);
}

QByteArray registerWriteFrame(quint8 station, const stGraphIOElemVar &op, int *expectedLength)
{
    QByteArray f;
    f.append(char(station));
    // X and Y go as a one-operand group write (area byte 0 or 1, as their type codes 0x00 and
    // 0x01, count 1) with one value byte. A 3-byte status answer is expected.
    if (op.eRegType == REG_X || op.eRegType == REG_Y) {
        f.append(char(PlcLink::GroupWrite)).append(char(1));
        f.append(char(op.eRegType == REG_X ? 0 : 1)).append(char(1));
        put16le(f, quint32(op.nAddr));
        appendValue(f, op, 1);
        if (expectedLength)
            *expectedLength = 3;
        return withCrc(f);
    }
    const int n = op.vecValue.size();
    if (isBitKind(op.eRegType)) {
        // Function 5 writes FF 00 for a set bit and 00 00 for a clear one.
        f.append(char(5));
        put16be(f, quint32(registerAddress(op)));
        f.append(char(n > 0 && op.vecValue[0] ? 0xFF : 0x00)).append('\0');
    } else if (isWordKind(op.eRegType) && n == 2) {
        f.append(char(6));
        put16be(f, quint32(registerAddress(op)));
        f.append(char(op.vecValue[0])).append(char(op.vecValue[1]));
    } else if (isWordKind(op.eRegType) && n == 4) {
        // Function 0x10 needs the register count and the byte count n. A 32-bit counter of 4 bytes
        // counts 1 register, other words count 2.
        f.append(char(0x10));
        put16be(f, quint32(registerAddress(op)));
        const int quantity = qMax(1, op.eRegType == REG_CV && op.nAddr >= 200 ? n / 4 : n / 2);
        put16be(f, quint32(quantity));
        f.append(char(n));
        appendValue(f, op, n);
    } else {
        // Word values of another length, or other kinds, give no frame.
        return {};
    }
    // The 8 expected bytes are the register write echo: station, function, two 2-byte fields and
    // the CRC.
    if (expectedLength)
        *expectedLength = 8;
    return withCrc(f);
}

// ---- answers -------------------------------------------------------------------------------

ProbeAnswer readProbeAnswer(const QByteArray &answer)
{
    ProbeAnswer p;
    if (answer.size() != 9 || at(answer, 0) != PlcLink::Ack)
        return p;
    p.ok = true;
    p.station = at(answer, 1);
    // Byte 4 is not read.
    p.uploadPassword = at(answer, 2) != 0;
    p.downloadPassword = at(answer, 3) != 0;
    p.firmware = quint16(at(answer, 5) | at(answer, 6) << 8);
    p.model = quint16(at(answer, 7) | at(answer, 8) << 8);
    return p;
}

WordAnswer readWordAnswer(const QByteArray &answer, quint8 *station)
{
    if (answer.size() != 2)
        return WordAnswer::None;
    const quint8 lead = at(answer, 0);
    if (lead != PlcLink::Ack && lead != PlcLink::Refuse)
        return WordAnswer::None;
    if (station)
        *station = at(answer, 1);
    return lead == PlcLink::Ack ? WordAnswer::Accepted : WordAnswer::Refused;
}

bool readIdentityAnswer(const QByteArray &answer, QByteArray *code)
{
    // The CRC is checked over the first 6 bytes only; bytes 0-3 are the code.
    if (answer.size() < 6 || !answerCrcOk(answer.left(6)))
        return false;
    if (code)
        *code = answer.left(4);
    return true;
}

int readPasswordAnswer(const QByteArray &answer)
{
    if (answer.size() != 3 || at(answer, 0) != PlcLink::Ack)
        return -1;
    const quint8 r = at(answer, 2);
    return r == 1 ? 1 : r == 0 ? 0 : -1;
}

bool transferAnswerOk(const QByteArray &answer, quint8 station, quint8 code)
{
    if (answer.size() < 3 || at(answer, 0) != station)
        return false;
    const quint8 b1 = at(answer, 1);
    // The download and upload start bytes are accepted in place of the part code.
    if (b1 != code && b1 != PlcLink::DownloadStartByte && b1 != PlcLink::UploadStartByte)
        return false;
    return answerCrcOk(answer);
}

int readDownloadStartAnswer(const QByteArray &answer)
{
    if (answer.size() < 6 || !answerCrcOk(answer))
        return -1;
    return at(answer, 4);
}

BlockAnswer readBlockAnswer(const QByteArray &answer)
{
    if (answer.size() < 6 || !answerCrcOk(answer))
        return BlockAnswer::Invalid;
    // The end mark is tested before the repeat request, so FF FF wins.
    if (at(answer, 2) == 0xFF && at(answer, 3) == 0xFF)
        return BlockAnswer::PartComplete;
    if (at(answer, 4) == PlcLink::BlockAgain)
        return BlockAnswer::SameBlockAgain;
    return BlockAnswer::Accepted;
}

bool readUploadStartAnswer(const QByteArray &answer, quint32 *length)
{
    if (!answerCrcOk(answer) || at(answer, 1) != PlcLink::UploadStartByte)
        return false;
    if (length)
        *length = quint32(at(answer, 4)) | quint32(at(answer, 5)) << 8 | quint32(at(answer, 6)) << 16
                | quint32(at(answer, 7)) << 24;
    return true;
}

UploadBlock readUploadBlock(const QByteArray &answer, QByteArray *data, quint32 limit)
{
    // data must not be null once a data block arrives.
    if (answer.size() < 4 || !answerCrcOk(answer) || !PlcLink::isUploadPartCode(at(answer, 1)))
        return UploadBlock::Bad;
    if (at(answer, 2) == 0xFF && at(answer, 3) == 0xFF)
        return UploadBlock::End;
    if (answer.size() >= 7) {
        // Drops the 4 header bytes and the 2 CRC bytes: a 20-byte answer yields 14 payload bytes.
        // Blocks of 4 to 6 bytes count as data but add nothing.
        const QByteArray payload = answer.mid(4, answer.size() - 6);
        // Summed in 64 bits so the size check cannot wrap.
        if (quint64(data->size()) + quint64(payload.size()) > limit)
            return UploadBlock::Bad;
        data->append(payload);
    }
    return UploadBlock::Data;
}

QString firmwareVersionText(quint16 major, quint16 minor, quint16 build)
{
    if (major >= 1 && major <= 130)
        return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(build);
    // Any other major gives "2.0." and the build in lower-case hex, so build 0x1A gives "2.0.1a".
    return QStringLiteral("2.0.") + QString::number(build, 16);
}

bool readVersionAnswer(const QByteArray &answer, QString *text)
{
    if (answer.size() != 13 || !checkFrameCrc(answer))
        return false;
    // Five header bytes, three 2-byte registers read high byte first from bytes 5, 7 and 9, and
    // two CRC bytes make the 13.
    auto be = [&](int i) { return quint16(at(answer, i) << 8 | at(answer, i + 1)); };
    if (text)
        *text = firmwareVersionText(be(5), be(7), be(9));
    return true;
}

bool readRegisterAnswer(const QByteArray &answer, QVector<quint8> *data)
{
    // Byte 2 is the data byte count.
    if (answer.size() < 5 || !answerCrcOk(answer) || at(answer, 2) + 5 != answer.size())
        return false;
    if (data) {
        data->clear();
        for (int i = 0; i < at(answer, 2); ++i)
            data->append(at(answer, 3 + i));
    }
    return true;
}

bool registerWriteAnswerOk(const QByteArray &answer)
{
    if (answer.size() == 3 && at(answer, 1) == PlcLink::GroupWrite && at(answer, 2) == PlcLink::StatusWriteAck)
        return true;
    if (answer.size() == 2 && at(answer, 0) == PlcLink::Ack)
        return true;
    if (answer.size() < 4 || !answerCrcOk(answer))
        return false;
    switch (at(answer, 1)) {
    case 5: case 6: case 7: case 0x10: return true;
    // Read functions pass only when their byte count matches the answer length.
    case 1: case 3: return at(answer, 2) + 5 == answer.size();
    default: return false;
    }
}

bool readRunStateAnswer(const QByteArray &answer, quint8 station, bool *running)
{
    if (answer.size() < 6 || at(answer, 0) != station || !answerCrcOk(answer))
        return false;
    // The read starts at M8175, so its value is bit 0 of the first data byte.
    if (running)
        *running = at(answer, 3) & 1;
    return true;
}

bool isWriteAck(const QByteArray &answer)
{
    return answer.size() == 3 && at(answer, 1) == PlcLink::GroupWrite
        && at(answer, 2) == PlcLink::StatusWriteAck;
}

bool isTwoByteAck(const QByteArray &answer) { return answer.size() == 2 && at(answer, 0) == PlcLink::Ack; }
