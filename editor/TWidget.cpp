/*
 * Draws the operand hints of the typed instruction in a yellow box: the first hint line as a
 * heading, the others as operand lines placed by operandLinePlaces, with the emphasised one in
 * bold. setHints and SetEmphasis store the state and ask for a repaint; paintEvent and
 * operandLinePlaces read the same fields, so drawing and placement agree.
 */
#include "editor/TWidget.h"

#include <QPainter>

#include "common/CellMetrics.h"
#include "editor/InstructionHints.h"
#include "ladder/GraphIOElemBase.h"
#include "ui_TWidget.h"

TWidget::TWidget(QWidget *parent) : QWidget(parent), ui(new Ui::TWidget)
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);
    setFocusPolicy(Qt::NoFocus);
    // Hidden until setHints finds hints to show.
    hide();
}

TWidget::~TWidget()
{
    delete ui;
}

void TWidget::setHints(const QStringList &parts, ushort blanks)
{
    m_hints = shownInstructionHints(parts.value(0));
    // blanks counts the blanks typed: "ADD " has 1, so emphasis 0 bolds the first operand line;
    // with 0 blanks the ushort wraps to 0xFFFF and no line is bold.
    m_emphasis = ushort(blanks - 1);
    update();
    setVisible(!m_hints.isEmpty());
}

void TWidget::SetEmphasis(ushort n)
{
    m_emphasis = ushort(n - 1);
    update();
}

void TWidget::moveNear(int x, int y)
{
    move(x + 80, y - 80);
}

QVector<QPoint> TWidget::operandLinePlaces() const
{
    QVector<QPoint> places;
    // The first hint is the heading and the others are operand lines; with no hints n is -1 and no
    // place is made.
    const int n = m_hints.size() - 1;
    int x = 20;
    // Five or more operand lines start 10 pixels higher.
    int y = n < 5 ? 40 : 30;
    for (int j = 0; j < n; ++j) {
        places << QPoint(x, y);
        x += 35 + textWidth(m_hints.at(j + 1), g_qfontCommentFont);
        if (x >= width() - 49) {
            y += 20;
            x = 20;
        }
    }
    return places;
}

void TWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The frame and background are drawn even when there are no hints.
    painter.fillRect(0, 0, width() - 2, height() - 2, QColor(255, 255, 211));
    painter.drawRect(0, 0, width() - 2, height() - 2);

    const QString family = g_qfontVariableFont.family();
    const QFont plain(family, 9);
    const QPen grey(QColor(100, 100, 100), 1);
    painter.setPen(grey);
    painter.setFont(plain);
    if (m_hints.isEmpty())
        return;

    painter.setPen(Qt::black);
    painter.setFont(QFont(family, 10));
    painter.drawText(8, 12, m_hints.first());

    QFont bold(family, 9);
    bold.setWeight(QFont::Bold);
    const QVector<QPoint> places = operandLinePlaces();
    for (int j = 0; j < places.size(); ++j) {
        // 0xFFFF never equals a place index, so then every line stays grey.
        if (j == int(m_emphasis)) {
            painter.setPen(Qt::black);
            painter.setFont(bold);
        } else {
            painter.setPen(grey);
            painter.setFont(plain);
        }
        painter.drawText(places.at(j), m_hints.at(j + 1));
    }
}
