#include "funcblocks/QPidMonitorDlg.h"

#include <QPushButton>
#include <QVBoxLayout>

QPidMonitorDlg::QPidMonitorDlg(const QVector<stGraphIOElemVar> &operands, QWidget *parent)
    : QDialog(parent), m_operands(operands)
{
    setObjectName(QStringLiteral("QPidMonitorDlg"));
    auto *close = new QPushButton(tr("关闭"), this);
    (new QVBoxLayout(this))->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    setWindowTitle(tr("PID指令监控"));
    resize(586, 442);
}
