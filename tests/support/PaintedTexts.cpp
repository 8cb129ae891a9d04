#include "support/PaintedTexts.h"

#include <QWidget>

#include "support/PaintRecorder.h"

namespace ladder_test {

PaintedWidget paintedBy(QWidget *widget)
{
    RecordingDevice device;
    device.size = widget->size();
    widget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    PaintedWidget out;
    for (const PaintOp &op : std::as_const(device.engine.ops)) {
        if (op.kind == PaintOp::Rect && op.pen.style() != Qt::NoPen) {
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

} // namespace ladder_test
