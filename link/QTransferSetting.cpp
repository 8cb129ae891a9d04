#include "link/QTransferSetting.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/DialogLook.h"
#include "link/LinkGlobals.h"

QTransferSetting::QTransferSetting(QWidget *parent, int mode)
    : QDialog(parent), m_mode(qint16(mode))
{
    setObjectName(QStringLiteral("QTransferSetting"));
    setWindowTitle(tr("通信设置"));
    setDialogBackground(this);

    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("gUpdateMode"));
    m_useCom = new QRadioButton(QStringLiteral("COM"), group);
    m_useCom->setObjectName(QStringLiteral("bUseCom"));
    m_useUsb = new QRadioButton(QStringLiteral("USB"), group);
    m_useUsb->setObjectName(QStringLiteral("bUseUsb"));
    auto *radios = new QHBoxLayout(group);
    radios->addWidget(m_useCom);
    radios->addWidget(m_useUsb);
    if (g_linkType == LINK_SERIAL)
        m_useCom->setChecked(true);
    else
        m_useUsb->setChecked(true);

    auto *ok = new QPushButton(tr("确定"), this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("取消"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

QTransferSetting::~QTransferSetting()
{
    if (m_useCom->isChecked())
        g_linkType = LINK_SERIAL;
    else if (m_useUsb->isChecked())
        g_linkType = LINK_USB;
}
