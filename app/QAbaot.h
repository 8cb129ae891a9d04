#pragma once
// The About box: the product name with the version of the project format this program writes.

#include <QDialog>

class Ui_QAbaot;

class QAbaot : public QDialog
{
    Q_OBJECT
public:
    explicit QAbaot(QWidget *parent = nullptr);
    ~QAbaot() override;

    // "  TORVANE Developer " + the version text of the written project format + ".1036".
    static QString aboutText();

private slots:
    void on_OK_clicked();

private:
    Ui_QAbaot *ui;
};
