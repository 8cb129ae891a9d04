/*
 * One monitor row. setVariable and setDisplayType keep the operand, the display type and the
 * selector in step. Each type change reruns the width rule, which rewrites var.nWidth and marks
 * the project modified.
 */
#include "online/moniterdata.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "ladder/OperandText.h"
#include "online/MonitorTables.h"
#include "online/MonitorValues.h"

moniterdata::moniterdata(QObject *parent) : QObject(parent), typeBox(new QComboBox)
{
    // Its column follows the longest type name of the language shown.
    typeBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(typeBox.data(), qOverload<int>(&QComboBox::currentIndexChanged), this,
            &moniterdata::comboxchangetd);
}

moniterdata::~moniterdata()
{
    delete typeBox.data();
}

void moniterdata::setVariable(stGraphIOElemVar &operand, int type, bool reset)
{
    // operand is a non-const reference, so the caller's record gets the width too.
    if (operand.eRegType == REG_CV && operand.nAddr >= 200)
        operand.nWidth = 4;
    // Compared before var is replaced. A row whose class stays keeps its entries and its choice.
    const bool sameClass = classifyOperand(var) == classifyOperand(operand);
    var = operand;
    if (!sameClass)
        fillTypeChoices();
    if (type != 0)
        setDisplayType(type);
    else if (reset)
        setDisplayType(0);
}

void moniterdata::setDisplayType(int type)
{
    displayType = type;
    if (typeBox) {
        // Blocked so that setting the index does not run comboxchangetd as well.
        const QSignalBlocker quiet(typeBox.data());
        typeBox->setCurrentIndex(type);
    }
    applyWidthRule();
}

void moniterdata::fillTypeChoices()
{
    if (typeBox) {
        const QSignalBlocker quiet(typeBox.data());
        typeBox->clear();
        typeBox->addItems(monitorTypeChoices(var));
        typeBox->setCurrentIndex(0);
    }
    // Called directly because the selector's signals were blocked while its entries changed.
    comboxchangetd(0); // type 0, with the width the rule gives it
}

void moniterdata::retranslateChoices()
{
    if (!typeBox)
        return;
    const QStringList choices = monitorTypeChoices(var);
    for (int i = 0; i < choices.size() && i < typeBox->count(); ++i)
        typeBox->setItemText(i, choices.at(i));
}

void moniterdata::comboxchangetd(int index)
{
    if (index < 0) // the selector was emptied
        return;
    displayType = index;
    applyWidthRule();
}

void moniterdata::applyWidthRule()
{
    var.nWidth = monitorValueWidth(var, displayType);
    markMonitorProjectModified();
}
