#include "online/QCheckPLCDlg.h"

#include "app/DialogLook.h"

QCheckPLCDlg::QCheckPLCDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("QCheckPLCDlg"));
    setWindowTitle(tr("PLC校验"));
    setDialogBackground(this);
}
