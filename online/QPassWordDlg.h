#pragma once
// The password prompt of the PLC transfers: one masked line of at most 8 characters; OK refuses
// an empty text, Cancel and the window's close button reject. The prompt neither keeps nor
// checks the password (the PLC does); the caller reads the text after acceptance and never
// logs it.

#include <QDialog>

namespace Ui {
class QPassWordDlg;
}

class QPassWordDlg : public QDialog
{
    Q_OBJECT
public:
    explicit QPassWordDlg(QWidget *parent = nullptr);
    ~QPassWordDlg() override;

    // The text of the form's sPassword line, as typed (nothing trimmed).
    QString password() const;

    Ui::QPassWordDlg *ui;

private slots:
    void on_CANCEL_clicked();
    void on_OK_clicked();
};
