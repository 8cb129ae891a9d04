#pragma once
// Function boxes: cells of the last column standing for one instruction with its operands.
// All share one constructor pattern (operand layout by code), one clone and node kind 3.

#include "ladder/GraphIOElemBase.h"

// Members every box class declares. The constructor takes the low 16 bits of the ladder code.
#define LADDER_BOX_COMMON(Cls, TypeCode)                                                          \
public:                                                                                           \
    Cls(const QString &name, int x, int y, LadderCanvas *canvas, int code, bool flag = false);     \
    ~Cls() override;                                                                              \
    int elemType() const override { return TypeCode; }                                            \
    void paint() override;                                                                        \
    int nodeKind() const override { return NODE_OUTPUT; }                                        \
    int ilCode(int position) const override;                                                      \
    GraphIOElemBase *clone() const override;

class TransformElem : public GraphIOElemBase
{
    LADDER_BOX_COMMON(TransformElem, ELEM_TRANSFORM)
};

class LogicOperationInput : public GraphIOElemBase
{
    LADDER_BOX_COMMON(LogicOperationInput, ELEM_LOGICOP)
};

class MoveInput : public GraphIOElemBase
{
    LADDER_BOX_COMMON(MoveInput, ELEM_MOVE)
};

class FloatingPointInput : public GraphIOElemBase
{
    LADDER_BOX_COMMON(FloatingPointInput, ELEM_FLOAT)
};

class IntegerArithmeticInput : public GraphIOElemBase
{
    LADDER_BOX_COMMON(IntegerArithmeticInput, ELEM_INTARITH)
};

class TimerElem : public GraphIOElemBase
{
    LADDER_BOX_COMMON(TimerElem, ELEM_TIMER)
    QStringList paramTexts(const QVector<stGraphIOElemVar> &operands) override;

    // Own fields of a timer box; neither cloned nor streamed.
    QString auxText1, auxText2, auxText3, auxText4;
    qint32 auxValue1 = 0, auxValue2 = 0;
};

class CounterElem : public GraphIOElemBase
{
    LADDER_BOX_COMMON(CounterElem, ELEM_COUNTER)
    QStringList paramTexts(const QVector<stGraphIOElemVar> &operands) override;
};

class PrgCtrlElem : public GraphIOElemBase
{
    LADDER_BOX_COMMON(PrgCtrlElem, ELEM_PRGCTRL)
    // Built by code for each instruction: the common parameter texts are not used.
    QStringList paramTexts(const QVector<stGraphIOElemVar> &operands) override;
};

class ShiftElem : public GraphIOElemBase
{
    LADDER_BOX_COMMON(ShiftElem, ELEM_SHIFT)
};

class InterruptElem : public GraphIOElemBase
{
    LADDER_BOX_COMMON(InterruptElem, ELEM_INTERRUPT)
    QStringList paramTexts(const QVector<stGraphIOElemVar> &operands) override;
    void paintBox(QString title, QStringList lines) override;
};

class RTCElem : public GraphIOElemBase
{
    LADDER_BOX_COMMON(RTCElem, ELEM_RTC)
    QStringList paramTexts(const QVector<stGraphIOElemVar> &operands) override;
    void paintBox(QString title, QStringList lines) override;
};

class MBUSElem : public GraphIOElemBase
{
    LADDER_BOX_COMMON(MBUSElem, ELEM_MBUS)
    QStringList paramTexts(const QVector<stGraphIOElemVar> &operands) override;
};

class PIDElem : public GraphIOElemBase
{
    LADDER_BOX_COMMON(PIDElem, ELEM_PID)
    QStringList paramTexts(const QVector<stGraphIOElemVar> &operands) override;
    void paintBox(QString title, QStringList lines) override;
};

class PULOUT : public GraphIOElemBase
{
    LADDER_BOX_COMMON(PULOUT, ELEM_PULOUT)
    QStringList paramTexts(const QVector<stGraphIOElemVar> &operands) override;
};

class HCOUNT : public GraphIOElemBase
{
    LADDER_BOX_COMMON(HCOUNT, ELEM_HCOUNT)
    QStringList paramTexts(const QVector<stGraphIOElemVar> &operands) override;
};

class ASSIST : public GraphIOElemBase
{
    LADDER_BOX_COMMON(ASSIST, ELEM_ASSIST)
    QStringList paramTexts(const QVector<stGraphIOElemVar> &operands) override;
};

class FREEDOMElem : public GraphIOElemBase
{
    LADDER_BOX_COMMON(FREEDOMElem, ELEM_FREEDOM)
    QStringList paramTexts(const QVector<stGraphIOElemVar> &operands) override;
    void paintBox(QString title, QStringList lines) override;
};

// Name of the Modbus master table an MBUS box addresses (its second operand), or empty.
QString modbusTableNameOf(const GraphIOElemBase *cell);
// Name of the C function block a CALLM box calls (first operand, counted from 1);
// empty for 0 or less, "????" past the list.
QString macroNameOf(const GraphIOElemBase *cell);
