#include "online/QPassWordDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/DialogLook.h"
#include "app/PromptService.h"

QPassWordDlg::QPassWordDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("QPassWordDlg"));
    setWindowTitle(tr("密码输入"));
    setDialogBackground(this);
    auto *label = new QLabel(tr("请输入工程密码"), this);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("passWord"));
    m_edit->setEchoMode(QLineEdit::Password);
    auto *ok = new QPushButton(tr("确定"), this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("取消"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_edit);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
}

QString QPassWordDlg::password() const
{
    return m_edit->text();
}

void QPassWordDlg::on_OK_clicked()
{
    if (m_edit->text().isEmpty()) {
        showMessage(this, QMessageBox::Warning, PromptService::productTitle(), tr("密码不能为空！"));
        return;
    }
    accept();
}

void QPassWordDlg::on_Cancel_clicked()
{
    reject();
}
