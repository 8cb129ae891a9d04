#include "editor/QLadderMain.h"

#include "editor/QPaintrArea.h"

#include <QVBoxLayout>

QLadderMain::QLadderMain(const QString &caption, QWidget *parent)
    : QWidget(parent), m_canvas(new QPaintrArea(this))
{
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_canvas);
}

QLadderMain::~QLadderMain() = default;
