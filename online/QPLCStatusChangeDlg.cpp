#include "online/QPLCStatusChangeDlg.h"

#include "app/DialogLook.h"

QPLCStatusChangeDlg::QPLCStatusChangeDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("QPLCStatusChangeDlg"));
    setWindowTitle(tr("PLC状态"));
    setDialogBackground(this);
}
