#include "support/PaintedTexts.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QWidget>

namespace ladder_test {

// Keeps texts and rectangle outlines; everything else is dropped. It claims every feature, so
// the painter hands it each call untransformed with the transform in its state.
class TextRecordingDevice::Engine : public QPaintEngine
{
public:
    explicit Engine(TextRecordingDevice *device) : QPaintEngine(AllFeatures), m_device(device) {}

    bool begin(QPaintDevice *) override
    {
        m_transform = QTransform();
        m_outlined = true;
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
        if (state.state() & DirtyPen)
            m_outlined = state.pen().style() != Qt::NoPen;
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawLines(const QLineF *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawRects(const QRectF *rects, int count) override
    {
        if (!m_outlined)
            return;
        for (int i = 0; i < count; ++i)
            m_device->rects.append(m_transform.mapRect(rects[i]));
    }
    void drawRects(const QRect *rects, int count) override
    {
        if (!m_outlined)
            return;
        for (int i = 0; i < count; ++i)
            m_device->rects.append(m_transform.mapRect(QRectF(rects[i])));
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        const QRectF local(p.x(), p.y() - item.ascent(), item.width(),
                           item.ascent() + item.descent());
        const QRectF rect = m_transform.mapRect(local);
        const qreal baseline = m_transform.map(p).y();
        if (!m_device->texts.isEmpty()) {
            PaintedText &last = m_device->texts.last();
            if (qAbs(last.baseline - baseline) < 0.5 && qAbs(last.rect.right() - rect.left()) < 0.5) {
                last.text += item.text();
                last.rect = last.rect.united(rect);
                return;
            }
        }
        m_device->texts.append({item.text(), rect, baseline});
    }

private:
    TextRecordingDevice *m_device;
    QTransform m_transform;
    bool m_outlined = true; // the pen draws: a fill alone is no outline
};

TextRecordingDevice::TextRecordingDevice(const QSize &size)
    : m_size(size), m_engine(std::make_unique<Engine>(this))
{
}

TextRecordingDevice::~TextRecordingDevice() = default;

QPaintEngine *TextRecordingDevice::paintEngine() const
{
    return m_engine.get();
}

int TextRecordingDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return m_size.width();
    case PdmHeight: return m_size.height();
    case PdmWidthMM: return qRound(m_size.width() * 25.4 / 96);
    case PdmHeightMM: return qRound(m_size.height() * 25.4 / 96);
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    }
    return 0;
}

PaintedWidget paintedBy(QWidget *widget)
{
    TextRecordingDevice device(widget->size());
    widget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    return {device.texts, device.rects};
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
