#pragma once
// The communication settings dialog, least form: the choice between the serial (COM) and the
// USB link. The choice reaches g_linkType when the dialog is destroyed, accepted or not. The
// full dialog (serial parameters, automatic detection, link test) replaces this class and keeps
// its constructor and object names.

#include <QDialog>

class QRadioButton;

class QTransferSetting : public QDialog
{
    Q_OBJECT
public:
    // mode 0: opened from a menu or another dialog; 1: before monitoring starts. Stored only.
    QTransferSetting(QWidget *parent, int mode);
    ~QTransferSetting() override;

    int mode() const { return m_mode; }

private:
    QRadioButton *m_useCom;
    QRadioButton *m_useUsb;
    qint16 m_mode;
};
