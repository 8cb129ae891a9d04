/*
 * Fills a freshly created project through the main window and the global tables, giving nearly
 * every saved section some content. The first program gets a MOV rung followed by the motion
 * rungs, and the second gets the sample program and a password. After that the function fills
 * comments, the variable, Modbus, function-block and monitor tables, the auto-save option, the
 * initial values and the operand comments. createProject must run first, because everything
 * afterwards writes into the programs it makes.
 */
#include "support/RichProject.h"

#include <QTreeWidgetItem>

#include "app/MainWindow.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"
#include "online/MonitorTables.h"
#include "project/ProjectGlobals.h"
#include "settings/ModbusTableList.h"
#include "support/EditorFixture.h"
#include "support/MotionFixture.h"

namespace ladder_test {

bool makeRichProject(MainWindow *w, const QString &name, QString *error)
{
    w->createProject(name);
    // The motion tables are made before any rungs, since the rungs are built from the instruction
    // map they return, using every key in it.
    const QMap<int, QString> instructions = makeMotionTables();
    makeImportedGraphics();
    QStringList rungs = motionNetworks(instructions, instructions.keys());
    rungs.prepend(QStringLiteral("LD:X000 - - - - - - - - MOV:D8175,D100"));
    // The prepended MOV rung becomes network 0, which is the network that receives the network
    // comment below.
    if (!setProgramText(w->programLadders.at(0), rungs.join(QStringLiteral("\n\n")), error))
        return false;
    // This relies on createProject having made at least two program ladders.
    ZelPLCLadder *sub = w->programLadders.at(1);
    if (!setProgramText(sub, EditorFixture::sampleProgram(), error))
        return false;
    sub->info.passwordSet = 1;
    sub->info.password = QStringLiteral("ab12");
    w->programLadders.at(0)->setComment(QStringLiteral("主程序注释"));
    w->programLadders.at(0)->setNetworkComment(QStringLiteral("网络一"),
                                                w->programLadders.at(0)->networks().at(0));
    VarTableEntry variable;
    variable.name = QStringLiteral("Speed");
    variable.address = QStringLiteral("D100");
    variable.comment = QStringLiteral("line speed");
    // Each global table is assigned rather than appended to, so calling this again does not pile
    // up earlier entries.
    g_varTable = {variable};
    ModbusTable table;
    table.name = QStringLiteral("表1");
    table.comment = QStringLiteral("c");
    ModbusCommand command;
    command.masterElement = QStringLiteral("D200");
    table.commands = {command, command};
    modbusTables = {table};
    g_functionBlocks = {FunctionBlockRecord{0, 0, QStringLiteral("fb1"), QStringLiteral("void fb1(){}"),
                                            {MacroVariable{1, QStringLiteral("w"), QStringLiteral("D10")}}}};
    w->macroItems.append(new QTreeWidgetItem(w->macroRootItem, {QStringLiteral("fb1")}));
    w->macroCounter = 1;
    MonitorTable monitor;
    monitor.name = QStringLiteral("监视");
    MonitorVariable row;
    row.var = reg(REG_D, 100);
    monitor.rows = {row, row};
    g_monitorTables = {monitor};
    g_autoSaveEnabled = true;
    g_autoSaveMinutes = 7;
    w->elemInitData.startAddress = 2;
    w->elemInitData.wordCount = 3;
    w->elemInitData.values = QByteArray::fromHex("00000000112233445566");
    w->rebuildCommentTables();
    // Comments pair with registers by position: D8175 gets the first text and D100 the second.
    w->storeOperandComments({QStringLiteral("扫描"), QStringLiteral("速度")},
                            {reg(REG_D, 8175), reg(REG_D, 100)});
    w->setProjectSaved(false);
    return true;
}

} // namespace ladder_test
