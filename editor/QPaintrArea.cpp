#include "editor/QPaintrArea.h"

#include "common/CellMetrics.h"

#include <QPainter>
#include <QPaintEvent>

QPaintrArea::QPaintrArea(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QPaintrArea::~QPaintrArea() = default;

void QPaintrArea::setProgramIdentity(int kind, int number)
{
    m_programKind = kind;
    m_programNumber = number;
}

void QPaintrArea::paintEvent(QPaintEvent *event)
{
    // Qt 6 lets one painter at a time draw on the widget, so the canvas ends its own
    // painter before the cells open theirs.
    QPainter p(this);
    p.fillRect(event->rect(), g_qclrBackgroundClr.isValid() ? g_qclrBackgroundClr : QColor(Qt::white));
}

QPaintDevice *QPaintrArea::redirected(QPoint *offset) const
{
    if (m_redirect) {
        if (offset)
            *offset = QPoint();
        return m_redirect;
    }
    return QWidget::redirected(offset);
}
