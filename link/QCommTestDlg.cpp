/*
 * Builds the serial parameter dialog by hand with fixed geometry. The constructor fills the port
 * list once by trying to open COM0 to COM29, and every show copies the stored settings into the
 * other fields. The object names set here let connectSlotsByName bind the OK and Cancel buttons to
 * their slots. OK writes the fields back into the shared settings and accepts.
 */
#include "link/QCommTestDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "app/DialogLook.h"
#include "link/LinkGlobals.h"
#include "link/SerialPortIo.h"

namespace {

// Creates a label that its parent owns, setting its object name and fixed geometry; callers may
// drop the returned pointer.
QLabel *addLabel(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    return label;
}

QComboBox *addCombo(QWidget *parent, const char *name, const QStringList &items, const QRect &place)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    combo->setGeometry(place);
    return combo;
}

} // namespace

QCommTestDlg::QCommTestDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("QCommTestDlg"));
    setFixedSize(420, 223);
    auto *group = new QGroupBox(tr("通信参数"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    group->setGeometry(10, 10, 400, 160);

    addLabel(group, "label", tr("PC串口："), QRect(20, 30, 70, 22));
    // These eight names are placeholders: scanPorts replaces them at the end of the constructor.
    nCOMPort = addCombo(group, "nCOMPort", {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8"},
                        QRect(90, 30, 100, 22));
    addLabel(group, "label_3", tr("波特率："), QRect(210, 30, 70, 22));
    nBaud = addCombo(group, "nBaud", {"4800", "9600", "19200", "38400", "57600", "115200"},
                     QRect(280, 30, 100, 22));
    // Index 1 is "9600", the default until loadSettings runs on show.
    nBaud->setCurrentIndex(1);
    addLabel(group, "label_4", tr("数据位："), QRect(20, 70, 70, 22));
    nDate = addCombo(group, "nDate", {"8"}, QRect(90, 70, 100, 22));
    addLabel(group, "label_5", tr("停止位："), QRect(210, 70, 70, 22));
    nStop = addCombo(group, "nStop", {"1", "2"}, QRect(280, 70, 100, 22));
    addLabel(group, "lable", tr("校验码："), QRect(20, 110, 70, 22));
    nCheck = addCombo(group, "nCheck", {"NONE", "EVEN", "ODD"}, QRect(90, 110, 100, 22));
    addLabel(group, "label_7", tr("超时时间："), QRect(210, 110, 70, 22));
    nTimeOut = new QSpinBox(group);
    nTimeOut->setObjectName(QStringLiteral("nTimeOut"));
    // The range 0 to 6000 ms fits the quint16 timeoutMs that on_OK_clicked stores.
    nTimeOut->setRange(0, 6000);
    nTimeOut->setSingleStep(1);
    nTimeOut->setValue(200);
    nTimeOut->setGeometry(280, 110, 70, 22);
    addLabel(group, "label_8", QStringLiteral("ms"), QRect(355, 110, 25, 22));

    auto *ok = new QPushButton(tr("确定"), this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setGeometry(230, 185, 80, 26);
    auto *cancel = new QPushButton(tr("取消"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setGeometry(320, 185, 80, 26);

    setWindowTitle(tr("通信参数设置"));
    scanPorts();
    setDialogBackground(this);
    // Binds on_OK_clicked and on_Cancel_clicked through the object names "OK" and "Cancel".
    // Renaming either button unbinds its slot without any error.
    QMetaObject::connectSlotsByName(this);
}

void QCommTestDlg::scanPorts()
{
    nCOMPort->clear();
    const int stored = serialSettings().portIndex;
    // Only ports that open at this moment are listed. A port held elsewhere stays missing, because
    // this scan runs only from the constructor.
    for (int n = 0; n < 30; ++n) {
        const QString name = QStringLiteral("COM") + QString::number(n);
        std::unique_ptr<SerialPortIo> port = createSerialPort(name);
        if (!port || !port->open())
            continue;
        nCOMPort->addItem(name);
        // The stored index is one below the COM number, so stored 2 selects "COM3" if it opened.
        // Otherwise the first listed port stays current.
        if (n == stored + 1)
            nCOMPort->setCurrentIndex(nCOMPort->count() - 1);
        // Closed at once so the probe does not hold the port against the link threads.
        port->close();
    }
}

void QCommTestDlg::loadSettings()
{
    const SerialSettings s = serialSettings();
    nBaud->setCurrentIndex(s.baudIndex);
    nCheck->setCurrentIndex(s.parityIndex);
    nDate->setCurrentIndex(s.dataBitsIndex);
    nStop->setCurrentIndex(s.stopBitsIndex);
    nTimeOut->setValue(s.timeoutMs);
}

QString QCommTestDlg::parameterText() const
{
    return QStringList{nCOMPort->currentText(), nBaud->currentText(), nDate->currentText(),
                       nStop->currentText(), nCheck->currentText()}
        .join(QLatin1Char(','));
}

void QCommTestDlg::showEvent(QShowEvent *event)
{
    // Loading before the base show means the fields already hold the stored values when the dialog
    // appears; the port list is not touched here.
    loadSettings();
    QDialog::showEvent(event);
}

void QCommTestDlg::on_OK_clicked()
{
    // Starting from the stored settings keeps every field this dialog does not edit.
    SerialSettings s = serialSettings();
    s.baudIndex = quint8(nBaud->currentIndex());
    s.parityIndex = quint8(nCheck->currentIndex());
    s.dataBitsIndex = quint8(nDate->currentIndex());
    s.stopBitsIndex = quint8(nStop->currentIndex());
    // "COM3" is port 2; no port at all gives 255, which no port opens.
    s.portIndex = quint8(nCOMPort->currentText().mid(3).toInt() - 1);
    s.timeoutMs = quint16(nTimeOut->value());
    setSerialSettings(s);
    accept();
}

void QCommTestDlg::on_Cancel_clicked()
{
    reject();
}
