#include "link/TransferProject.h"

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
