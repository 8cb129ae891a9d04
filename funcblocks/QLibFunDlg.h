#pragma once
// The library-function dialog "库函数": least form, a dialog that offers nothing yet; OK and
// Cancel both leave the project as it is. The list of ready-made blocks comes with the library
// sources.

#include <QDialog>

class QLibFunDlg : public QDialog
{
    Q_OBJECT
public:
    explicit QLibFunDlg(QWidget *parent = nullptr);
};
