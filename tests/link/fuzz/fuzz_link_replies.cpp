// Feeds arbitrary bytes to every reader of PLC answers: probe, word, identity, password,
// transfer, block and upload answers, version, register and run-state answers, and the group
// read check and decode over groups chosen by the input. Every reader must stay inside the
// answer and keep what it fills bounded.
#include "link/MonitorPlan.h"
#include "link/PlcFrames.h"

#include <cstdint>

namespace {

stGraphIOElemVar operand(uint8_t kindByte, uint8_t numberByte, uint8_t shape)
{
    static const ePLCRegType kinds[] = {REG_X, REG_Y, REG_M, REG_S, REG_C, REG_T, REG_D, REG_V,
                                        REG_Z, REG_TV, REG_CV, REG_AI, REG_AO, REG_K};
    stGraphIOElemVar o;
    o.eRegType = kinds[kindByte % 14];
    o.nAddr = numberByte * 2 + (shape & 1);
    o.nWidth = (shape & 2) ? 4 : (shape & 4) ? 1 : 2;
    if (shape & 8)
        o.nBitCount = qint16(1 + (shape >> 4) * 2);
    if ((shape & 0xF0) == 0xF0) {
        o.eIndexType = REG_V;
        o.nIndexNo = shape & 7;
    }
    return o;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const uint8_t station = data[0];
    const uint8_t code = data[1];
    const QByteArray answer(reinterpret_cast<const char *>(data + 2), int(size - 2));

    readProbeAnswer(answer);
    quint8 learned = 0;
    readWordAnswer(answer, &learned);
    QByteArray id;
    readIdentityAnswer(answer, &id);
    readPasswordAnswer(answer);
    transferAnswerOk(answer, station, code);
    readDownloadStartAnswer(answer);
    readBlockAnswer(answer);
    quint32 length = 0;
    readUploadStartAnswer(answer, &length);
    QByteArray received;
    const quint32 limit = code * 4u;
    for (int i = 0; i < 3; ++i) {
        readUploadBlock(answer, &received, limit);
        if (quint32(received.size()) > limit)
            __builtin_trap();
    }
    QString text;
    readVersionAnswer(answer, &text);
    QVector<quint8> values;
    readRegisterAnswer(answer, &values);
    registerWriteAnswerOk(answer);
    bool running = false;
    readRunStateAnswer(answer, station, &running);
    isWriteAck(answer);
    isTwoByteAck(answer);
    checkFrameCrc(answer);

    // Operands from the first bytes, then the rest as the answer to their request.
    OperandList list;
    const int count = qMin<int>(answer.size() / 3, 1 + code % 40);
    for (int i = 0; i < count; ++i)
        list << operand(quint8(answer[3 * i]), quint8(answer[3 * i + 1]), quint8(answer[3 * i + 2]));
    OperandList queue;
    MonitorGroups groups;
    int position = 0;
    const OperandList plan = buildMonitorPlan(list, queue);
    const GroupReadRequest r = buildGroupReadRequest(plan, position, queue, groups, station);
    if (position > plan.size() || r.groupCount > kMonitorGroups)
        __builtin_trap();
    checkGroupReadAnswer(answer, r.expectedLength);
    if (parseGroupReadAnswer(answer, groups)) {
        for (const OperandList &g : groups.group)
            for (const stGraphIOElemVar &o : g)
                if (o.vecValue.size() > 4)
                    __builtin_trap();
        storeGroupValues(list, groups);
    }
    return 0;
}
