#include "settings/QCOMMUNICATIONSETTING.h"

#include "common/PromptService.h"
#include "ui_QCOMMUNICATIONSETTING.h"

namespace {

// The current item's position, or the stored value when the list has no current item (a
// stored index beyond the list): a save never turns a value nobody edited into another.
quint8 indexOrStored(const QComboBox *list, quint8 stored)
{
    const int index = list->currentIndex();
    return index < 0 ? stored : quint8(index);
}

} // namespace

QCOMMUNICATIONSETTING::QCOMMUNICATIONSETTING(QWidget *parent, PlcSettings &settings)
    : QWidget(parent), ui(new Ui::QCOMMUNICATIONSETTING), m_settings(settings)
{
    ui->setupUi(this);
    loadSettings();
}

QCOMMUNICATIONSETTING::~QCOMMUNICATIONSETTING()
{
    delete ui;
}

QCOMMUNICATIONSETTING::PortWidgets QCOMMUNICATIONSETTING::com0Widgets() const
{
    return {ui->cBaud,        ui->cData,         ui->cStop,          ui->cCheck,
            ui->buffer_1,     ui->buffer_label_1, ui->Com0RtuSlave,  ui->Com0RtuMaster,
            ui->com0freedom,  ui->nTimeout_0,     ui->nStation};
}

QCOMMUNICATIONSETTING::PortWidgets QCOMMUNICATIONSETTING::com1Widgets() const
{
    return {ui->cBaud_2,      ui->cData_2,        ui->cStop_2,        ui->cCheck_2,
            ui->buffer_2,     ui->buffer_label_2, ui->Com1RtuSlave,   ui->Com1RtuMaster,
            ui->com1freedom,  ui->nTimeout_2,     ui->nStation_2};
}

void QCOMMUNICATIONSETTING::loadSettings()
{
    // The ports show as COM1 and COM2; the USB time-out is kept in its hidden spin box.
    ui->COMTabWidget->clear();
    ui->COMTabWidget->addTab(ui->tab_3, tr("COM1"));
    ui->COMTabWidget->addTab(ui->tab_4, tr("COM2"));
    loadPort(com0Widgets(), m_settings.com0);
    loadPort(com1Widgets(), m_settings.com1);
    ui->nTimeout->setValue(m_settings.usbTimeout);
}

void QCOMMUNICATIONSETTING::loadPort(const PortWidgets &w, const SerialPortSettings &port)
{
    // An index beyond a list leaves it without a current item; a station or time-out beyond
    // its spin box shows as the nearest bound.
    w.baud->setCurrentIndex(port.baudIndex);
    w.parity->setCurrentIndex(port.parityIndex);
    w.dataBits->setCurrentIndex(port.dataBitsIndex);
    w.stopBits->setCurrentIndex(port.stopBitsIndex);
    w.buffer->setCurrentIndex(port.bufferIndex);
    w.timeout->setValue(port.timeout);
    w.station->setValue(port.station);
    w.bufferLabel->hide();
    w.buffer->hide();
    // Another protocol value leaves the choice as it stands.
    switch (port.protocol) {
    case 0:
        w.slave->setChecked(true);
        break;
    case 1:
        w.master->setChecked(true);
        break;
    case 2:
        w.freePort->setChecked(true);
        w.bufferLabel->show();
        w.buffer->show();
        break;
    default:
        break;
    }
}

bool QCOMMUNICATIONSETTING::saveSettings()
{
    savePort(com0Widgets(), m_settings.com0);
    savePort(com1Widgets(), m_settings.com1);
    m_settings.usbTimeout = quint16(ui->nTimeout->value());
    return true;
}

void QCOMMUNICATIONSETTING::savePort(const PortWidgets &w, SerialPortSettings &port)
{
    port.baudIndex = indexOrStored(w.baud, port.baudIndex);
    port.parityIndex = indexOrStored(w.parity, port.parityIndex);
    port.dataBitsIndex = indexOrStored(w.dataBits, port.dataBitsIndex);
    port.stopBitsIndex = indexOrStored(w.stopBits, port.stopBitsIndex);
    port.timeout = quint16(w.timeout->value());
    if (w.master->isChecked()) {
        port.protocol = 1;
    } else if (w.slave->isChecked()) {
        port.protocol = 0;
    } else if (w.freePort->isChecked()) {
        port.protocol = 2;
        // The buffer setting only means something for the free port.
        port.bufferIndex = indexOrStored(w.buffer, port.bufferIndex);
    }
    port.station = quint8(w.station->value());
}

void QCOMMUNICATIONSETTING::on_com0freedom_toggled(bool on)
{
    ui->buffer_1->setVisible(on);
    ui->buffer_label_1->setVisible(on);
}

void QCOMMUNICATIONSETTING::on_com1freedom_toggled(bool on)
{
    ui->buffer_2->setVisible(on);
    ui->buffer_label_2->setVisible(on);
}

void QCOMMUNICATIONSETTING::on_ptn_default_clicked()
{
    if (showMessage(this, QMessageBox::Information, tr("设置默认值"), tr("是否恢复默认值？"),
                    QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    m_settings.com0.resetToDefaults();
    m_settings.com1.resetToDefaults();
    m_settings.usbTimeout = 50;
    loadSettings();
}
