#include "app/DialogLook.h"

#include <QPalette>
#include <QWidget>

void setDialogBackground(QWidget *dialog)
{
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::All, QPalette::Window, QColor(224, 237, 254));
    dialog->setPalette(palette);
    dialog->setAutoFillBackground(true);
}

void setCloseButtonOnly(QWidget *dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint);
}
