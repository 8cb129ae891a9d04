/*
 * Maps a pulse-output instruction code to the row the monitor dialog shows, built by four helpers
 * that fill in the groups, labels and operand indices a code uses. Labels are translated at call
 * time under the dialog's context, so each call reflects the current language. Codes that share a
 * case share one row, and any unlisted code falls to the no-parameter row.
 */
#include "funcblocks/PulseOutputRows.h"

#include <QCoreApplication>

namespace {

// The context passed here matches the one in each QT_TRANSLATE_NOOP, so the marked texts are found
// among the dialog's translations.
QString translated(const char *text) { return QCoreApplication::translate("QPuloutMonitorDlg", text); }

PulseOutputRow rateOnly()
{
    PulseOutputRow row;
    row.showRate = true;
    row.rateLabel = translated(QT_TRANSLATE_NOOP("QPuloutMonitorDlg", "输出频率："));
    row.rateOperand = 0;
    return row;
}

// The scale group has no label of its own and keeps the rate label and range that rateOnly set.
PulseOutputRow rateAndScale()
{
    PulseOutputRow row = rateOnly();
    row.showScale = true;
    row.scaleOperand = 1;
    return row;
}

PulseOutputRow twoValues(const QString &rateLabel, const QString &secondLabel, bool unsignedRange)
{
    PulseOutputRow row;
    row.showRate = row.showSecond = true;
    row.rateLabel = rateLabel;
    row.secondLabel = secondLabel;
    row.rateOperand = 0;
    row.secondOperand = 1;
    row.unsignedRange = unsignedRange;
    return row;
}

PulseOutputRow secondOnly(const QString &label, int operand, bool unsignedRange)
{
    PulseOutputRow row;
    row.showSecond = true;
    row.secondLabel = label;
    row.secondOperand = operand;
    row.unsignedRange = unsignedRange;
    return row;
}

} // namespace

PulseOutputRow pulseOutputRow(int code)
{
    switch (code) {
    case 10501: case 10510: // DPLSF, PLSF
        return rateOnly();
    case 10502: case 10511: // DPWM, PWM
        return rateAndScale();
    case 10503: case 10512: // DPLSY, PLSY
        return twoValues(translated(QT_TRANSLATE_NOOP("QPuloutMonitorDlg", "输出频率：")), translated(QT_TRANSLATE_NOOP("QPuloutMonitorDlg", "输出脉冲数:")), true);
    case 10504: case 10505: case 10513: case 10514: case 10521: case 10522: // PLSR, PLSA ...
        return secondOnly(translated(QT_TRANSLATE_NOOP("QPuloutMonitorDlg", "加减速时间(ms)：")), 1, true);
    case 10508: case 10509: case 10526: case 10539: // ZRN, DZRN, DZRND, ZRNR
        return twoValues(translated(QT_TRANSLATE_NOOP("QPuloutMonitorDlg", "爬行速度:")), translated(QT_TRANSLATE_NOOP("QPuloutMonitorDlg", "回归速度:")), true);
    case 10517: case 10518: case 10519: case 10520: // DRVI, DDRVI, DRVA, DDRVA
        return twoValues(translated(QT_TRANSLATE_NOOP("QPuloutMonitorDlg", "脉冲输出数:")), translated(QT_TRANSLATE_NOOP("QPuloutMonitorDlg", "输出频率:")), false);
    case 10537: case 10538: case 10540: { // HMIBLOCK, FOLLOW, EPLSR
        // Operand 0 feeds the second group, with the signed range; startAddress keeps that field
        // empty and editable.
        PulseOutputRow row = secondOnly(translated(QT_TRANSLATE_NOOP("QPuloutMonitorDlg", "起始地址:")), 0, false);
        row.startAddress = true;
        return row;
    }
    default: {
        PulseOutputRow row;
        row.noParameters = true;
        return row;
    }
    }
}
