#include "support/PaintedTexts.h"

#include <QWidget>

#include <algorithm>

#include "support/PaintRecorder.h"

namespace ladder_test {

PaintedWidget paintedBy(QWidget *widget)
{
    RecordingDevice device;
    device.size = widget->size();
    widget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    PaintedWidget out;
    for (const PaintOp &op : std::as_const(device.engine.ops)) {
        if (op.kind == PaintOp::Line && qAbs(op.line.dx()) < 0.5 && op.pen.style() != Qt::NoPen) {
            out.bars.append(op.transform.map(op.line));
        } else if (op.kind == PaintOp::Rect && op.pen.style() != Qt::NoPen) {
            out.rects.append(op.transform.mapRect(op.rect));
        } else if (op.kind == PaintOp::Text) {
            const qreal baseline = op.transform.map(op.pos).y();
            if (!out.texts.isEmpty()) {
                PaintedText &last = out.texts.last();
                if (qAbs(last.baseline - baseline) < 0.5 && qAbs(last.rect.right() - op.box.left()) < 0.5) {
                    last.text += op.text;
                    last.rect = last.rect.united(op.box);
                    continue;
                }
            }
            out.texts.append({op.text, op.box, baseline});
        }
    }
    return out;
}

QStringList paintedOutOfRoom(const PaintedWidget &painted, int rightRail)
{
    QStringList out;
    const auto number = [](qreal v) { return QString::number(v, 'f', 1); };
    for (const PaintedText &t : painted.texts) {
        if (t.text.trimmed().isEmpty())
            continue;
        const QPointF anchor(t.rect.left() + 1, t.rect.center().y());
        // Outlines that end before the rail: the canvas background and the network marks
        // reach it or beyond.
        const QRectF *room = nullptr;
        for (const QRectF &r : painted.rects) {
            const qreal area = r.width() * r.height();
            if (r.right() < rightRail && r.contains(anchor)
                && (!room || area < room->width() * room->height()))
                room = &r;
        }
        if (room && t.rect.right() > room->right() + 0.5)
            out << QStringLiteral("\"%1\" ends at x %2, past its frame (%3..%4)")
                       .arg(t.text, number(t.rect.right()), number(room->left()),
                            number(room->right()));
        else if (t.rect.right() > rightRail - 1)
            out << QStringLiteral("\"%1\" ends at x %2, over the right rail at %3")
                       .arg(t.text, number(t.rect.right()))
                       .arg(rightRail);
    }
    return out;
}

QStringList paintedAcrossBars(const PaintedWidget &painted)
{
    QStringList out;
    for (const PaintedText &t : painted.texts) {
        if (t.text.trimmed().isEmpty())
            continue;
        // The middle half of the text's height: a line that only grazes the ascent or the
        // descent of a neighbour's text does not count.
        const qreal top = t.rect.top() + t.rect.height() / 4;
        const qreal bottom = t.rect.bottom() - t.rect.height() / 4;
        for (const QLineF &bar : painted.bars) {
            const qreal x = bar.x1();
            const qreal y1 = qMin(bar.y1(), bar.y2()), y2 = qMax(bar.y1(), bar.y2());
            if (x > t.rect.left() + 0.5 && x < t.rect.right() - 0.5 && y1 < bottom && y2 > top) {
                out << QStringLiteral("\"%1\" (x %2..%3) is crossed by a line at x %4")
                           .arg(t.text, QString::number(t.rect.left(), 'f', 1),
                                QString::number(t.rect.right(), 'f', 1), QString::number(x, 'f', 1));
                break;
            }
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
