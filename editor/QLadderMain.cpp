#include "editor/QLadderMain.h"

#include "editor/QPaintrArea.h"

#include <QVBoxLayout>

QLadderMain::QLadderMain(const QString &caption, QWidget *parent)
    : QWidget(parent), m_canvas(new QPaintrArea(this))
{
    setWindowTitle(caption);
    placeCanvas();
}

QLadderMain::QLadderMain(PLCPRG_TYPE_E kind, QWidget *parent, quint16 number)
    : QWidget(parent), m_canvas(new QPaintrArea(kind, number, this))
{
    placeCanvas();
}

void QLadderMain::placeCanvas()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_canvas);
}

QLadderMain::~QLadderMain() = default;
