#pragma once
// Table of the ZRNR instruction (return to the origin from any point): the four signal inputs
// with their polarities and the default homing direction. The instruction's operands 0 to 3
// (creep speed, return speed, pulse output, pulse direction) stay with the instruction; the
// table keeps copies for its editor only. Operand 4 is K table id.

#include "motion/PulseTableData.h"

struct ZrnrSignalBlock
{
    ZrnrSignalBlock();

    stGraphIOElemVar originSignal; // X or M; default X0
    stGraphIOElemVar justSignal;   // positive limit; default X1
    stGraphIOElemVar loseSignal;   // negative limit; default X2
    stGraphIOElemVar ZSignal;      // default X3
    quint8 polar[4] = {0, 0, 0, 0}; // origin, positive, negative, Z: 0 normally open, 1 closed
    quint8 regressionDirection = 0; // 0 positive, 1 negative
};

class ZelPulseTableDataOfZRNR : public ZelPulseTableData
{
public:
    static constexpr qint32 kRecordBytes = 39;

    explicit ZelPulseTableDataOfZRNR(QWidget* parentWidget);

    // The signals (compact), the four polarities and the direction; never the operand copies.
    bool save(QDataStream& s) override;
    bool load(QDataStream& s) override;
    // At least five operands. Operands 0 to 3 are copied whole for the editor; on acceptance
    // their kinds and numbers come from the table and operand 4 becomes K id.
    bool edit(QVector<stGraphIOElemVar>& operands) override;
    bool showView() override;

    stGraphIOElemVar runSpeed;        // K0
    stGraphIOElemVar regressionSpeed; // K0
    stGraphIOElemVar pulseOutput;     // Y0
    stGraphIOElemVar pulseDirection;  // Y1
    ZrnrSignalBlock signalBlock;

private:
    bool runEditor();
};
