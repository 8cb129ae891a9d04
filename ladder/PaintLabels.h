#pragma once
// Operand labels of the function boxes: the family title and the ordered operand labels of
// an instruction code, used by the box texts and by the operand edit dialog.

#include <QString>
#include <QStringList>

// Where the labels show: the operand dialog (and the instruction entry's hints) or a box on
// the canvas, which takes the short forms the translation gives for it.
enum class LabelUse { Dialog, Canvas };

// Empties labels, then sets title and labels of the code's family ((code & 0xFFFF) / 50), in
// the operand dialog's translation. A family without labels leaves title as it was and labels
// empty.
void paramLabels(QStringList &labels, QString &title, int code, LabelUse use = LabelUse::Dialog);

namespace LadderPaint {

// Short labels an auxiliary-function box shows for n operands ("I:", "O:", "S1:", ...);
// empty for an operand count outside 2..5.
QStringList assistBoxLabels(int code, int operandCount);

// Time base of a timer number on a TV operand: "100ms", "10ms", "1ms", or empty above 255.
QString timerTimeBase(int timerNumber);

// Program name of a program window caption: the caption up to its last "(".
QString programNameOfCaption(const QString &caption);

} // namespace LadderPaint
