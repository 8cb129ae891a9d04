#include "support/PaintedTexts.h"

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

#include "PictureCheck.h"
#include "editor/QPaintrArea.h"
#include "support/PaintRecorder.h"

namespace ladder_test {

namespace {

// The pixels the text of op inks, drawn alone in black on white at the device pixel ratio
// dpr and judged by contrast (picture_check::inkBounds), in the device coordinates of op (the
// widget's).
QRectF inkOf(const PaintOp &op, qreal dpr)
{
    if (op.text.trimmed().isEmpty())
        return QRectF();
    // Room around the advance for bearings, accents and stretched glyphs, the image's pixels
    // on the widget's: a glyph drawn half a pixel off inks other pixels.
    const qreal pad = std::max<qreal>(op.box.height(), 4);
    const QRectF wide = op.box.adjusted(-pad, -pad, pad, pad);
    const QPointF origin(std::floor(wide.left() * dpr) / dpr, std::floor(wide.top() * dpr) / dpr);
    QImage image(int(std::ceil(wide.width() * dpr)), int(std::ceil(wide.height() * dpr)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setTransform(op.transform * QTransform::fromTranslate(-origin.x(), -origin.y()));
        p.setFont(op.font);
        p.setPen(Qt::black);
        p.drawText(op.pos, op.text);
    }
    const QRect ink = picture_check::inkBounds(image);
    if (ink.isNull())
        return QRectF();
    return QRectF(origin + QPointF(ink.topLeft()) / dpr, QSizeF(ink.size()) / dpr);
}

QString number(qreal v) { return QString::number(v, 'f', 1); }

QString span(const QRectF &r)
{
    return QStringLiteral("x %1..%2, y %3..%4")
        .arg(number(r.left()), number(r.right()), number(r.top()), number(r.bottom()));
}

// The pixels a point of a line of this width covers: lines of whole coordinates drawn without
// antialiasing fill the pixel right and below of each point.
QRectF coveredAt(const QPointF &p, qreal width, qreal offset)
{
    return QRectF(p.x() + offset - width / 2, p.y() + offset - width / 2, width, width);
}

// Whether a line or curve through points (each covering its pixel square) runs through room.
bool runsThrough(const QPolygonF &points, qreal width, qreal offset, const QRectF &room)
{
    for (int i = 1; i < points.size(); ++i) {
        const QPointF a = points.at(i - 1), b = points.at(i);
        const QRectF bounds = QRectF(a, b).normalized().adjusted(-width, -width, width, width);
        if (!bounds.intersects(room))
            continue;
        const int steps = std::max(1, int(std::ceil(QLineF(a, b).length() * 4)));
        for (int s = 0; s <= steps; ++s) {
            const QPointF p = a + (b - a) * (qreal(s) / steps);
            if (coveredAt(p, width, offset).intersects(room))
                return true;
        }
    }
    return false;
}

// The four sides of an outline as lines through their pixels.
QVector<QLineF> sidesOf(const QRectF &r)
{
    const qreal right = r.right() - 1, bottom = r.bottom() - 1;
    return {QLineF(r.left(), r.top(), right, r.top()), QLineF(r.left(), bottom, right, bottom),
            QLineF(r.left(), r.top(), r.left(), bottom), QLineF(right, r.top(), right, bottom)};
}

// The outline of the text's own painter it belongs in: the smallest about its ink's middle,
// else the smallest.
const PaintedOutline *ownOutline(const PaintedWidget &painted, const PaintedText &t)
{
    const auto rank = [&t](const PaintedOutline &o) {
        return std::make_pair(!o.rect.contains(t.ink.center()), o.rect.width() * o.rect.height());
    };
    const PaintedOutline *own = nullptr;
    for (const PaintedOutline &o : painted.outlines) {
        if (o.painter == t.painter && (!own || rank(o) < rank(*own)))
            own = &o;
    }
    return own;
}

} // namespace

PaintedWidget paintedBy(QWidget *widget)
{
    RecordingDevice device;
    device.size = widget->size();
    if (auto *canvas = qobject_cast<QPaintrArea *>(widget)) {
        // Each painter a cell opens draws into the device as a painter of its own, so a text
        // is known by the frame its painter drew (render() would share one painter).
        canvas->setPaintRedirect(&device);
        QPaintEvent event(canvas->rect());
        QCoreApplication::sendEvent(canvas, &event);
        canvas->setPaintRedirect(nullptr);
    } else {
        widget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    const qreal dpr = widget->devicePixelRatioF();
    PaintedWidget out;
    for (const PaintOp &op : std::as_const(device.engine.ops)) {
        const bool drawn = op.pen.style() != Qt::NoPen;
        const qreal width = std::max<qreal>(op.pen.widthF(), 1);
        if (op.kind == PaintOp::Line && drawn) {
            out.lines.append({op.transform.map(op.line), width});
        } else if (op.kind == PaintOp::Rect && drawn) {
            const QRectF rect = op.transform.mapRect(op.rect);
            out.rects.append(rect);
            out.outlines.append({rect, op.painter});
        } else if (op.kind == PaintOp::Path && drawn) {
            for (const QPolygonF &curve : op.path.toSubpathPolygons(op.transform))
                out.arcs.append(curve);
        } else if (op.kind == PaintOp::Text) {
            const qreal baseline = op.transform.map(op.pos).y();
            const QRectF ink = inkOf(op, dpr);
            if (!out.texts.isEmpty()) {
                PaintedText &last = out.texts.last();
                if (last.painter == op.painter && qAbs(last.baseline - baseline) < 0.5
                    && qAbs(last.rect.right() - op.box.left()) < 0.5) {
                    last.text += op.text;
                    last.rect = last.rect.united(op.box);
                    if (!ink.isEmpty())
                        last.ink = last.ink.isEmpty() ? ink : last.ink.united(ink);
                    continue;
                }
            }
            out.texts.append({op.text, op.box, baseline, ink, op.painter});
        }
    }
    return out;
}

QStringList paintedOutOfRoom(const PaintedWidget &painted, int rightRail)
{
    QStringList out;
    constexpr qreal slack = 0.01; // of the device pixel ratio's divisions
    for (const PaintedText &t : painted.texts) {
        if (t.ink.isEmpty())
            continue;
        if (const PaintedOutline *own = ownOutline(painted, t)) {
            if (!own->rect.adjusted(-slack, -slack, slack, slack).contains(t.ink))
                out << QStringLiteral("\"%1\" inks %2, outside its frame (%3)")
                           .arg(t.text, span(t.ink), span(own->rect));
        } else {
            // Outlines that end before the rail: the canvas background and the network marks
            // reach it or beyond.
            const QPointF anchor(t.ink.left() + 1, t.ink.center().y());
            const QRectF *room = nullptr;
            for (const QRectF &r : painted.rects) {
                const qreal area = r.width() * r.height();
                if (r.right() < rightRail && r.contains(anchor)
                    && (!room || area < room->width() * room->height()))
                    room = &r;
            }
            if (room && t.ink.right() > room->right() + 0.5)
                out << QStringLiteral("\"%1\" ends at x %2, past its frame (%3..%4)")
                           .arg(t.text, number(t.ink.right()), number(room->left()),
                                number(room->right()));
        }
        if (t.ink.right() > rightRail - 1)
            out << QStringLiteral("\"%1\" ends at x %2, over the right rail at %3")
                       .arg(t.text, number(t.ink.right()))
                       .arg(rightRail);
    }
    return out;
}

QStringList paintedAcrossBars(const PaintedWidget &painted)
{
    // Lines of whole coordinates fill the pixel right and below their points; curves are
    // antialiased about theirs.
    struct Stroke { QPolygonF points; qreal width; qreal offset; int painter; };
    QVector<Stroke> strokes;
    for (const PaintedLine &l : painted.lines)
        strokes.append({QPolygonF{l.line.p1(), l.line.p2()}, l.width, 0.5, -1});
    for (const QPolygonF &arc : painted.arcs)
        strokes.append({arc, 1, 0, -1});
    // Outlines cross the texts of other painters only: a text's own frame is its room.
    for (const PaintedOutline &o : painted.outlines)
        for (const QLineF &side : sidesOf(o.rect))
            strokes.append({QPolygonF{side.p1(), side.p2()}, 1, 0.5, o.painter});
    QStringList out;
    for (const PaintedText &t : painted.texts) {
        // A stroke over the ink's outermost pixel row or column only grazes it.
        const QRectF inner = t.ink.adjusted(1, 1, -1, -1);
        if (inner.isEmpty())
            continue;
        for (const Stroke &s : std::as_const(strokes)) {
            if (s.painter == t.painter || !runsThrough(s.points, s.width, s.offset, inner))
                continue;
            const QRectF bounds = s.points.boundingRect();
            out << QStringLiteral("\"%1\" (ink %2) is crossed by a line or arc at %3")
                       .arg(t.text, span(t.ink), span(bounds));
            break;
        }
    }
    return out;
}

QStringList operandsNotWhole(const PaintedWidget &painted, const QStringList &operands)
{
    QStringList out;
    for (const QString &operand : operands) {
        const bool whole = std::any_of(painted.texts.cbegin(), painted.texts.cend(),
                                       [&](const PaintedText &t) { return t.text.contains(operand); });
        if (!whole)
            out << QStringLiteral("operand %1 is not painted whole").arg(operand);
    }
    return out;
}

} // namespace ladder_test
