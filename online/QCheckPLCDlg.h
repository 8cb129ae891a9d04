#pragma once
// The PLC check dialog, least form: the window the main window opens modally after a
// successful conversion. The full dialog replaces this class and keeps its constructor.

#include <QDialog>

class QCheckPLCDlg : public QDialog
{
    Q_OBJECT
public:
    explicit QCheckPLCDlg(QWidget *parent = nullptr);
};
