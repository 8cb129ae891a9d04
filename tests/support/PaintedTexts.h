#pragma once
// What a widget paints as text: a paint device whose engine keeps every string the painters
// draw on it, with the rectangle the string takes (its advance and the font's ascent and
// descent, in the device's coordinates), and every rectangle outline drawn. QWidget::render()
// redirects the painters a widget opens on itself in its paint event, so the texts of a canvas
// whose cells paint with painters of their own are caught as well.

#include <QFont>
#include <QPaintDevice>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class QWidget;

namespace ladder_test {

struct PaintedText
{
    QString text;
    QRectF rect;    // advance by ascent + descent
    qreal baseline; // device y of the baseline
};

class TextRecordingDevice : public QPaintDevice
{
public:
    explicit TextRecordingDevice(const QSize &size);
    ~TextRecordingDevice() override;

    QPaintEngine *paintEngine() const override;

    QVector<PaintedText> texts;
    QVector<QRectF> rects; // outlines drawn, device coordinates

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QSize m_size;
    std::unique_ptr<Engine> m_engine;
};

// Renders widget (and its visible children) and returns what it painted. The pieces one line
// of text is laid out in (a run per script or font) are joined again into that line.
struct PaintedWidget
{
    QVector<PaintedText> texts;
    QVector<QRectF> rects;
};
PaintedWidget paintedBy(QWidget *widget);

// The texts of a painted ladder canvas that do not keep to their room, each as "text: why":
// one that starts inside a drawn outline (a box frame, the current cell's frame) must end
// inside the smallest such outline, and none may reach the right rail at rightRail.
QStringList paintedOutOfRoom(const PaintedWidget &painted, int rightRail);

} // namespace ladder_test
