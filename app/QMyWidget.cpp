/*
 * A plain widget whose only behaviour is the preferred size it reports.
 */
#include "app/QMyWidget.h"

QMyWidget::QMyWidget(QWidget *parent) : QWidget(parent)
{
}

QSize QMyWidget::sizeHint() const
{
    // A width of 0 leaves the width to the layout that holds it; 100 is the height it asks for.
    return QSize(0, 100);
}
