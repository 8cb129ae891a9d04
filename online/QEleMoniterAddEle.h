#pragma once
// "软元件信息": adds a variable (or, in batch mode, a run of them) to the element monitor's
// table on show, or changes the address and display type of one of its rows. The checks live
// in MonitorAddChecks; the dialog shows their messages and applies an accepted outcome.

#include <QDialog>
#include <QList>

#include "common/GraphIOElemVar.h"

class moniterdata;

namespace Ui {
class QEleMoniterAddEle;
}

class QEleMoniterAddEle : public QDialog
{
    Q_OBJECT
public:
    QEleMoniterAddEle(QWidget *parent, moniterdata *targetRow, QList<moniterdata *> *rowList);
    ~QEleMoniterAddEle() override;

    // Change mode: titles "变量修改", no batch switch.
    void setChangeMode();

    // The address field's tooltip: the register areas.
    static QString addressRangeTip();

    stGraphIOElemVar operand;
    moniterdata *targetRow = nullptr;
    QList<moniterdata *> *rowList = nullptr;
    Ui::QEleMoniterAddEle *ui = nullptr;

public slots:
    void on_nRegaddr_textChanged(const QString &text);
    void on_pushButton_clicked();
    void on_checkBox_clicked(bool checked);
    void on_OK_clicked();
    void on_Cancel_clicked();
};
