#pragma once
// One DXF drawing as an ordered list of plane entities: read from the drawing file (lines,
// arcs, circles and splines, wherever the drawing holds them), named after its file, ordered
// into one path from the origin, measured, and shown as a small preview picture.

#include "motion/ImportedEntities.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

class CADReader
{
public:
    CADReader() = default;
    ~CADReader();
    CADReader(const CADReader&) = delete;
    CADReader& operator=(const CADReader&) = delete;

    // The drawing reader's callbacks: each appends the entity made from what it is given.
    // An entity holding a value that is not a finite number is dropped, as is a spline
    // without knots or control points or whose last knot is 0.
    void addLine(const CadLine& line);
    void addArc(const CadArc& arc);
    void addCircle(const CadCircle& circle);
    void addSpline(const CadSpline& spline);

    // Reads a DXF drawing file and, when it reads, names the graphic after the file. The list
    // is not cleared first; what was taken before a failure stays in it.
    bool readDxfFile(const QString& path);
    // Reads the bytes of a DXF drawing (text form). False for a binary drawing, for one
    // without a section and the end marker, and for damaged declared counts.
    bool readDxfBytes(const QByteArray& bytes);

    // Sets the name from a path or a stored name: its last part after "/" or "\", without a
    // trailing ".dxf" (lower case only).
    void graphicNameFromPath(const QString& text);
    const QString& name() const { return m_name; }

    QList<MyData*>& entities() { return m_entities; }
    const QList<MyData*>& entities() const { return m_entities; }
    // A copy of the list; the entities still belong to this reader.
    QList<MyData*> entityList() const { return m_entities; }

    // The entity list: an i32 count, then the records. Reading appends; every entity read
    // after the first starts where the one before it ends.
    void writeCadEntities(QDataStream& s) const;
    void readCadEntities(QDataStream& s);

    // Widens the box by the drawing entities (joining lines do not count); the first one
    // replaces what the caller passed in. Unchanged when there is none.
    void graphicBoundingBox(float& maxX, float& minX, float& maxY, float& minY) const;

    // Orders the entities into one path starting at the origin (once: a built list starts
    // with the joining line from the origin and is left alone).
    void buildEntityPath();

    // Renders the preview picture; false when it cannot be painted.
    bool renderGraphicPreview();
    // Renders anew and gives a copy of the preview; ok tells whether it was rendered.
    QImage previewImage(bool* ok = nullptr);
    const QImage& preview() const { return m_preview; }

    // The preview is a crop of a 10000 x 10000 canvas with the origin at its centre. These
    // give that crop and paint any region of the canvas as the whole canvas would show it
    // (pixels off the canvas stay white); only the region is allocated.
    QRect previewCrop() const;
    QImage paintCanvasRegion(const QRect& region) const;

private:
    struct PreviewFrame
    {
        float scale; // drawing units to canvas pixels
        QRect crop;  // on the canvas
    };
    void append(std::unique_ptr<MyData> e);
    PreviewFrame previewFrame() const;
    QImage paintRegion(const QRect& region, float scale) const;

    QList<MyData*> m_entities;
    QString m_name;
    QImage m_preview;
};

// Angles in degrees (f32) of an arc's start and end about its centre, with the end adjusted
// by 360 so that going from start to end follows the arc's sense; the sweep is end - start.
// Coordinates are multiplied by scale first.
struct ArcAngles
{
    float start = 0;
    float end = 0;
};
ArcAngles arcAngles(const MyCentredData& arc, float scale = 1.0f);
