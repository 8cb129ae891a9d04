/*
 * Answers the ladder model's workspace queries from the global g_mainWindow: the instruction
 * names, the canvas and caption of each open program window, and the current program's canvas.
 * Each answer reads g_mainWindow again, so it is empty or null while that pointer is null.
 */
#include "app/MainWindowWorkspace.h"

#include "app/MainWindow.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/LadderWorkspace.h"

namespace {

class MainWindowWorkspace : public LadderWorkspace
{
public:
    const OrderMap *instructionNames() const override
    {
        return g_mainWindow ? &g_mainWindow->orderMap : nullptr;
    }

    QVector<OpenProgram> openPrograms() const override
    {
        QVector<OpenProgram> programs;
        if (!g_mainWindow)
            return programs;
        // Windows that are null or have no canvas are skipped, so the list can be shorter than
        // programWindows.
        for (const QLadderMain *window : std::as_const(g_mainWindow->programWindows)) {
            if (window && window->canvas())
                programs.append(OpenProgram{window->canvas(), window->caption()});
        }
        return programs;
    }

    LadderCanvas *currentCanvas() const override
    {
        const QLadderMain *window = g_mainWindow ? g_mainWindow->currentProgram : nullptr;
        return window ? window->canvas() : nullptr;
    }
};

} // namespace

LadderWorkspace *mainWindowWorkspace()
{
    static MainWindowWorkspace workspace;
    return &workspace;
}
