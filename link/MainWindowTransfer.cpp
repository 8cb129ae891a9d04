// The main window as the project the transfer parts read (its name, the comments of its
// program windows, its element initial values) and as the project an upload rebuilds.
//
// The rebuild of the programs from an uploaded image is the least form: one program window per
// program of the image (main program first, then the subprograms in image order), each with
// its number, name, password and the drawing of its instruction list; the project tree,
// captions and tabs come with the project documents.

#include "app/MainWindow.h"

#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/CodeImageBuilder.h"
#include "ladder/ZelPLCLadder.h"
#include "link/TransferProject.h"

#include <QTabWidget>

namespace {

class MainWindowTransferProject : public QObject, public TransferProject
{
public:
    explicit MainWindowTransferProject(MainWindow *window) : QObject(window), m_window(window)
    {
        install(this);
    }

    QString projectName() const override { return m_window->projectName; }

    QVector<ProgramComments> programComments() const override
    {
        QVector<ProgramComments> comments;
        for (const QLadderMain *window : std::as_const(m_window->programWindows)) {
            if (const ZelPLCLadder *program = programOf(window))
                comments.append(programCommentsOf(*program));
        }
        return comments;
    }

    ElemInitData elemInitData() const override { return m_window->elemInitData; }

    void rebuildFromUpload() override
    {
        stUploadedProgram main;
        decodeMainProgram(&main);
        QVector<stUploadedProgram> subs;
        decodeSubPrograms(&subs);

        m_window->currentProgram = nullptr;
        const QVector<QLadderMain *> old = m_window->programWindows;
        m_window->programWindows.clear();
        qDeleteAll(old); // their programs leave the registry, so the numbers are free again

        m_window->programWindows.append(programWindow(main));
        for (const stUploadedProgram &sub : std::as_const(subs))
            m_window->programWindows.append(programWindow(sub));
        m_window->currentProgram = m_window->programWindows.first();
    }

    void setProgramComments(int window, const ProgramComments &comments) override
    {
        QLadderMain *w = m_window->programWindows.value(window);
        if (ZelPLCLadder *program = programOf(w)) {
            applyProgramComments(*program, comments);
            w->canvas()->updateCanvasHeight();
        }
    }

    void setElemInitData(const ElemInitData &data) override { m_window->elemInitData = data; }
    void rebuildCommentTables() override { m_window->rebuildCommentTables(); }
    void addModbusTableItems() override { m_window->addModbusTableItems(); }
    QWidget *tableParentWidget() const override { return m_window; }

private:
    static ZelPLCLadder *programOf(const QLadderMain *window)
    {
        return window && window->canvas() ? window->canvas()->ladder() : nullptr;
    }

    QLadderMain *programWindow(const stUploadedProgram &p)
    {
        auto *window = new QLadderMain(PLCPRG_TYPE_E(p.kind), m_window, p.number);
        ZelPLCLadder *program = window->canvas()->ladder();
        if (!p.name.isEmpty())
            program->setProgramName(p.name, true);
        program->info.passwordSet = p.passwordSet ? 1 : 0;
        program->info.password = p.password;
        program->instructionList = p.instructions;
        program->rebuildFromInstructionList();
        window->canvas()->updateCanvasHeight();
        if (m_window->programTab)
            m_window->programTab->addTab(window, p.name);
        return window;
    }

    MainWindow *m_window;
};

} // namespace

void MainWindow::initTransferProject()
{
    new MainWindowTransferProject(this);
}
