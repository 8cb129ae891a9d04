#pragma once
// "数据合并": the data-merge form. None of its buttons acts; the close button and Escape end it.

#include <QDialog>

class Ui_QDateMerge;

class QDateMerge : public QDialog
{
    Q_OBJECT
public:
    explicit QDateMerge(QWidget *parent = nullptr);
    ~QDateMerge() override;

private:
    Ui_QDateMerge *ui;
};
