#pragma once
// Retentive ranges page of the PLC parameter dialog: the part of each retentive area of the
// current model (M, D, S and the 16-bit counters' CV, from g_modelMemory) that keeps its values
// over a power loss, and whether a download leaves the retained data alone. A range is stored
// as an offset from its area's first address and a length; the page shows absolute starts.

#include <QWidget>

#include "common/ModelMemoryConfig.h"
#include "settings/PlcSettings.h"

namespace Ui {
class QKEEPSETTING;
}
class QSpinBox;

class QKEEPSETTING : public QWidget
{
    Q_OBJECT
public:
    explicit QKEEPSETTING(QWidget *parent = nullptr, PlcSettings &settings = g_plcSettings);
    ~QKEEPSETTING() override;

    // Fills the four rows and the check box from the record and the model's areas.
    void loadSettings();
    // Writes the rows and the check box into the record; never refuses.
    bool saveSettings();
    // Every row becomes its whole area in the record, the check box off; then reloads.
    void resetToDefaults();

private slots:
    void on_nM_StartAddr_valueChanged(int value);
    void on_nD_StartAddr_valueChanged(int value);
    void on_nS_StartAddr_valueChanged(int value);
    void on_nC_StartAddr_valueChanged(int value);
    void on_pushButton_clicked();

private:
    enum RowId { RowM, RowD, RowS, RowC, RowCount };
    // One row: its fields, its record fields and its area in the model's memory.
    struct Row
    {
        QSpinBox *start;
        QSpinBox *length;
        quint16 PlcSettings::*storedStart;
        quint16 PlcSettings::*storedLength;
        quint16 ModelMemoryConfig::*areaBegin;
        quint16 ModelMemoryConfig::*areaEnd;
    };
    Row row(RowId id) const;
    void loadRow(const Row &r);
    // Bounds the row's length so that the range ends inside the area.
    void startChanged(RowId id, int value);

    Ui::QKEEPSETTING *ui;
    PlcSettings &m_settings;
    bool m_loading = false;
};
