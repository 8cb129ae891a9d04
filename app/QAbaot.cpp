/*
 * The About dialog is fixed in size, application-modal and has only a close button. Its title is
 * set again on each language change, and its label is filled once from aboutText().
 */
#include "app/LanguageFollower.h"
#include "app/QAbaot.h"

#include "app/DialogLook.h"
#include "common/PlcModels.h"
#include "ui_QAbaot.h"

QAbaot::QAbaot(QWidget *parent) : QDialog(parent), ui(new Ui_QAbaot)
{
    ui->setupUi(this);
    setDialogBackground(this);
    setWindowModality(Qt::ApplicationModal);
    setCloseButtonOnly(this);
    setFixedSize(size());
    followLanguage(this, [this] {
        ui->retranslateUi(this);
        setWindowTitle(tr("关于 TORVANE Developer"));
    });
    ui->label->setText(aboutText());
}

QAbaot::~QAbaot()
{
    delete ui;
}

QString QAbaot::aboutText()
{
    return QStringLiteral("  TORVANE Developer ") + versionText(g_fileVersion) + QLatin1Char('.')
           + QString::number(1036);
}

void QAbaot::on_OK_clicked()
{
    accept();
}
