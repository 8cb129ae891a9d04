#pragma once
// The manifest of fuzz_project_stream's seeds (project_stream_seeds.txt beside the seed folder):
// per seed one line "<file> <key>=<value> ...", what the main window holds once the IDE's open
// has read the file; "<file> refused" for a damaged stream kept as a finding's input, which the
// open must refuse. A key a line does not give is not checked. The keys:
//   programs   the programs' captions, "|" between them     networks   per program, "," between
//   comments   program and network comments not empty       protected  programs with a password
//   variables, operandComments, modbus, blocks, monitor, motion, graphics: the rows of the
//   variable table and of the operand comments, and the Modbus, function-block, monitor and
//   motion tables and the imported graphics
//   autosave   its minutes, 0 when off                      version    the stream's version
// make_project_seeds writes the lines of the projects it makes from what it put in them;
// tst_projectseeds opens each seed through the main window and compares.

#include <QMap>
#include <QStringList>
#include <QTreeWidgetItem>

#include "app/MainWindow.h"
#include "common/PlcModels.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/ZelPLCLadder.h"
#include "link/TransferProject.h"
#include "motion/ImportedGraphics.h"
#include "motion/PulseTableData.h"
#include "online/MonitorTables.h"
#include "project/ProjectGlobals.h"
#include "settings/ModbusTableList.h"
#include "tools/ElemCommentTable.h"

namespace ladder_test {

using SeedDescription = QMap<QString, QString>;

// The description of the project open in the main window; version: the version of its stream.
inline SeedDescription describeProject(const MainWindow &w, qint32 version)
{
    QStringList captions, networks;
    int comments = 0, protectedPrograms = 0;
    for (int i = 0; i < w.programLadders.size(); ++i) {
        const ZelPLCLadder *program = w.programLadders.at(i);
        const QTreeWidgetItem *item = w.programItems.value(i);
        captions.append(item ? item->text(0) : QString());
        networks.append(QString::number(program->networkCount));
        const ProgramComments c = programCommentsOf(*program);
        comments += c.comment.isEmpty() ? 0 : 1;
        for (const QString &text : c.networkComments)
            comments += text.isEmpty() ? 0 : 1;
        protectedPrograms += program->info.passwordSet ? 1 : 0;
    }
    qsizetype operandComments = 0;
    for (const ElemCommentGroup &group : std::as_const(g_elemCommentTable))
        operandComments += group.rows.size();
    const auto number = [](qsizetype n) { return QString::number(n); };
    return {{QStringLiteral("programs"), captions.join(QLatin1Char('|'))},
            {QStringLiteral("networks"), networks.join(QLatin1Char(','))},
            {QStringLiteral("comments"), number(comments)},
            {QStringLiteral("protected"), number(protectedPrograms)},
            {QStringLiteral("variables"), number(g_varTable.size())},
            {QStringLiteral("operandComments"), number(operandComments)},
            {QStringLiteral("modbus"), number(modbusTables.size())},
            {QStringLiteral("blocks"), number(g_functionBlocks.size())},
            {QStringLiteral("monitor"), number(g_monitorTables.size())},
            {QStringLiteral("motion"), number(pulseTableIdMap.size())},
            {QStringLiteral("graphics"), number(importedGraphics.size())},
            {QStringLiteral("autosave"), number(g_autoSaveEnabled ? g_autoSaveMinutes : 0)},
            {QStringLiteral("version"), number(version)}};
}

inline QString manifestLine(const QString &file, const SeedDescription &d)
{
    QStringList fields{file};
    for (auto it = d.cbegin(); it != d.cend(); ++it)
        fields.append(it.key() + QLatin1Char('=') + it.value());
    return fields.join(QLatin1Char(' '));
}

} // namespace ladder_test
