#pragma once
// What a widget paints as text, read through the recording paint device
// (support/PaintRecorder.h): QWidget::render() redirects the painters a widget opens on itself
// in its paint event, so the texts of a canvas whose cells paint with painters of their own are
// caught as well, each with the rectangle it takes, and so are the rectangle outlines drawn.

#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

class QWidget;

namespace ladder_test {

struct PaintedText
{
    QString text;
    QRectF rect;    // advance by ascent + descent, in the widget's coordinates
    qreal baseline; // y of the baseline
};

// What widget (and its visible children) paint. The pieces one line of text is laid out in (a
// run per script or font) are joined again into that line.
struct PaintedWidget
{
    QVector<PaintedText> texts;
    QVector<QRectF> rects; // outlines (a pen drawing them), in the widget's coordinates
    QVector<QLineF> bars;  // vertical lines (contact bars, links, rails), likewise
};
PaintedWidget paintedBy(QWidget *widget);

// The texts of a painted ladder canvas that do not keep to their room, each as "text: why":
// one that starts inside a drawn outline (a box frame, the current cell's frame) must end
// inside the smallest such outline, and none may reach the right rail at rightRail.
QStringList paintedOutOfRoom(const PaintedWidget &painted, int rightRail);

// The texts a drawn vertical line runs through (a contact's bar across its mnemonic, a link
// across an operand), each as "text: why".
QStringList paintedAcrossBars(const PaintedWidget &painted);

// The operands of which no painted text holds the whole: cut, or not drawn at all.
QStringList operandsNotWhole(const PaintedWidget &painted, const QStringList &operands);

} // namespace ladder_test
