#include "settings/QFILTERINGSETTING.h"

#include "ui_QFILTERINGSETTING.h"

QFILTERINGSETTING::QFILTERINGSETTING(QWidget *parent, PlcSettings &settings)
    : QWidget(parent), ui(new Ui::QFILTERINGSETTING), m_settings(settings)
{
    ui->setupUi(this);
    loadSettings();
}

QFILTERINGSETTING::~QFILTERINGSETTING()
{
    delete ui;
}

void QFILTERINGSETTING::loadSettings()
{
    // The item whose text is the time in ms with two decimals; none for a time not offered.
    const QString shown = QString::number(m_settings.filterTime / 10.0, 'f', 2);
    ui->nFilteringTime->setCurrentIndex(
        ui->nFilteringTime->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive));
    const bool on = m_settings.filterEnabled != 0;
    ui->isFiltering->setChecked(on);
    ui->nFilteringTime->setEnabled(on);
}

bool QFILTERINGSETTING::saveSettings()
{
    m_settings.filterEnabled = ui->isFiltering->isChecked() ? 1 : 0;
    // The time is stored also while the filter is off. Without a current item (a stored time
    // that no item shows) the stored time stays.
    if (ui->nFilteringTime->currentIndex() >= 0)
        m_settings.filterTime = quint16(ui->nFilteringTime->currentText().toDouble() * 10);
    return true;
}

void QFILTERINGSETTING::on_isFiltering_clicked(bool checked)
{
    ui->nFilteringTime->setEnabled(checked);
}
