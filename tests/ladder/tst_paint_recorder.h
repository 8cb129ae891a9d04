/*
 * A paint device that records every primitive its painter draws, for the painting tests. When a
 * QPainter starts on a RecordingDevice, QPainter gets the device's one RecordingEngine. That
 * engine counts the start and tracks the pen, brush, font and antialias hint from updateState.
 * Each draw call appends a PaintOp that carries a copy of that state. Tests read engine.ops
 * through the device's filters and call clear between cases. The device reports itself as 2000 by
 * 2000 pixels at 96 dpi with a pixel ratio of 1.
 */
#pragma once
// A paint device whose engine records every primitive with the painter state it was drawn
// in, so the painting tests compare exact coordinates instead of pixels.

#include <QBrush>
#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QVector>

// One recorded primitive. Only the geometry field that matches kind is filled. Pen, brush, font
// and antialias are the engine's state at the moment of the draw call, so a test can check the
// style each primitive was drawn with.
struct PaintOp
{
    enum Kind { Line, Rect, Text, Path, Other };
    Kind kind = Other;
    QLineF line;       // Line
    QRectF rect;       // Rect
    QPointF pos;       // Text: start of the baseline
    QString text;      // Text
    QPainterPath path; // Path (arcs)
    QPen pen;
    QBrush brush;
    QFont font;
    bool antialias = false;
};

class RecordingEngine : public QPaintEngine
{
public:
    // Declaring every feature keeps QPainter from turning lines, rects and text into other
    // primitives before they reach the engine.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QVector<PaintOp> ops;
    // Counts begin calls since construction or the last RecordingDevice::clear, so a test can tell
    // how many painters ran on the device.
    int begins = 0;

    bool begin(QPaintDevice *) override
    {
        ++begins;
        m_antialias = false; // a new painter starts without render hints
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only the parts flagged dirty are copied, so a pen set once stays in effect for every later
    // primitive until the painter changes it.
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
    }

    // Integer lines are widened to QLineF, so tests compare one type whichever overload QPainter
    // chose.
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
    // Integer rects are widened to QRectF for the same reason as the lines.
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
    // Keeps the item's text and its baseline start, but no glyph geometry.
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        PaintOp &op = add(PaintOp::Text);
        op.pos = p;
        op.text = item.text();
    }
    void drawPath(const QPainterPath &path) override { add(PaintOp::Path).path = path; }
    // Polygons and pixmaps are counted as Other with their state, but their geometry is not kept.
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { add(PaintOp::Other); }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override
    {
        add(PaintOp::Other);
    }

private:
    // Returns a reference into ops. Each caller writes its field at once, because the next append
    // may move the vector's storage.
    PaintOp &add(PaintOp::Kind kind)
    {
        PaintOp op;
        op.kind = kind;
        op.pen = m_pen;
        op.brush = m_brush;
        op.font = m_font;
        op.antialias = m_antialias;
        ops.append(op);
        return ops.last();
    }

    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
    bool m_antialias = false;
};

class RecordingDevice : public QPaintDevice
{
public:
    RecordingEngine engine;

    // paintEngine is const, but the painter must update the engine, hence the const_cast.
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
        // The first match in draw order wins, so a later text with the same string is never
        // returned.
        for (const PaintOp &op : engine.ops)
            if (op.kind == PaintOp::Text && op.text == text)
                return op;
        return PaintOp();
    }
    void clear()
    {
        engine.ops.clear();
        // begins is reset too, so a test after clear sees only its own painters.
        engine.begins = 0;
    }

protected:
    // 2000 pixels over 529 mm gives 2000 / (529 / 25.4) ≈ 96 dpi, which matches the dpi values
    // reported below.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 2000;
        case PdmHeight: return 2000;
        case PdmWidthMM: return 529;
        case PdmHeightMM: return 529;
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        // Reporting the scale factor itself means the scaled ratio stands for 1.0, matching
        // PdmDevicePixelRatio.
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }
};
