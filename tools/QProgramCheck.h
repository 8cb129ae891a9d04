#pragma once
// The program check dialog "程序检查", run modally after a successful conversion. Least form:
// the window and its close button; the checks and their list come with the program checks.

#include <QDialog>

class QProgramCheck : public QDialog
{
    Q_OBJECT
public:
    explicit QProgramCheck(QWidget *parent = nullptr);
};
