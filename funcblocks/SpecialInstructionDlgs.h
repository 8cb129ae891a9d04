#pragma once
// The parameter dialogs of the special instructions that the canvas's element edit opens:
// MBUS, SEND/REV (free port) and PID (CALLM has its own, QMacroEditDlg). Least form: each shows
// one line per operand with its text and, on OK, takes every text the address library reads
// as that operand's new address (other texts leave their operand alone). Which of them marks
// the project modified itself follows the full dialogs: MBUS and PID do, the others leave it
// to their caller.

#include <QDialog>
#include <QString>
#include <QVector>

#include "common/GraphIOElemVar.h"

class GraphIOElemBase;
class QLineEdit;

// The shared form: a line per operand ("operand0", "operand1", ...), "OK" and "Cancel".
class SpecialInstructionDlg : public QDialog
{
    Q_OBJECT
public:
    SpecialInstructionDlg(const QString &title, const QVector<stGraphIOElemVar> &operands,
                          QWidget *parent);

    // The operands with the read texts applied.
    QVector<stGraphIOElemVar> editedOperands() const;

protected:
    // What OK does with the edited operands before the dialog is accepted.
    virtual void store(const QVector<stGraphIOElemVar> &operands) = 0;

private:
    void onOk();

    QVector<stGraphIOElemVar> m_operands;
    QVector<QLineEdit *> m_fields;
};

class QModbusOrderEditDlg : public SpecialInstructionDlg
{
    Q_OBJECT
public:
    QModbusOrderEditDlg(GraphIOElemBase *cell, QWidget *parent = nullptr);

protected:
    void store(const QVector<stGraphIOElemVar> &operands) override;

private:
    GraphIOElemBase *m_cell;
};

class QFREEDOMEditDlg : public SpecialInstructionDlg
{
    Q_OBJECT
public:
    QFREEDOMEditDlg(GraphIOElemBase *cell, QWidget *parent = nullptr);

protected:
    void store(const QVector<stGraphIOElemVar> &operands) override;

private:
    GraphIOElemBase *m_cell;
};

class QPidEditDlg : public SpecialInstructionDlg
{
    Q_OBJECT
public:
    QPidEditDlg(QVector<stGraphIOElemVar> &operands, QWidget *parent = nullptr);

protected:
    void store(const QVector<stGraphIOElemVar> &operands) override;

private:
    QVector<stGraphIOElemVar> &m_target;
};
