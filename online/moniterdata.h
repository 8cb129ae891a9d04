#pragma once
// One row of the monitor table on show: its operand, its display type and the selector with
// which the user picks that type. The row is a plain object; only its selector is ever shown.

#include <QObject>
#include <QPointer>

#include "common/GraphIOElemVar.h"

class QComboBox;

class moniterdata : public QObject
{
    Q_OBJECT
public:
    // Creates the empty selector (no parent) and connects it to comboxchangetd.
    explicit moniterdata(QObject *parent = nullptr);
    // Deletes the selector unless whoever held it (the monitor window's table) already did.
    ~moniterdata() override;

    // Puts an operand into the row. A CV200-or-above operand gets width 4 (in the caller's
    // record too). A change of operand class refills the selector; then a type other than 0
    // is set, or 0 when `reset`. With the class unchanged, type 0 and no reset only the
    // operand (with its value bytes) is replaced.
    void setVariable(stGraphIOElemVar &operand, int type, bool reset);
    // Sets the display type and the selector's entry, then the width rule.
    void setDisplayType(int type);
    // Refills the selector for the operand's class and selects its first entry (type 0).
    void fillTypeChoices();
    // The selector's entries in the language now installed; the choice stays.
    void retranslateChoices();

    stGraphIOElemVar var;       // a new row holds the default operand
    qint32 displayType = 0;
    QPointer<QComboBox> typeBox;  // owned by the row; the table cell only shows it

public slots:
    // The user picked entry `index`: it becomes the display type and the width rule runs.
    void comboxchangetd(int index);

private:
    // The row's value width for its display type; every assignment marks the project modified.
    void applyWidthRule();
};
