#pragma once
// Table of the CAM instruction: counter target values, each switching a Y output or an M relay
// when the high-speed counter reaches it, with the counter, the maximum target value, the D
// register of the turn count and an optional mapping of the cam data to D registers.
// Operands: 0 the counter (CV), 1 its number the row count, 2 K table id.

#include "motion/PulseTableData.h"

struct stCamRow
{
    stCamRow();

    qint32 aim = 1;        // counter value at which the row acts
    stGraphIOElemVar addr; // Y or M; default Y0
    quint8 operation = 0;  // 0 set, 1 reset
};

// 11 bytes: aim, addr (compact), operation.
QDataStream& operator<<(QDataStream& s, const stCamRow& row);
QDataStream& operator>>(QDataStream& s, stCamRow& row);

class ZelPulseTableDataOfCam : public ZelPulseTableData
{
public:
    static constexpr qint32 kHeadBytes = 35;
    static constexpr qint32 kRowBytes = 11;
    static constexpr qint32 kFirstCounter = 235; // the counters the editor offers: CV235..CV255

    explicit ZelPulseTableDataOfCam(QWidget* parentWidget);

    // The stream order is counter, amount, then the maximum target value.
    bool save(QDataStream& s) override;
    bool load(QDataStream& s) override;
    // At least three operands. Operand 0 above 234 gives the counter (kept even when the
    // editor is cancelled); on acceptance operand 0 becomes CV counter, operand 1's number the
    // row count and operand 2 K id.
    bool edit(QVector<stGraphIOElemVar>& operands) override;
    bool showView() override;

    const QVector<stCamRow>& rows() const { return m_rows; }
    void setRows(const QVector<stCamRow>& rows) { m_rows = rows; }

    qint32 counter = kFirstCounter;
    stGraphIOElemVar maxAim;  // K or D; default K10
    qint32 amount = 0;        // D register of the turn count
    quint8 mapMode = 0;       // 0 the rows are used, 1 D registers from mapAddr only
    stGraphIOElemVar mapAddr; // D; default D0

private:
    bool runEditor();

    QVector<stCamRow> m_rows;
};
