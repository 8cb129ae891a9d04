/*
 * Edits the retentive range of four memory areas, one row per area. Each row pairs a start spin
 * box and a length spin box with two record fields and the area's bounds in g_modelMemory, all
 * reached through the member pointers that row() hands out. Loading turns stored offsets into
 * absolute starts and limits each length by the area's end, and saving turns them back. Each start
 * edit calls startChanged, which keeps the length's maximum in step with the start.
 */
#include "settings/QKEEPSETTING.h"

#include "common/PromptService.h"
#include "ui_QKEEPSETTING.h"

QKEEPSETTING::QKEEPSETTING(QWidget *parent, PlcSettings &settings)
    : QWidget(parent), ui(new Ui::QKEEPSETTING), m_settings(settings)
{
    ui->setupUi(this);
    // m_loading hides startChanged's warning while this first load sets the start fields.
    m_loading = true;
    loadSettings();
    m_loading = false;
}

QKEEPSETTING::~QKEEPSETTING()
{
    delete ui;
}

QKEEPSETTING::Row QKEEPSETTING::row(RowId id) const
{
    switch (id) {
    case RowM:
        return {ui->nM_StartAddr, ui->nM_Length, &PlcSettings::keepMStart,
                &PlcSettings::keepMLength, &ModelMemoryConfig::MKPT_BEG,
                &ModelMemoryConfig::MKPT_END};
    case RowD:
        return {ui->nD_StartAddr, ui->nD_Length, &PlcSettings::keepDStart,
                &PlcSettings::keepDLength, &ModelMemoryConfig::DKPT_BEG,
                &ModelMemoryConfig::DKPT_END};
    case RowS:
        return {ui->nS_StartAddr, ui->nS_Length, &PlcSettings::keepSStart,
                &PlcSettings::keepSLength, &ModelMemoryConfig::SKPT_BEG,
                &ModelMemoryConfig::SKPT_END};
    case RowC:
    // Any id past RowS, RowCount included, gives the counter row.
    default:
        return {ui->nC_StartAddr, ui->nC_Length, &PlcSettings::keepCStart,
                &PlcSettings::keepCLength, &ModelMemoryConfig::C16KPT_BEG,
                &ModelMemoryConfig::C16KPT_END};
    }
}

void QKEEPSETTING::loadSettings()
{
    for (int id = RowM; id < RowCount; ++id)
        loadRow(row(RowId(id)));
    ui->isdownclear->setChecked(m_settings.keepOnDownload != 0);
}

void QKEEPSETTING::loadRow(const Row &r)
{
    const int begin = g_modelMemory.*r.areaBegin;
    const int end = g_modelMemory.*r.areaEnd;
    // The range is set before the value so that an absolute start is not clamped by the spin box's
    // old bounds.
    r.start->setRange(begin, end);
    // A stored range that leaves the area (the model has changed) shows as the area's first
    // address with the smallest length.
    int start = begin + (m_settings.*r.storedStart);
    int length = m_settings.*r.storedLength;
    // Example: area 500..999, stored offset 100 and length 450 give start 600. Since 600 + 450 =
    // 1050 exceeds 1000, the row shows 500 with length 0.
    if (start + length > end + 1) {
        start = begin;
        length = 0;
    }
    r.start->setValue(start);
    // Also when the start field showed that value already and its slot did not run.
    r.length->setMaximum(end - start + 1);
    r.length->setValue(length);
}

bool QKEEPSETTING::saveSettings()
{
    for (int id = RowM; id < RowCount; ++id) {
        const Row r = row(RowId(id));
        // Stores the offset, not the address: start 600 in an area that begins at 500 is stored as
        // 100.
        m_settings.*r.storedStart = quint16(r.start->value() - g_modelMemory.*r.areaBegin);
        m_settings.*r.storedLength = quint16(r.length->value());
    }
    m_settings.keepOnDownload = ui->isdownclear->isChecked() ? 1 : 0;
    return true;
}

void QKEEPSETTING::resetToDefaults()
{
    for (int id = RowM; id < RowCount; ++id) {
        const Row r = row(RowId(id));
        m_settings.*r.storedStart = 0;
        // The whole area: for 500..999 the length is 500, which loadRow keeps because 500 + 500
        // does not exceed 1000.
        m_settings.*r.storedLength =
            quint16(g_modelMemory.*r.areaEnd + 1 - g_modelMemory.*r.areaBegin);
    }
    m_settings.keepOnDownload = 0;
    // The record is written at once, before the dialog's OK.
    loadSettings();
}

void QKEEPSETTING::startChanged(RowId id, int value)
{
    const Row r = row(id);
    const int end = g_modelMemory.*r.areaEnd;
    // Start 990 in an area ending at 999 allows a length of at most 10.
    if (end - value >= 0) {
        // Lowers a longer length with the maximum.
        r.length->setMaximum(end - value + 1);
        return;
    }
    if (!m_loading)
        showMessage(this, QMessageBox::Warning, PromptService::productTitle(),
                    tr("范围设置超过限定值！"));
}

void QKEEPSETTING::on_nM_StartAddr_valueChanged(int value)
{
    startChanged(RowM, value);
}

void QKEEPSETTING::on_nD_StartAddr_valueChanged(int value)
{
    startChanged(RowD, value);
}

void QKEEPSETTING::on_nS_StartAddr_valueChanged(int value)
{
    startChanged(RowS, value);
}

void QKEEPSETTING::on_nC_StartAddr_valueChanged(int value)
{
    startChanged(RowC, value);
}

void QKEEPSETTING::on_pushButton_clicked()
{
    // Nothing changes unless the user confirms with Ok.
    if (showMessage(this, QMessageBox::Warning, PromptService::productTitle(),
                    tr("是否重置掉电保持区配置？"), QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    resetToDefaults();
}
