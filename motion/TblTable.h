#pragma once
// Table of the TBL instruction (multi-segment positioning pulse output): the data start
// register, the pulse output, the direction output, a mode and the segments. The instruction's
// operands: 0 start register (D), 1 pulse output (Y), 2 direction (Y or M), 3 K table id.

#include "motion/PulseTableData.h"

// One segment, numbered from 1 in its table (the numbers jump refers to).
struct stTblSegment
{
    stTblSegment();

    qint32 frequency = 0;
    qint32 pulseCount = 0;
    qint16 waitKind = 0;        // 0 wait signal, 1 ATC time, 2 pulse sending complete
    stGraphIOElemVar condition; // M bit for 0, D or K for 1, K0 for 2; default M0
    qint16 jump = 1;
    stGraphIOElemVar endFlag;   // M bit; default M1
};

// 24 bytes: frequency, pulse count, wait kind, condition, end flag, then the jump.
QDataStream& operator<<(QDataStream& s, const stTblSegment& segment);
QDataStream& operator>>(QDataStream& s, stTblSegment& segment);

class ZelPulseTableOfTBL : public ZelPulseTableData
{
public:
    static constexpr qint32 kHeadBytes = 34;
    static constexpr qint32 kSegmentBytes = 24;

    explicit ZelPulseTableOfTBL(QWidget* parentWidget);

    bool save(QDataStream& s) override;
    // The three operands come back as defaults with the stored kind and number (width 2).
    bool load(QDataStream& s) override;
    // At least four operands. The editor starts from copies of operands 0 to 2; on acceptance
    // their kinds and numbers come from the table and operand 3 becomes K id.
    bool edit(QVector<stGraphIOElemVar>& operands) override;
    bool showView() override;

    const QVector<stTblSegment>& segments() const { return m_segments; }
    void setSegments(const QVector<stTblSegment>& segments) { m_segments = segments; }

    stGraphIOElemVar startRegister; // D0
    stGraphIOElemVar pulseOutput;   // Y0
    stGraphIOElemVar direction;     // Y5
    qint16 mode = 0;                // 0 relative, 1 absolute

private:
    bool runEditor();

    QVector<stTblSegment> m_segments;
};
