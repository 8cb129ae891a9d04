/*
 * Builds the password prompt from its form and keeps its texts in the current language. The prompt
 * accepts only when the password line holds text, and the caller reads that text through
 * password() afterwards.
 */
#include "online/QPassWordDlg.h"

#include "app/DialogLook.h"
#include "app/LanguageFollower.h"
#include "common/PromptService.h"
#include "ui_QPassWordDlg.h"

QPassWordDlg::QPassWordDlg(QWidget *parent) : QDialog(parent), ui(new Ui::QPassWordDlg)
{
    ui->setupUi(this);
    followLanguage(this, [this] {
        ui->retranslateUi(this);
        setWindowTitle(tr("密码输入"));
    });
    setFixedSize(size());
    setDialogBackground(this);
}

QPassWordDlg::~QPassWordDlg()
{
    delete ui;
}

QString QPassWordDlg::password() const
{
    return ui->sPassword->text();
}

void QPassWordDlg::on_CANCEL_clicked()
{
    reject();
}

void QPassWordDlg::on_OK_clicked()
{
    // An empty line warns and leaves the dialog open, so OK never accepts an empty password.
    if (ui->sPassword->text().isEmpty()) {
        showMessage(this, QMessageBox::Warning, PromptService::productTitle(), tr("密码不能为空！"));
        return;
    }
    accept();
}
