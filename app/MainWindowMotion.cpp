// The main window's motion commands: the plane-system settings.

#include "app/MainWindow.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

#include "common/PromptService.h"
#include "motion/ZelDlgOfPulsePlaneSYS.h"

// Null until the plane-system command has first made the dialog.
ZelDlgOfPulsePlaneSYS *MainWindow::planeSysDlg() const
{
    return keptPlaneSystemDialog();
}

void MainWindow::on_action_PulsePlane_triggered()
{
    ZelDlgOfPulsePlaneSYS *dialog = keptPlaneSystemDialog();
    // Only a newly made dialog is centred on the primary screen; a kept one opens where it was.
    if (!dialog) {
        dialog = planeSystemDialogFor(this);
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame = dialog->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            dialog->move(frame.topLeft());
        }
    }
    // Only an accepted dialog marks the project unsaved.
    if (runDialog(dialog) == QDialog::Accepted)
        setProjectSaved(false);
}
