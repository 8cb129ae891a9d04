#include "editor/QPaintrArea.h"

#include "common/CellMetrics.h"
#include "ladder/ZelPLCLadder.h"

#include <QPainter>
#include <QPaintEvent>

QPaintrArea::QPaintrArea(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QPaintrArea::QPaintrArea(PLCPRG_TYPE_E kind, quint16 number, QWidget *parent)
    : QPaintrArea(parent)
{
    m_ladder = new ZelPLCLadder(this, kind, number);
}

QPaintrArea::~QPaintrArea()
{
    delete m_ladder.data();
}

ZelPLCLadder *QPaintrArea::ladder() const
{
    return m_ladder.data();
}

int QPaintrArea::programKind() const
{
    return m_ladder ? int(m_ladder->info.kind) : m_programKind;
}

int QPaintrArea::programNumber() const
{
    return m_ladder ? int(m_ladder->info.number) : m_programNumber;
}

void QPaintrArea::setProgramIdentity(int kind, int number)
{
    m_programKind = kind;
    m_programNumber = number;
}

void QPaintrArea::paintEvent(QPaintEvent *event)
{
    {
        QPainter p(this);
        p.fillRect(event->rect(),
                   g_qclrBackgroundClr.isValid() ? g_qclrBackgroundClr : QColor(Qt::white));
    }
    // The program, its networks and cells open painters of their own on the canvas over the
    // background.
    if (m_ladder)
        m_ladder->paint(event->rect());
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
