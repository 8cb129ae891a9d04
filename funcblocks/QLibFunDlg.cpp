#include "funcblocks/QLibFunDlg.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

QLibFunDlg::QLibFunDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("QLibFunDlg"));
    setWindowTitle(tr("库函数"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buttons);
}
