/*
 * Asks for the folder an export writes into. The field starts with the main window's remembered
 * folder, and browsing fills it. OK stores the field's text back in the main window, emits ok()
 * with that text and accepts.
 */
#include "tools/QExportDlg.h"

#include <QDir>

#include "app/DialogLook.h"
#include "app/LanguageFollower.h"
#include "app/MainWindow.h"
#include "common/PromptService.h"
#include "ui_QExportDlg.h"

QExportDlg::QExportDlg(QWidget *parent) : QDialog(parent), ui(new Ui_QExportDlg)
{
    ui->setupUi(this);
    setFixedSize(size());
    setDialogBackground(this);
    onLanguageChange(this, [this] { ui->retranslateUi(this); });
    if (g_mainWindow)
        ui->lineEdit->setText(g_mainWindow->lastExportFolder);
}

QExportDlg::~QExportDlg()
{
    delete ui;
}

void QExportDlg::on_pushButton_clicked()
{
    const QString chosen = PromptService::current()->existingDirectory(
        this, QString(), QStringLiteral("/home"));
    // An empty result means the chooser was cancelled, so the field keeps its text.
    if (!chosen.isEmpty())
        ui->lineEdit->setText(exportFolderText(chosen));
}

void QExportDlg::on_pushButton_2_clicked()
{
    path = ui->lineEdit->text();
    if (g_mainWindow)
        g_mainWindow->lastExportFolder = path;
    emit ok(path);
    accept();
}

void QExportDlg::on_pushButton_3_clicked()
{
    reject();
}

QString exportFolderText(const QString &chosen)
{
    // Example on Linux: "/home/u/exp" becomes "/home/u/exp/"; a text that already ends in the
    // separator is returned unchanged.
    QString text = QDir::toNativeSeparators(chosen);
    if (!text.endsWith(QDir::separator()))
        text += QDir::separator();
    return text;
}
