/*
 * Finds the network whose number was typed in, sends its position through sendPos and makes its
 * first cell current on the canvas. The signal is connected once, to the program window that is
 * current when the dialog is built. The search reads the program that is current at click time.
 */
#include "app/QNetSerchDlg.h"

#include "app/DialogLook.h"
#include "app/MainWindow.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/ZelPLCLadder.h"
#include "ui_QNetSerchDlg.h"

QNetSerchDlg::QNetSerchDlg(QWidget *parent) : QDialog(parent), ui(new Ui_QNetSerchDlg)
{
    ui->setupUi(this);
    if (g_mainWindow && g_mainWindow->currentProgram)
        connect(this, &QNetSerchDlg::sendPos, g_mainWindow->currentProgram.get(), &QLadderMain::receivePos);
    setFixedSize(size());
    setDialogBackground(this);
}

QNetSerchDlg::~QNetSerchDlg()
{
    delete ui;
}

void QNetSerchDlg::on_pushButton_clicked()
{
    bool ok = false;
    // The text is parsed in base 10, so a blank, negative or non-numeric entry leaves ok false and
    // the click does nothing.
    const uint number = ui->lineEdit->text().toUInt(&ok, 10);
    QLadderMain *window = g_mainWindow ? g_mainWindow->currentProgram : nullptr;
    QPaintrArea *canvas = window ? window->canvas() : nullptr;
    ZelPLCLadder *program = canvas ? canvas->ladder() : nullptr;
    if (!ok || !program)
        return;
    // Networks with a negative index never match. The first match ends the search, and no match
    // leaves the view as it was.
    for (LadNetworkNode *network : program->networks()) {
        if (!network || network->index < 0 || uint(network->index) != number)
            continue;
        emit sendPos(QPoint(network->x, network->y));
        // The position is sent even when the network has no row or cell to select.
        if (network->firstRow && network->firstRow->firstCell) {
            canvas->setCurrentElement(network->firstRow->firstCell);
            canvas->update();
        }
        return;
    }
}

void QNetSerchDlg::on_pushButton_2_clicked()
{
    reject();
}
