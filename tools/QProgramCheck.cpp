#include "tools/QProgramCheck.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

QProgramCheck::QProgramCheck(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("QProgramCheck"));
    setWindowTitle(tr("程序检查"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buttons);
}
