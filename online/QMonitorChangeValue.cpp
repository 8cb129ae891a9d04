#include "online/QMonitorChangeValue.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QString kindName(ePLCRegType kind)
{
    switch (kind) {
    case REG_M: return QStringLiteral("M");
    case REG_S: return QStringLiteral("S");
    case REG_D: return QStringLiteral("D");
    case REG_T: return QStringLiteral("T");
    case REG_C: return QStringLiteral("C");
    case REG_AI: return QStringLiteral("AI");
    case REG_AO: return QStringLiteral("AO");
    case REG_TV: return QStringLiteral("TV");
    case REG_CV: return QStringLiteral("CV");
    case REG_V: return QStringLiteral("V");
    case REG_Z: return QStringLiteral("Z");
    default: return QString();
    }
}

} // namespace

QMonitorChangeValue::QMonitorChangeValue(const QVector<stGraphIOElemVar> &operands,
                                         QWidget *parent)
    : QDialog(parent), m_operands(operands)
{
    setObjectName(QStringLiteral("QMonitorChangeValue"));
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(new QLabel(tr("选择变量："), this));
    m_choice = new QComboBox(this);
    m_choice->setObjectName(QStringLiteral("nValCheck"));
    layout->addWidget(m_choice);
    auto *close = new QPushButton(tr("关闭"), this);
    close->setObjectName(QStringLiteral("pushButton"));
    close->setAutoDefault(false);
    layout->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    QStringList labels;
    for (const stGraphIOElemVar &op : std::as_const(m_operands)) {
        const QString label = operandLabel(op);
        if (!label.isEmpty())
            labels << label;
    }
    hasOperands = !labels.isEmpty();
    m_choice->addItems(labels);
    setWindowTitle(tr("变量值修改"));
    setFixedSize(415, 105);
}

QString QMonitorChangeValue::operandLabel(const stGraphIOElemVar &op)
{
    QString text;
    if (op.eRegType == REG_X || op.eRegType == REG_Y)
        text = QString::asprintf(op.eRegType == REG_X ? "X%03o" : "Y%03o", unsigned(op.nAddr));
    else if (const QString kind = kindName(op.eRegType); !kind.isEmpty())
        text = kind + QString::number(op.nAddr);
    else
        return QString();
    if (op.eIndexType == REG_V || op.eIndexType == REG_Z)
        text += (op.eIndexType == REG_V ? QStringLiteral("V") : QStringLiteral("Z"))
            + QString::number(op.nIndexNo);
    if (op.nBit >= 0)
        text += QLatin1Char('.') + QString::number(op.nBit);
    else if (op.nBitCount >= 1)
        text.prepend(QStringLiteral("K") + QString::number(op.nBitCount));
    return text;
}

QStringList QMonitorChangeValue::choices() const
{
    QStringList out;
    for (int i = 0; i < m_choice->count(); ++i)
        out << m_choice->itemText(i);
    return out;
}
