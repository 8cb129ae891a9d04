// The main window as the project the transfer parts read (its name, the comments of its
// program windows, its element initial values) and as the project an upload rebuilds.

#include "app/MainWindow.h"

#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/CodeImageBuilder.h"
#include "ladder/ZelPLCLadder.h"
#include "link/TransferProject.h"

#include <QTabWidget>

namespace {

// Adapts the main window to the TransferProject interface. Being a QObject child of the window, it
// is deleted with it, and it installs itself as the current project on construction.
class MainWindowTransferProject : public QObject, public TransferProject
{
public:
    explicit MainWindowTransferProject(MainWindow *window) : QObject(window), m_window(window)
    {
        install(this);
    }

    // A window that goes must not stay the installed project.
    ~MainWindowTransferProject() override
    {
        // Clears the installed project only while it is still this one, so a project installed
        // later stays in place.
        if (current() == this)
            install(nullptr);
    }

    QString projectName() const override { return m_window->projectName; }

    QVector<ProgramComments> programComments() const override
    {
        QVector<ProgramComments> comments;
        // Windows without a canvas or ladder are skipped, so the result can have fewer entries
        // than programWindows.
        for (const QLadderMain *window : std::as_const(m_window->programWindows)) {
            if (const ZelPLCLadder *program = programOf(window))
                comments.append(programCommentsOf(*program));
        }
        return comments;
    }

    ElemInitData elemInitData() const override { return m_window->elemInitData; }

    void rebuildFromUpload() override { m_window->rebuildFromUpload(); }

    void setProgramComments(int window, const ProgramComments &comments) override
    {
        // QVector::value gives null for an index outside the list, and programOf then returns
        // null, so a bad index changes nothing.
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
        // Null when the window or its canvas is missing; otherwise whatever the canvas's ladder()
        // returns.
        return window && window->canvas() ? window->canvas()->ladder() : nullptr;
    }

    MainWindow *m_window;
};

} // namespace

void MainWindow::initTransferProject()
{
    // No pointer is kept; the window, as QObject parent, owns and deletes the object.
    new MainWindowTransferProject(this);
}
