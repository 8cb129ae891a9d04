#pragma once
// The PLC status dialog (RUN/STOP), least form: the window the main window opens modally.
// The full dialog replaces this class and keeps its constructor.

#include <QDialog>

class QPLCStatusChangeDlg : public QDialog
{
    Q_OBJECT
public:
    explicit QPLCStatusChangeDlg(QWidget *parent = nullptr);
};
