/*
 * Edits or creates the motion table named by an instruction's last operand.
 */
#include "editor/MotionTableEdit.h"

#include "motion/PulseTableReader.h"

#include <memory>

bool editMotionTable(qint16 typeCode, QVector<stGraphIOElemVar>& operands, QWidget* canvas)
{
    if (operands.isEmpty())
        return false;
    if (ZelPulseTableData* table = pulseTableIdMap.value(operands.constLast().nAddr))
        return table->edit(operands);
    // The unique_ptr deletes the new table if it cannot be made or the user rejects the edit. Only
    // an accepted table is released and placed in pulseTableIdMap under its own id.
    std::unique_ptr<ZelPulseTableData> table(createPulseTable(typeCode));
    if (!table)
        return false;
    table->setParentWidget(canvas);
    if (!table->edit(operands))
        return false;
    ZelPulseTableData* accepted = table.release();
    pulseTableIdMap.insert(accepted->id, accepted);
    return true;
}
