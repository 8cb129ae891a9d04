#pragma once
// A paint device whose engine records every primitive with the painter state it was drawn
// in, so the painting tests compare exact coordinates instead of pixels; the window walk reads
// the texts painted on the canvas through it (support/PaintedTexts.h).

#include <QBrush>
#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTextItem>
#include <QTransform>
#include <QVector>

struct PaintOp
{
    enum Kind { Line, Rect, Text, Path, Other };
    Kind kind = Other;
    QLineF line;       // Line
    QRectF rect;       // Rect
    QPointF pos;       // Text: start of the baseline
    QString text;      // Text
    QRectF box;        // Text: its advance by the font's ascent and descent, on the device
    QPainterPath path; // Path (arcs)
    QPen pen;
    QBrush brush;
    QFont font;
    bool antialias = false;
    QTransform transform; // the painter's, from its coordinates to the device's
    int painter = 0;      // which painter drew it: the n-th begun on the device (from 1)
};

class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QVector<PaintOp> ops;
    int begins = 0;

    bool begin(QPaintDevice *) override
    {
        ++begins;
        m_antialias = false; // a new painter starts without render hints
        m_transform = QTransform();
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &s) override
    {
        const QPaintEngine::DirtyFlags f = s.state();
        if (f & DirtyPen)
            m_pen = s.pen();
        if (f & DirtyBrush)
            m_brush = s.brush();
        if (f & DirtyFont)
            m_font = s.font();
        if (f & DirtyHints)
            m_antialias = s.renderHints().testFlag(QPainter::Antialiasing);
        if (f & DirtyTransform)
            m_transform = s.transform();
    }

    void drawLines(const QLine *lines, int n) override
    {
        for (int i = 0; i < n; ++i)
            add(PaintOp::Line).line = QLineF(lines[i]);
    }
    void drawLines(const QLineF *lines, int n) override
    {
        for (int i = 0; i < n; ++i)
            add(PaintOp::Line).line = lines[i];
    }
    void drawRects(const QRect *rects, int n) override
    {
        for (int i = 0; i < n; ++i)
            add(PaintOp::Rect).rect = QRectF(rects[i]);
    }
    void drawRects(const QRectF *rects, int n) override
    {
        for (int i = 0; i < n; ++i)
            add(PaintOp::Rect).rect = rects[i];
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        PaintOp &op = add(PaintOp::Text);
        op.pos = p;
        op.text = item.text();
        op.box = m_transform.mapRect(QRectF(p.x(), p.y() - item.ascent(), item.width(),
                                            item.ascent() + item.descent()));
    }
    void drawPath(const QPainterPath &path) override { add(PaintOp::Path).path = path; }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { add(PaintOp::Other); }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override
    {
        add(PaintOp::Other);
    }

private:
    PaintOp &add(PaintOp::Kind kind)
    {
        PaintOp op;
        op.kind = kind;
        op.pen = m_pen;
        op.brush = m_brush;
        op.font = m_font;
        op.antialias = m_antialias;
        op.transform = m_transform;
        op.painter = begins;
        ops.append(op);
        return ops.last();
    }

    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
    bool m_antialias = false;
    QTransform m_transform;
};

class RecordingDevice : public QPaintDevice
{
public:
    RecordingEngine engine;
    QSize size{2000, 2000};

    QPaintEngine *paintEngine() const override { return const_cast<RecordingEngine *>(&engine); }

    QVector<PaintOp> ofKind(PaintOp::Kind kind) const
    {
        QVector<PaintOp> out;
        for (const PaintOp &op : engine.ops)
            if (op.kind == kind)
                out.append(op);
        return out;
    }
    QVector<QLineF> lines() const
    {
        QVector<QLineF> out;
        for (const PaintOp &op : engine.ops)
            if (op.kind == PaintOp::Line)
                out.append(op.line);
        return out;
    }
    QStringList texts() const
    {
        QStringList out;
        for (const PaintOp &op : engine.ops)
            if (op.kind == PaintOp::Text)
                out.append(op.text);
        return out;
    }
    // The text op whose text is `text`; a Other-kind op when there is none.
    PaintOp textOp(const QString &text) const
    {
        for (const PaintOp &op : engine.ops)
            if (op.kind == PaintOp::Text && op.text == text)
                return op;
        return PaintOp();
    }
    void clear()
    {
        engine.ops.clear();
        engine.begins = 0;
    }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return size.width();
        case PdmHeight: return size.height();
        case PdmWidthMM: return qRound(size.width() * 25.4 / 96);
        case PdmHeightMM: return qRound(size.height() * 25.4 / 96);
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }
};
