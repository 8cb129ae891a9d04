/*
 * Pairs five check boxes with five parts of the main window and applies them on OK. The pairs are
 * rebuilt from the main window on each use; with no main window or form the list is empty, and
 * nothing is read or changed. The constructor copies each part's state into its box, OK writes the
 * boxes back, and the reset button only ticks the boxes.
 */
#include "app/QToolDialog.h"

#include <QDockWidget>
#include <QStatusBar>
#include <QToolBar>

#include "app/DialogLook.h"
#include "app/MainWindow.h"
#include "app/MainWindowForm.h"
#include "ui_QToolDialog.h"

namespace {

// The controlled widgets in the order "确定" applies them, with their boxes.
struct Controlled
{
    QWidget *widget;
    QCheckBox *box;
};

// The box order differs from the part order: checkBox_3 drives toolBar, checkBox_4 drives
// toolBar_3 and checkBox_2 drives toolBar_4.
QVector<Controlled> controlled(Ui_QToolDialog *ui)
{
    MainWindow *w = g_mainWindow;
    if (!w || !w->ui)
        return {};
    return {{w->projectDock, ui->checkBox},
            {w->ui->toolBar, ui->checkBox_3},
            {w->ui->toolBar_3, ui->checkBox_4},
            {w->ui->toolBar_4, ui->checkBox_2},
            {w->ui->statusBar, ui->checkBox_5}};
}

} // namespace

QToolDialog::QToolDialog(QWidget *parent) : QDialog(parent), ui(new Ui_QToolDialog)
{
    ui->setupUi(this);
    setCloseButtonOnly(this);
    setFixedSize(size());
    setDialogBackground(this);
    for (const Controlled &c : controlled(ui)) {
        // isHidden rather than isVisible, so a part that was not hidden explicitly counts as shown
        // even before its window is on screen.
        if (c.widget)
            c.box->setChecked(!c.widget->isHidden());
    }
}

QToolDialog::~QToolDialog()
{
    delete ui;
}

void QToolDialog::on_ok_btn_clicked()
{
    for (const Controlled &c : controlled(ui)) {
        // A null part is skipped, and its box has no effect.
        if (c.widget)
            c.widget->setVisible(c.box->isChecked());
    }
    accept();
}

void QToolDialog::on_cancel_btn_clicked()
{
    reject();
}

void QToolDialog::on_init_btn_clicked()
{
    // Ticks the boxes only; the parts change when OK is pressed.
    for (QCheckBox *box : {ui->checkBox, ui->checkBox_2, ui->checkBox_3, ui->checkBox_4,
                           ui->checkBox_5})
        box->setChecked(true);
}
