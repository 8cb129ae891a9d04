// Empty painting members so the cell model links before the painters are written.
// The painters replace these definitions one by one.

#include "ladder/BitCells.h"
#include "ladder/BoxCells.h"
#include "ladder/LineHeadNode.h"

// The shared helpers of GraphIOElemBase return an empty list or an empty text, and the box, down
// link and comment painters draw nothing. A caller that builds lines from them therefore gets no
// lines.
QStringList GraphIOElemBase::paramTexts(const QVector<stGraphIOElemVar> &) { return {}; }
void GraphIOElemBase::paintBox(QString, QStringList) {}
void GraphIOElemBase::paintDownLink() {}
void GraphIOElemBase::paintComments(int, int, const QVector<stGraphIOElemVar> &) {}
QString GraphIOElemBase::paramLine(const QString &, const stGraphIOElemVar &) const { return {}; }
QString GraphIOElemBase::valueText(const stGraphIOElemVar &) const { return {}; }

// Rows and the plain cells return from paint() at once. LadNetworkNode::paint still draws a
// network's header block, but the rows under it leave the canvas as it was.
void LineHeadNode::paint() {}
void HLineElem::paint() {}
void NullElem::paint() {}
void BitLogical::paint() {}
QStringList BitLogical::paramTexts(const QVector<stGraphIOElemVar> &) { return {}; }
void CompareElem::paint() {}
QStringList CompareElem::paramTexts(const QVector<stGraphIOElemVar> &) { return {}; }
void BitLogicalCoilOutput::paint() {}
QStringList BitLogicalCoilOutput::paramTexts(const QVector<stGraphIOElemVar> &) { return {}; }

// The box cells of every instruction class draw nothing either.
void TransformElem::paint() {}
void LogicOperationInput::paint() {}
void MoveInput::paint() {}
void FloatingPointInput::paint() {}
void IntegerArithmeticInput::paint() {}
void TimerElem::paint() {}
void CounterElem::paint() {}
void PrgCtrlElem::paint() {}
void ShiftElem::paint() {}
void InterruptElem::paint() {}
void RTCElem::paint() {}
void MBUSElem::paint() {}
void PIDElem::paint() {}
void PULOUT::paint() {}
void HCOUNT::paint() {}
void ASSIST::paint() {}
void FREEDOMElem::paint() {}

// The paramTexts overrides of the box classes each give an empty list, whatever operands they are
// handed.
QStringList TimerElem::paramTexts(const QVector<stGraphIOElemVar> &) { return {}; }
QStringList CounterElem::paramTexts(const QVector<stGraphIOElemVar> &) { return {}; }
QStringList InterruptElem::paramTexts(const QVector<stGraphIOElemVar> &) { return {}; }
QStringList RTCElem::paramTexts(const QVector<stGraphIOElemVar> &) { return {}; }
QStringList MBUSElem::paramTexts(const QVector<stGraphIOElemVar> &) { return {}; }
QStringList PIDElem::paramTexts(const QVector<stGraphIOElemVar> &) { return {}; }
QStringList PULOUT::paramTexts(const QVector<stGraphIOElemVar> &) { return {}; }
QStringList HCOUNT::paramTexts(const QVector<stGraphIOElemVar> &) { return {}; }
QStringList ASSIST::paramTexts(const QVector<stGraphIOElemVar> &) { return {}; }
QStringList FREEDOMElem::paramTexts(const QVector<stGraphIOElemVar> &) { return {}; }

// These classes have a paintBox of their own. Like the base one, each ignores its title and its
// texts.
void PIDElem::paintBox(QString, QStringList) {}
void FREEDOMElem::paintBox(QString, QStringList) {}
void RTCElem::paintBox(QString, QStringList) {}
void InterruptElem::paintBox(QString, QStringList) {}
