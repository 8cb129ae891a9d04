#pragma once
// What a widget paints as text, read through the recording paint device
// (support/PaintRecorder.h): the ladder canvas's paint redirection (or QWidget::render() for
// another widget) sends it the painters the widget opens on itself in its paint event, so the
// texts of a canvas whose cells paint with painters of their own are caught as well, each with
// the rectangle it takes and the rectangle its ink covers, and so are the outlines, lines and
// arcs drawn, each with the painter that drew it.

#include <QLineF>
#include <QPolygonF>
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
    // The pixels the text inks, drawn alone at the widget's device pixel ratio and judged by
    // contrast (darker than mid-grey in black on white), in the widget's coordinates; empty
    // for a text that inks nothing.
    QRectF ink;
    int painter = 0; // the painter that drew it (see PaintOp::painter)
};

struct PaintedOutline
{
    QRectF rect; // its outer edge: the drawn lines lie just inside it
    int painter = 0;
};

struct PaintedLine
{
    QLineF line;
    qreal width = 1; // of the pen
};

// What widget (and its visible children) paint. The pieces one line of text is laid out in (a
// run per script or font) are joined again into that line.
struct PaintedWidget
{
    QVector<PaintedText> texts;
    QVector<QRectF> rects; // outlines (a pen drawing them), in the widget's coordinates
    QVector<PaintedOutline> outlines; // the rects with their painters
    QVector<PaintedLine> lines;       // every line drawn (contact bars, links, rails, wires)
    QVector<QPolygonF> arcs;          // drawn curves (a coil's arcs), flattened
};
PaintedWidget paintedBy(QWidget *widget);

// The texts of a painted ladder canvas that do not keep to their room, each as "text: why".
// A text whose painter drew an outline (a box and its frame, a comment block) must ink only
// inside that outline, on every side; any other text that starts inside a drawn outline (the
// current cell's frame) must end inside the smallest such outline. None may reach the right
// rail at rightRail. A pixel over a line is allowed.
QStringList paintedOutOfRoom(const PaintedWidget &painted, int rightRail);

// The texts a drawn line or curve runs through (a contact's bar across its mnemonic, a coil's
// arc across its letter, a link across an operand, another cell's frame), each as "text: why".
// A line that only grazes the ink's outermost pixels does not count.
QStringList paintedAcrossBars(const PaintedWidget &painted);

// The operands of which no painted text holds the whole: cut, or not drawn at all.
QStringList operandsNotWhole(const PaintedWidget &painted, const QStringList &operands);

} // namespace ladder_test
