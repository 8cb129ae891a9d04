/*
 * Implements the CPU analog channel page. The fields of the shown input and output channels are
 * copied between the widgets and a PlcSettings record held by reference. switchInput and
 * switchOutput check the shown range, store its fields, then display the new channel. loadSettings
 * runs those switches to AI0 and AO0 at construction and on each non-spontaneous show;
 * saveSettings stores without switching. m_loading silences the warning during loads, and
 * QSignalBlocker keeps changes made in code from re-entering the slots.
 */
#include "settings/QANALOGSETTING.h"

#include "common/ModelMemoryConfig.h"
#include "common/PromptService.h"
#include "link/EquipmentModel.h"
#include "settings/BoundedIntValidator.h"
#include "ui_QANALOGSETTING.h"

#include <QShowEvent>
#include <QSignalBlocker>

namespace {

constexpr int kGroupSize = 4; // AI0..AI3 and AI4..AI7 have their own mode lists

// A field's text as a decimal number (no number reads as 0), kept to its low 16 bits.
quint16 fieldValue(const QLineEdit *field)
{
    // Empty text gives 0; 70000 would become 4464 (70000 - 65536).
    return quint16(field->text().toInt());
}

void selectBlocked(QComboBox *list, int index)
{
    // Without the blocker the change would reach the currentIndexChanged slots, which switch
    // channels or overwrite a stored index.
    const QSignalBlocker blocker(list);
    list->setCurrentIndex(index);
}

} // namespace

QANALOGSETTING::QANALOGSETTING(QWidget *parent, PlcSettings &settings)
    : QWidget(parent), ui(new Ui::QANALOGSETTING), m_settings(settings)
{
    ui->setupUi(this);
    // At construction both channels are -1, so loadSettings only displays AI0 and AO0 and no range
    // is checked.
    m_loading = true;
    // The register bounds come from the model memory layout at construction, e.g. fields accept
    // 0..D_SIZE-1, at most five digits.
    auto *registers = new BoundedIntValidator(0, int(g_modelMemory.D_SIZE) - 1, this);
    for (QLineEdit *field : {ui->edit_Input_Current, ui->edit_Output_Current}) {
        field->setValidator(registers);
        field->setMaxLength(5);
        field->setInputMethodHints(Qt::ImhDigitsOnly);
    }
    // The output range gets the inputs' validator too: 70000 or letters cannot be typed, where
    // they would be stored as their low 16 bits or as 0.
    auto *range = new BoundedIntValidator(0, 65535, this);
    for (QLineEdit *field : {ui->edit_Input_Min, ui->edit_Input_Max, ui->edit_Output_Min,
                             ui->edit_Output_Max})
        field->setValidator(range);
    loadSettings();
    m_loading = false;
}

QANALOGSETTING::~QANALOGSETTING()
{
    delete ui;
}

QStringList QANALOGSETTING::inputModeItems(int channel, const QString &hmiModel)
{
    // Any channel of 4 or more gets this list, so the group test is channel >= 4.
    if (channel >= kGroupSize)
        return {tr("热电偶"), tr("PT100")};
    QStringList items{QStringLiteral("0-5V"), QStringLiteral("4-20mA")};
    // Exact match on the model string; any other model gets only two modes, so a stored mode 2
    // then has no list item.
    if (hmiModel == QLatin1String("HMK101"))
        items << tr("K型热电偶");
    else if (hmiModel == QLatin1String("HMK102"))
        items << tr("0-10V");
    return items;
}

void QANALOGSETTING::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window coming back from the task bar is no new showing of the page.
    if (event->spontaneous())
        return;
    m_loading = true;
    loadSettings();
    m_loading = false;
}

void QANALOGSETTING::loadSettings()
{
    ui->groupBox_10->hide();
    // The list follows the HMI model of the moment. It is filled for the group of the channel
    // shown so far, which stays shown when its range refuses the switch below.
    fillInputModes(m_inputChannel < 0 ? 0 : m_inputChannel);
    // switchInput(0) first checks and stores the channel shown. If that range is refused, the
    // selector is put back and that channel stays shown. On success the selector is set with
    // signals blocked, since an unblocked set would call switchInput(0) again.
    if (switchInput(0))
        selectBlocked(ui->comboBox_Chl_AI, 0);
    if (switchOutput(0))
        selectBlocked(ui->comboBox_Chl, 0);
}

bool QANALOGSETTING::saveSettings()
{
    // The input group is checked first, so when both ranges are bad the warning and focus concern
    // the input minimum.
    if (!rangeAccepted(ui->check_AI->isChecked(), ui->edit_Input_Max, ui->edit_Input_Min))
        return false;
    storeInputRange();
    storeOutputRegister();
    if (!rangeAccepted(ui->check_AO->isChecked(), ui->edit_Output_Max, ui->edit_Output_Min))
        return false;
    storeOutputRange();
    storeInputRegister();
    return true;
}

bool QANALOGSETTING::switchInput(int channel)
{
    // Refuses -1, which a cleared selector sends, and any index past AI7, without storing
    // anything.
    if (channel < 0 || channel >= PlcSettings::kAnalogInputCount)
        return false;
    // -1 means nothing is shown yet, so the first switch has nothing to check or store.
    if (m_inputChannel >= 0) {
        if (!rangeAccepted(ui->check_AI->isChecked(), ui->edit_Input_Max, ui->edit_Input_Min)) {
            // Puts the selector back on the channel still shown; the blocker keeps this from
            // re-entering switchInput.
            selectBlocked(ui->comboBox_Chl_AI, m_inputChannel);
            return false;
        }
        storeInputRange();
        storeInputRegister();
    }
    // Groups are channel / 4, e.g. AI2 to AI5 goes from group 0 to 1 and refills the list, while
    // AI1 to AI3 does not. -1 counts as group 0 because loadSettings already filled that list.
    const int shownGroup = (m_inputChannel < 0 ? 0 : m_inputChannel) / kGroupSize;
    if (shownGroup != channel / kGroupSize) {
        fillInputModes(channel);
        // groupBox is visible for group 0 only.
        ui->groupBox->setVisible(channel < kGroupSize);
    }
    // Set before the display so that shownInput() names the new channel from here on.
    m_inputChannel = channel;
    showInputChannel(channel);
    return true;
}

bool QANALOGSETTING::switchOutput(int channel)
{
    if (channel < 0 || channel >= PlcSettings::kAnalogOutputCount)
        return false;
    if (m_outputChannel >= 0) {
        if (!rangeAccepted(ui->check_AO->isChecked(), ui->edit_Output_Max,
                           ui->edit_Output_Min)) {
            selectBlocked(ui->comboBox_Chl, m_outputChannel);
            return false;
        }
        storeOutputRange();
        storeOutputRegister();
    }
    m_outputChannel = channel;
    showOutputChannel(channel);
    return true;
}

bool QANALOGSETTING::rangeAccepted(bool enabled, const QLineEdit *maxField, QLineEdit *minField)
{
    // A disabled channel always passes. Equal values fail: min 100 and max 100 are refused, max
    // 101 passes.
    if (!enabled || fieldValue(maxField) > fieldValue(minField))
        return true;
    if (!m_loading)
        showMessage(this, QMessageBox::Warning, PromptService::productTitle(),
                    tr("范围输入有误,最大值需大于最小值！"));
    // Focus moves to the minimum field even while loading, when no box is shown.
    minField->setFocus();
    minField->selectAll();
    return false;
}

void QANALOGSETTING::fillInputModes(int channel)
{
    const QSignalBlocker blocker(ui->combo_Model_Input);
    // Blocked so that clearing (index -1) and refilling do not write through the mode slot.
    ui->combo_Model_Input->clear();
    ui->combo_Model_Input->addItems(inputModeItems(channel, EquipmentModel::currentModel));
    // A stored mode beyond the list leaves no current item; the mode stays stored.
    ui->combo_Model_Input->setCurrentIndex(m_settings.analogInputs[channel].mode);
}

void QANALOGSETTING::showInputChannel(int channel)
{
    const AnalogChannelSetting &c = m_settings.analogInputs[channel];
    // setChecked does not emit clicked, so on_check_AI_clicked does not run while a channel is
    // shown.
    ui->check_AI->setChecked(c.enabled != 0);
    setInputFieldsEnabled(c.enabled != 0);
    ui->edit_Input_Min->setText(QString::number(c.digitalMin));
    ui->edit_Input_Max->setText(QString::number(c.digitalMax));
    selectBlocked(ui->combo_Model_Input, c.mode);
    selectBlocked(ui->combo_Sampling, c.sampling);
    ui->edit_Input_Current->setText(QString::number(c.dRegister));
}

void QANALOGSETTING::showOutputChannel(int channel)
{
    const AnalogChannelSetting &c = m_settings.analogOutputs[channel];
    ui->check_AO->setChecked(c.enabled != 0);
    setOutputFieldsEnabled(c.enabled != 0);
    ui->edit_Output_Min->setText(QString::number(c.digitalMin));
    ui->edit_Output_Max->setText(QString::number(c.digitalMax));
    selectBlocked(ui->combo_Model_Output, c.mode);
    ui->edit_Output_Current->setText(QString::number(c.dRegister));
}

void QANALOGSETTING::setInputFieldsEnabled(bool on)
{
    for (QWidget *w : {static_cast<QWidget *>(ui->edit_Input_Min),
                       static_cast<QWidget *>(ui->edit_Input_Max),
                       static_cast<QWidget *>(ui->combo_Model_Input),
                       static_cast<QWidget *>(ui->combo_Sampling),
                       static_cast<QWidget *>(ui->edit_Input_Current)})
        w->setEnabled(on);
}

void QANALOGSETTING::setOutputFieldsEnabled(bool on)
{
    for (QWidget *w : {static_cast<QWidget *>(ui->edit_Output_Current),
                       static_cast<QWidget *>(ui->edit_Output_Min),
                       static_cast<QWidget *>(ui->edit_Output_Max),
                       static_cast<QWidget *>(ui->combo_Model_Output)})
        w->setEnabled(on);
}

// Null before the first switch, so slots firing that early write nothing.
AnalogChannelSetting *QANALOGSETTING::shownInput()
{
    return m_inputChannel < 0 ? nullptr : &m_settings.analogInputs[m_inputChannel];
}

AnalogChannelSetting *QANALOGSETTING::shownOutput()
{
    return m_outputChannel < 0 ? nullptr : &m_settings.analogOutputs[m_outputChannel];
}

void QANALOGSETTING::storeInputRange()
{
    if (AnalogChannelSetting *c = shownInput()) {
        // Both bounds are stored together even if only one field changed.
        c->digitalMin = fieldValue(ui->edit_Input_Min);
        c->digitalMax = fieldValue(ui->edit_Input_Max);
    }
}

void QANALOGSETTING::storeOutputRange()
{
    if (AnalogChannelSetting *c = shownOutput()) {
        c->digitalMin = fieldValue(ui->edit_Output_Min);
        c->digitalMax = fieldValue(ui->edit_Output_Max);
    }
}

void QANALOGSETTING::storeInputRegister()
{
    if (AnalogChannelSetting *c = shownInput())
        c->dRegister = fieldValue(ui->edit_Input_Current);
}

void QANALOGSETTING::storeOutputRegister()
{
    // The output's D register field is never shown: the stored value passes through.
    if (AnalogChannelSetting *c = shownOutput())
        c->dRegister = fieldValue(ui->edit_Output_Current);
}

void QANALOGSETTING::on_comboBox_Chl_AI_currentIndexChanged(int index)
{
    // The result is ignored because a refusal has already put the selector back.
    switchInput(index);
}

void QANALOGSETTING::on_comboBox_Chl_currentIndexChanged(int index)
{
    switchOutput(index);
}

void QANALOGSETTING::on_check_AI_clicked(bool checked)
{
    // clicked fires only on user action, so the flag in the record changes at once and only from
    // the box.
    if (AnalogChannelSetting *c = shownInput())
        c->enabled = checked ? 1 : 0;
    setInputFieldsEnabled(checked);
}

void QANALOGSETTING::on_check_AO_clicked(bool checked)
{
    if (AnalogChannelSetting *c = shownOutput())
        c->enabled = checked ? 1 : 0;
    setOutputFieldsEnabled(checked);
}

// A list without a current item (index -1) writes nothing: the stored index stays.
void QANALOGSETTING::on_combo_Model_Input_currentIndexChanged(int index)
{
    if (AnalogChannelSetting *c = shownInput(); c && index >= 0)
        c->mode = quint8(index);
}

void QANALOGSETTING::on_combo_Sampling_currentIndexChanged(int index)
{
    // Index 0..3 is stored as is, standing for 4, 8, 16 or 32 samples.
    if (AnalogChannelSetting *c = shownInput(); c && index >= 0)
        c->sampling = quint8(index);
}

void QANALOGSETTING::on_combo_Model_Output_currentIndexChanged(int index)
{
    // Output modes come from combo_Model_Output's own items, which are not rebuilt when the model
    // changes.
    if (AnalogChannelSetting *c = shownOutput(); c && index >= 0)
        c->mode = quint8(index);
}
