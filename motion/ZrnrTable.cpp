/*
 * Holds the ZRNR table's defaults, its binary record and its edit hook. save writes a record head,
 * then the four signal operands in compact form, four polarity bytes and the direction byte. load
 * reads the id and then the same fields in the same order, so the two must change together. edit
 * copies operands 0 to 3 into the table, runs the editor, and on acceptance writes their kinds and
 * numbers back, with K id as operand 4.
 */
#include "motion/ZrnrTable.h"

#include "common/CompactOperand.h"

#include <QDataStream>

ZrnrSignalBlock::ZrnrSignalBlock()
    : originSignal(operandOf(REG_X, 0)),
      justSignal(operandOf(REG_X, 1)),
      loseSignal(operandOf(REG_X, 2)),
      ZSignal(operandOf(REG_X, 3))
{
}

ZelPulseTableDataOfZRNR::ZelPulseTableDataOfZRNR(QWidget* parentWidget)
    : ZelPulseTableData(ZelPulseTableData::tr("任意点回原点"), nullptr),
      runSpeed(operandOf(REG_K, 0)),
      regressionSpeed(operandOf(REG_K, 0)),
      pulseOutput(operandOf(REG_Y, 0)),
      pulseDirection(operandOf(REG_Y, 1))
{
    this->parentWidget = parentWidget;
    typeCode = PULSE_TABLE_ZRNR;
}

bool ZelPulseTableDataOfZRNR::save(QDataStream& s)
{
    writeRecordHead(s, kRecordBytes);
    const ZrnrSignalBlock& b = signalBlock;
    for (const stGraphIOElemVar* signal : {&b.originSignal, &b.justSignal, &b.loseSignal, &b.ZSignal})
        writeCompactOperand(s, *signal);
    for (quint8 polarity : b.polar)
        s << polarity;
    s << b.regressionDirection;
    return true;
}

bool ZelPulseTableDataOfZRNR::load(QDataStream& s)
{
    s >> id;
    ZrnrSignalBlock& b = signalBlock;
    for (stGraphIOElemVar* signal : {&b.originSignal, &b.justSignal, &b.loseSignal, &b.ZSignal})
        readCompactOperand(s, *signal);
    for (quint8& polarity : b.polar)
        s >> polarity;
    s >> b.regressionDirection;
    // The read loops do not check the stream as they go; a short or broken stream shows up only in
    // this final status.
    return s.status() == QDataStream::Ok;
}

bool ZelPulseTableDataOfZRNR::edit(QVector<stGraphIOElemVar>& operands)
{
    // With fewer than five operands nothing is copied and nothing changes.
    if (operands.size() < 5)
        return false;
    stGraphIOElemVar* copies[] = {&runSpeed, &regressionSpeed, &pulseOutput, &pulseDirection};
    for (int i = 0; i < 4; ++i)
        *copies[i] = operands[i];
    // On refusal the instruction's operands stay as they were, although the table's copies already
    // hold them.
    if (!runEditor())
        return false;
    for (int i = 0; i < 4; ++i)
        assignKindAndNumber(operands[i], copies[i]->eRegType, copies[i]->nAddr);
    assignKindAndNumber(operands[4], REG_K, id);
    return true;
}

bool ZelPulseTableDataOfZRNR::showView()
{
    return true;
}
