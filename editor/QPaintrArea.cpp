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
    // The program, its networks and cells open painters of their own on the canvas while
    // this one is still open; the canvas only lays the background under them.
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
