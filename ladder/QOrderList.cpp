/*
 * Ignoring wheel events passes them to the parent scroll area.
 */
#include "ladder/QOrderList.h"

#include <QWheelEvent>

QOrderList::QOrderList(QWidget *parent) : QListWidget(parent)
{
}

void QOrderList::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}
