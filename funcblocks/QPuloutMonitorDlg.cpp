#include "funcblocks/QPuloutMonitorDlg.h"

#include <QPushButton>
#include <QVBoxLayout>

QPuloutMonitorDlg::QPuloutMonitorDlg(int instructionCode,
                                     const QVector<stGraphIOElemVar> &operands, QWidget *parent)
    : QDialog(parent), m_code(instructionCode), m_operands(operands)
{
    setObjectName(QStringLiteral("QPuloutMonitorDlg"));
    auto *close = new QPushButton(tr("关闭"), this);
    (new QVBoxLayout(this))->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    setWindowTitle(tr("脉冲输出"));
    resize(293, 168);
}
