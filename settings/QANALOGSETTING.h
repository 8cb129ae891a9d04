#pragma once
// Analog channels page of the PLC parameter dialog: the CPU's inputs AI0..AI7 and outputs
// AO0..AO3, one of each shown at a time (a selector per group). The enable boxes and the lists
// write into the record at once; the range and D register fields reach it when their channel
// is switched away from, when the page is shown again and when the dialog's OK saves.
// An enabled channel needs its maximum above its minimum.

#include <QWidget>

#include "settings/PlcSettings.h"

namespace Ui {
class QANALOGSETTING;
}
class QLineEdit;

class QANALOGSETTING : public QWidget
{
    Q_OBJECT
public:
    explicit QANALOGSETTING(QWidget *parent = nullptr, PlcSettings &settings = g_plcSettings);
    ~QANALOGSETTING() override;

    // Rebuilds the input mode list and shows AI0 and AO0, after storing the fields of the
    // channels shown before.
    void loadSettings();
    // Checks and stores the fields of the shown channels; false after the range warning.
    bool saveSettings();

    // The mode list of an input channel under an HMI model: AI0..AI3 offer "0-5V", "4-20mA"
    // and a third mode on HMK101 and HMK102 only; AI4..AI7 offer "热电偶" and "PT100".
    static QStringList inputModeItems(int channel, const QString &hmiModel);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_comboBox_Chl_AI_currentIndexChanged(int index);
    void on_comboBox_Chl_currentIndexChanged(int index);
    void on_check_AI_clicked(bool checked);
    void on_check_AO_clicked(bool checked);
    void on_combo_Model_Input_currentIndexChanged(int index);
    void on_combo_Sampling_currentIndexChanged(int index);
    void on_combo_Model_Output_currentIndexChanged(int index);

private:
    // Channel switches; false when the shown channel's range refuses (it stays shown).
    bool switchInput(int channel);
    bool switchOutput(int channel);
    // False, after the warning (not while loading) with the focus on `minField`, when the
    // group's channel is enabled and its maximum is not above its minimum.
    bool rangeAccepted(bool enabled, const QLineEdit *maxField, QLineEdit *minField);
    // Refills the input mode list for the group of `channel` and selects its stored mode.
    void fillInputModes(int channel);
    void showInputChannel(int channel);
    void showOutputChannel(int channel);
    void setInputFieldsEnabled(bool on);
    void setOutputFieldsEnabled(bool on);
    AnalogChannelSetting *shownInput();
    AnalogChannelSetting *shownOutput();
    void storeInputRange();
    void storeOutputRange();
    void storeInputRegister();
    void storeOutputRegister();

    Ui::QANALOGSETTING *ui;
    PlcSettings &m_settings;
    int m_inputChannel = -1;  // shown input channel, -1 before the first
    int m_outputChannel = -1; // shown output channel, -1 before the first
    bool m_loading = false;   // no warning box while the page loads
};
