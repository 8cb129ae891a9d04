#pragma once
// Communication page of the PLC parameter dialog: the two serial ports COM0 (RS-232, shown as
// "COM1") and COM1 (RS-485, "COM2") with baud rate, data bits, stop bits, parity, protocol,
// free-port buffer, time-out and station number, and the USB time-out (kept, not shown).
// Index fields are the item positions of the page's lists. The page writes into its record
// directly and keeps no copy; the dialog undoes its writes when the user leaves without OK.

#include <QWidget>

#include "settings/PlcSettings.h"

namespace Ui {
class QCOMMUNICATIONSETTING;
}
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

class QCOMMUNICATIONSETTING : public QWidget
{
    Q_OBJECT
public:
    explicit QCOMMUNICATIONSETTING(QWidget *parent = nullptr,
                                   PlcSettings &settings = g_plcSettings);
    ~QCOMMUNICATIONSETTING() override;

    // Fills the page from the record.
    void loadSettings();
    // Writes the page into the record; never refuses.
    bool saveSettings();

private slots:
    void on_com0freedom_toggled(bool on);
    void on_com1freedom_toggled(bool on);
    void on_ptn_default_clicked();

private:
    // The widgets of one port's tab.
    struct PortWidgets
    {
        QComboBox *baud;
        QComboBox *dataBits;
        QComboBox *stopBits;
        QComboBox *parity;
        QComboBox *buffer;
        QLabel *bufferLabel;
        QRadioButton *slave;
        QRadioButton *master;
        QRadioButton *freePort;
        QSpinBox *timeout;
        QSpinBox *station;
    };
    PortWidgets com0Widgets() const;
    PortWidgets com1Widgets() const;
    static void loadPort(const PortWidgets &w, const SerialPortSettings &port);
    static void savePort(const PortWidgets &w, SerialPortSettings &port);

    Ui::QCOMMUNICATIONSETTING *ui;
    PlcSettings &m_settings;
};
