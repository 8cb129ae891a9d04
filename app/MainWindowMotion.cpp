// The main window's motion commands: the plane-system settings.

#include "app/MainWindow.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

#include "app/PromptService.h"
#include "motion/ZelDlgOfPulsePlaneSYS.h"

void MainWindow::initMotionActions()
{
    // Made here until the window's form carries its actions and connects them by name.
    action_PulsePlane = new QAction(tr("脉冲平面"), this);
    action_PulsePlane->setObjectName(QStringLiteral("action_PulsePlane"));
    addAction(action_PulsePlane);
    connect(action_PulsePlane, &QAction::triggered, this,
            &MainWindow::on_action_PulsePlane_triggered);
}

ZelDlgOfPulsePlaneSYS *MainWindow::planeSysDlg() const
{
    return keptPlaneSystemDialog();
}

void MainWindow::on_action_PulsePlane_triggered()
{
    ZelDlgOfPulsePlaneSYS *dialog = keptPlaneSystemDialog();
    if (!dialog) {
        dialog = planeSystemDialogFor(this);
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame = dialog->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            dialog->move(frame.topLeft());
        }
    }
    if (runDialog(dialog) == QDialog::Accepted)
        setProjectSaved(false);
}
