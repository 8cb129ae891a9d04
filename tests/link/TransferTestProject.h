#pragma once
// Shared by the transfer-part suites: an open project as the transfer parts see it, kept in
// memory (program windows by their comments, element initial values, name), installed while it
// lives; and the reset of every program-wide record the parts read and write.

#include "common/CodeImageStream.h"
#include "common/PlcModels.h"
#include "link/EquipmentModel.h"
#include "link/LinkGlobals.h"
#include "link/TransferProject.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "motion/ImportedGraphics.h"
#include "motion/PlaneSystemTable.h"
#include "settings/ModbusTableList.h"
#include "settings/PlcSettings.h"
#include "tools/ElemCommentTable.h"

class TestProject : public TransferProject
{
public:
    TestProject() { install(this); }
    ~TestProject() override { install(nullptr); }

    QString projectName() const override { return name; }
    QVector<ProgramComments> programComments() const override { return programs; }
    ElemInitData elemInitData() const override { return elemInit; }

    // One window per program of g_codeImage, one network per network-start marker, no comments.
    void rebuildFromUpload() override
    {
        ++rebuilds;
        programs.clear();
        programs.append(programFrom(g_codeImage.vecMainCode));
        for (const stSubprogramCode &sub : g_codeImage.vecSubCode)
            programs.append(programFrom(sub.vecCode));
    }
    void setProgramComments(int window, const ProgramComments &c) override
    {
        ProgramComments &p = programs[window];
        p.comment = c.comment;
        for (int j = 0; j < c.networkComments.size(); ++j)
            p.networkComments[j] = c.networkComments[j];
    }
    void setElemInitData(const ElemInitData &data) override { elemInit = data; }
    void rebuildCommentTables() override { ++commentTableRebuilds; }
    void addModbusTableItems() override { ++modbusItemAdds; }
    QWidget *tableParentWidget() const override { return nullptr; }

    static ProgramComments programFrom(const QVector<stCodeInstr> &code)
    {
        ProgramComments p;
        for (const stCodeInstr &i : code)
            if (i.nCode == 144)
                p.networkComments.append(QString());
        return p;
    }

    QString name;
    QVector<ProgramComments> programs;
    ElemInitData elemInit;
    int rebuilds = 0;
    int commentTableRebuilds = 0;
    int modbusItemAdds = 0;
};

// Every record the transfer parts touch, back to the state of a fresh program.
inline void resetTransferRecords()
{
    g_codeImage = stCodeImage();
    g_plcSettings = PlcSettings();
    g_elemCommentTable.clear();
    modbusTables.clear();
    g_functionBlocks.clear();
    clearPulseTables();
    clearPlaneSystems();
    releaseImportedGraphics();
    g_plcModelCode = PLC_MODEL_DEFAULT;
    g_readProjectVersion = g_fileVersion;
    resetLinkGlobals();
    EquipmentModel::resetToStart();
}
