#pragma once
// Table of the KEYPF instruction (key-point pulse output): key points with X and Y in one plane
// system, one speed and two ramp times for the table, and per point a wait event with its
// condition, a jump target and an end flag. Operands: 0 K plane, 1 K row count, 2 K table id.

#include "motion/PulseTableData.h"

struct stKeypfRow
{
    stKeypfRow();

    float x = 0;
    float y = 0;
    quint16 waitKind = 0;         // 0 wait signal, 1 ATC time, 2 pulse sending complete
    stGraphIOElemVar waitOperand; // M for 0, D or K for 1, K0 for 2; default M0
    quint16 jumpTo = 1;           // segment number 1..row count
    stGraphIOElemVar endFlag;     // M; default M1
};

// 24 bytes: x, y (single precision, set on the stream first), wait kind, wait operand, end
// flag, then the jump (the end flag comes before the jump). A null row writes and reads nothing.
QDataStream& operator<<(QDataStream& s, const stKeypfRow* row);
QDataStream& operator>>(QDataStream& s, stKeypfRow* row);

class ZelPulseTableDataOfKeypf : public ZelPulseTableData
{
public:
    static constexpr qint32 kHeadBytes = 33;
    static constexpr qint32 kRowBytes = 24;

    explicit ZelPulseTableDataOfKeypf(QWidget* parentWidget);

    // Writes the record, then its length as the bytes written (patchRecordLength).
    bool save(QDataStream& s) override;
    // Replaces the rows; of the three operands only kinds and numbers are read.
    bool load(QDataStream& s) override;
    // At least three operands. The plane is the low 8 bits of operand 0 (kept even when the
    // editor is cancelled); on acceptance operands 0, 1 and 2 become K plane, K row count and
    // K id.
    bool edit(QVector<stGraphIOElemVar>& operands) override;
    bool showView() override;

    const QVector<stKeypfRow>& rows() const { return m_rows; }
    void setRows(const QVector<stKeypfRow>& rows) { m_rows = rows; }

    quint8 plane = 1;
    stGraphIOElemVar speed;   // D or K (a float K); default K0 with the float flag
    stGraphIOElemVar accTime; // D or K; default K0
    stGraphIOElemVar decTime; // D or K; default K0

private:
    bool runEditor();

    QVector<stKeypfRow> m_rows;
};
