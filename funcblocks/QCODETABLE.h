#pragma once
// The variable table dialog of the project (least form: the window the project tree opens;
// the table's editing comes with the variable table itself).

#include <QDialog>

class QCODETABLE : public QDialog
{
    Q_OBJECT
public:
    explicit QCODETABLE(QWidget *parent = nullptr);
};
