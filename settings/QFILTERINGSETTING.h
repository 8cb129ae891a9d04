#pragma once
// Input filter page of the PLC parameter dialog: the digital input filter on or off and its
// time, one of "0.20" .. "51.20" ms, stored in units of 0.1 ms (2 .. 512). The page writes into
// its record only when it saves.

#include <QWidget>

#include "settings/PlcSettings.h"

namespace Ui {
class QFILTERINGSETTING;
}

class QFILTERINGSETTING : public QWidget
{
    Q_OBJECT
public:
    explicit QFILTERINGSETTING(QWidget *parent = nullptr, PlcSettings &settings = g_plcSettings);
    ~QFILTERINGSETTING() override;

    // Fills the page from the record.
    void loadSettings();
    // Writes the page into the record; never refuses.
    bool saveSettings();

private slots:
    void on_isFiltering_clicked(bool checked);

private:
    Ui::QFILTERINGSETTING *ui;
    PlcSettings &m_settings;
};
