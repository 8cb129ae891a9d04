/*
 * Holds the one project the transfer code works on. install stores a non-owned pointer in a
 * function-local static, and current returns it or a shared do-nothing project. A project's
 * destructor clears the pointer if that project is the one installed, so current never hands out a
 * destroyed object. Two helpers copy comments between a ladder program and the ProgramComments
 * form.
 */
#include "link/TransferProject.h"

#include "ladder/LadNetworkNode.h"
#include "ladder/ZelPLCLadder.h"

namespace {

class NoProject : public TransferProject
{
public:
    QString projectName() const override { return QString(); }
    QVector<ProgramComments> programComments() const override { return {}; }
    ElemInitData elemInitData() const override { return ElemInitData(); }
    void rebuildFromUpload() override {}
    void setProgramComments(int, const ProgramComments &) override {}
    void setElemInitData(const ElemInitData &) override {}
    void rebuildCommentTables() override {}
    void addModbusTableItems() override {}
    QWidget *tableParentWidget() const override { return nullptr; }
};

TransferProject *&installed()
{
    static TransferProject *project = nullptr;
    return project;
}

} // namespace

TransferProject::~TransferProject()
{
    if (installed() == this)
        installed() = nullptr;
}

TransferProject *TransferProject::current()
{
    static NoProject none;
    return installed() ? installed() : &none;
}

void TransferProject::install(TransferProject *project) { installed() = project; }

ProgramComments programCommentsOf(const ZelPLCLadder &program)
{
    ProgramComments c;
    c.comment = program.comment;
    for (const LadNetworkNode *network : program.networks())
        c.networkComments.append(network->comment);
    return c;
}

void applyProgramComments(ZelPLCLadder &program, const ProgramComments &comments)
{
    program.setComment(comments.comment);
    const QList<LadNetworkNode *> networks = program.networks();
    // Only the networks both sides have are touched: with 5 networks and 3 comments, networks 0 to
    // 2 change and networks 3 and 4 keep theirs.
    const int n = qMin(int(networks.size()), int(comments.networkComments.size()));
    for (int i = 0; i < n; ++i)
        program.setNetworkComment(comments.networkComments[i], networks[i]);
}
