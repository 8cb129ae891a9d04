// Every download part of a project that fills CPU 3's limits (a program group just under
// 219136 bytes, comments just under 81920), built as a download list takes them and measured
// as the compile report does. Target: the whole list and the measurement in under 30 ms.
#include "common/AddrCheckBinder.h"
#include "common/DataRoot.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "link/CreateDownloadFile.h"
#include "link/DownloadList.h"
#include "link/EquipmentModel.h"
#include "ladder/CodeImage.h"
#include "link/TransferProject.h"
#include "motion/ImportedGraphics.h"
#include "motion/PulseTableReader.h"
#include "settings/ModbusTableList.h"
#include "settings/PlcSettings.h"
#include "tools/ElemCommentTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A project whose comments and initial data come from its two public fields; each write-back and
// rebuild hook does nothing and there is no parent widget, so building the download list reads
// from it but leaves it as filled.
class LargeProject : public TransferProject
{
public:
    QString projectName() const override { return QStringLiteral("large"); }
    QVector<ProgramComments> programComments() const override { return programs; }
    ElemInitData elemInitData() const override { return init; }
    void rebuildFromUpload() override {}
    void setProgramComments(int, const ProgramComments &) override {}
    void setElemInitData(const ElemInitData &) override {}
    void rebuildCommentTables() override {}
    void addModbusTableItems() override {}
    QWidget *tableParentWidget() const override { return nullptr; }

    QVector<ProgramComments> programs;
    ElemInitData init;
};

stCodeInstr instruction(int i)
{
    stCodeInstr c;
    c.nCode = quint16(1 + i % 140);
    // Two operands per instruction, each of three fields, whose addresses step by 2 and by 4 and
    // wrap after 8000 instructions.
    c.vecOperands = {{0x49, 0x20001900u + 2u * quint32(i % 8000), 0}, {0x25, 0x22012000u + 4u * quint32(i % 8000), 0}};
    c.nOperandCount = 2;
    return c;
}

// Main program and 31 subroutines of 21-byte instructions: about `bytes` of code image.
void fillCodeImage(int bytes)
{
    // 185000 / 21 = 8809, and 8809 / 32 = 275 instructions in each of the 32 programs, 8800 in
    // all.
    const int perProgram = bytes / 21 / 32;
    // The global image is reset first, so a second call does not add to the first one's code.
    g_codeImage = stCodeImage();
    g_codeImage.nMagic = kCodeImageMagic;
    g_codeImage.nVersion = 20;
    for (int i = 0; i < perProgram; ++i)
        g_codeImage.vecMainCode.append(instruction(i));
    g_codeImage.nMainCount = quint32(perProgram);
    // Subroutines get numbers 10 to 40, and instruction(p * perProgram + i) keeps each one's
    // sequence going on from the previous program's.
    for (int p = 1; p < 32; ++p) {
        stSubprogramEntry e;
        e.nNumber = quint32(9 + p);
        g_codeImage.vecSubTable.append(e);
        stSubprogramCode code;
        for (int i = 0; i < perProgram; ++i)
            code.vecCode.append(instruction(p * perProgram + i));
        code.nCount = quint32(perProgram);
        g_codeImage.vecSubCode.append(code);
    }
    // The counts are set to match the vectors they describe: 31 subroutine entries and codes.
    g_codeImage.nSubCount = 31;
}

void fillProject(LargeProject &project, const QString &root)
{
    // CPU 3 is selected before any part is filled, as the limits this project is sized against are
    // its own.
    EquipmentModel::selectByCpuId(3);
    fillCodeImage(185000);
    // 64 tables of 24 commands: about 16 kB.
    for (int t = 0; t < 64; ++t) {
        ModbusTable table;
        table.name = QStringLiteral("表格%1").arg(t);
        table.comment = QStringLiteral("从站%1").arg(t);
        for (int c = 0; c < 24; ++c) {
            ModbusCommand cmd;
            cmd.masterElement = QStringLiteral("D%1").arg(t * 24 + c);
            table.commands.append(cmd);
        }
        modbusTables.append(table);
    }
    for (int i = 0; i < 40; ++i) {
        // Odd i make TBL tables and even i CAM tables, 20 of each, each registered by its id.
        ZelPulseTableData *t = createPulseTable(i % 2 ? PULSE_TABLE_TBL : PULSE_TABLE_CAM);
        pulseTableIdMap.insert(t->id, t);
    }
    auto *g = new CADGraphPlaneSYS;
    g->reader.graphicNameFromPath(QStringLiteral("part.dxf"));
    for (int i = 0; i < 60; ++i)
        g->reader.addLine({double(i), 0, double(i + 1), double(i % 7)});
    importedGraphics.append(g);
    // Comments: 32 programs of 66 commented networks, and comments on 900 D registers.
    for (int p = 0; p < 32; ++p) {
        ProgramComments c;
        c.comment = QStringLiteral("程序%1的说明").arg(p);
        for (int n = 0; n < 66; ++n)
            c.networkComments.append(QStringLiteral("网络%1：启动条件与输出").arg(n));
        project.programs.append(c);
    }
    ElemCommentGroup d;
    d.kind = REG_D;
    for (int a = 0; a < 900; ++a) {
        ElemCommentEntry e;
        e.address = quint16(a);
        e.comment = QStringLiteral("温度设定值%1").arg(a);
        d.rows.append(e);
    }
    // The global comment table is replaced by this single group of D comments.
    g_elemCommentTable = {d};
    project.init.startAddress = 0;
    project.init.wordCount = 8000;
    // 16000 bytes for 8000 words, two bytes per word.
    project.init.values = QByteArray(16000, '\x11');
    g_plcSettings.resetToDefaults();
    g_functionBlocks.append(FunctionBlockRecord());
    // The file's name matches projectName(); if it cannot be opened, no file is written and
    // nothing is reported.
    QDir().mkpath(root + QStringLiteral("/macro/bin"));
    QFile image(root + QStringLiteral("/macro/bin/large.bin"));
    if (image.open(QIODevice::WriteOnly))
        image.write(QByteArray(8172, 'm'));
}

void BM_AllPartsAtCpu3Limits(benchmark::State &state)
{
    for (auto _ : state) {
        DownloadList list;
        // Every one of the four flags is set, so the list takes every part.
        const DownloadListResult r = buildDownloadList({true, true, true, true}, list, nullptr);
        quint32 program = 0, comment = 0, modbus = 0;
        CreateDownloadFile::measurePartSizes(program, comment, modbus);
        benchmark::DoNotOptimize(list.blocks.data());
        // A failing result or a list without 8 codes stops the run with the result's message and
        // notice, and break ends the loop after that first failure.
        if (!r.ok() || list.codes.size() != 8) {
            state.SkipWithError(qPrintable(r.message + r.notice));
            break;
        }
        qint64 group = 0;
        // The program group is the sum of the first five blocks of the list.
        for (int i = 0; i < 5; ++i)
            group += list.blocks[i].size();
        state.counters["programGroup"] = double(group);
        state.counters["commentPart"] = double(comment);
    }
}
BENCHMARK(BM_AllPartsAtCpu3Limits)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Fails with exit code 1, before any benchmark runs, when the library cannot be bound.
    if (!bindAddrcheckLibrary()) {
        fprintf(stderr, "libaddrcheck.so not found beside the benchmark\n");
        return 1;
    }
    // The temporary directory becomes the data root before fillProject writes the macro image
    // under it, and it lives until main returns.
    QTemporaryDir root;
    setDataRoot(root.path());
    LargeProject project;
    TransferProject::install(&project);
    fillProject(project, root.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The project is uninstalled before it goes out of scope, so the installed pointer never
    // outlives it.
    TransferProject::install(nullptr);
    return 0;
}
