#pragma once
// Cells of a rung's bit logic: contacts, wires, empty cells, compare contacts and coils.

#include "common/InstructionCodes.h"
#include "ladder/GraphIOElemBase.h"

// Contact, codes 51..59 (LD, LDIM, LDI, LDIIM, LDP, LDF, MEP, MEF, INV).
class BitLogical : public GraphIOElemBase
{
public:
    BitLogical(const QString &name, int x, int y, LadderCanvas *canvas, int code, bool flag = false);
    ~BitLogical() override;
    int elemType() const override { return ELEM_BITLOGICAL; }
    void paint() override;
    int nodeKind() const override { return NODE_CONTACT; }
    int ilCode(int position) const override;
    GraphIOElemBase *clone() const override;
    QStringList paramTexts(const QVector<stGraphIOElemVar> &operands) override;
};

// Horizontal wire, code 0.
class HLineElem : public GraphIOElemBase
{
public:
    HLineElem(const QString &name, int x, int y, LadderCanvas *canvas);
    ~HLineElem() override;
    int elemType() const override { return ELEM_HLINE; }
    void paint() override;
    GraphIOElemBase *clone() const override;
};

// Empty cell, code 0.
class NullElem : public GraphIOElemBase
{
public:
    NullElem(const QString &name, int x, int y, LadderCanvas *canvas);
    ~NullElem() override;
    int elemType() const override { return ELEM_NULL; }
    void paint() override;
    GraphIOElemBase *clone() const override;
};

// Compare contact: code 201 word, 202 double word, 203 float; the operator is compareMode
// (CompareOperator: 0 =, 1 <>, 2 >=, 3 <=, 4 >, 5 <).
class CompareElem : public GraphIOElemBase
{
public:
    CompareElem(const QString &name, int x, int y, LadderCanvas *canvas, int code, int compareMode,
                bool flag = false);
    ~CompareElem() override;
    int elemType() const override { return ELEM_COMPARE; }
    void paint() override;
    int nodeKind() const override { return NODE_CONTACT; }
    int ilCode(int position) const override;
    GraphIOElemBase *clone() const override;
    QStringList paramTexts(const QVector<stGraphIOElemVar> &operands) override;

    qint32 compareMode = 0;
};

// Output coil, codes 9651..9658 (OUT, OUTIM, SET, SETIM, RST, RSTIM, ALT, ALTP).
class BitLogicalCoilOutput : public GraphIOElemBase
{
public:
    BitLogicalCoilOutput(const QString &name, int x, int y, LadderCanvas *canvas, int code,
                         bool flag = false);
    ~BitLogicalCoilOutput() override;
    int elemType() const override { return ELEM_COIL; }
    void paint() override;
    int nodeKind() const override { return NODE_OUTPUT; }
    int ilCode(int position) const override;
    GraphIOElemBase *clone() const override;
    QStringList paramTexts(const QVector<stGraphIOElemVar> &operands) override;
};
