#pragma once
// The password prompt of the transfers and of the PLC operations: one masked line; OK refuses
// empty input. The caller reads the text after acceptance.

#include <QDialog>

class QLineEdit;

class QPassWordDlg : public QDialog
{
    Q_OBJECT
public:
    explicit QPassWordDlg(QWidget *parent = nullptr);

    QString password() const;

private slots:
    void on_OK_clicked();
    void on_Cancel_clicked();

private:
    QLineEdit *m_edit;
};
