#pragma once
// The plane entities an imported graphic is made of: lines, arcs, circles and splines taken
// from a DXF drawing, plus the joining lines the path builder puts between them. Coordinates
// are the drawing's own units; only x and y are kept. Each record has one stream form; an
// entity list is an i32 count followed by the records (see CADReader).

#include <QDataStream>
#include <QPointF>
#include <QVector>

#include <memory>

// What the drawing reader hands over for each entity it takes (the drawing's own values).
struct CadLine
{
    double x1 = 0, y1 = 0; // start
    double x2 = 0, y2 = 0; // end
};

struct CadArc
{
    double cx = 0, cy = 0, radius = 0;
    double startAngle = 0, endAngle = 0; // radians, counter-clockwise from the x axis
};

struct CadCircle
{
    double cx = 0, cy = 0, radius = 0;
};

struct CadSpline
{
    int degree = 0;
    int knotCount = 0;    // as the drawing declares it
    int controlCount = 0; // as the drawing declares it
    QVector<double> knots;
    QVector<double> weights; // only those the drawing gives
    QVector<QPointF> controlPoints;
};

class MyData
{
public:
    enum Kind : quint8 { Line = 0, Arc = 1, Circle = 2, Spline = 3 };

    virtual ~MyData() = default;
    MyData(const MyData&) = delete;
    MyData& operator=(const MyData&) = delete;

    float startX = 0, startY = 0;
    float endX = 0, endY = 0;
    quint8 kind;
    quint8 fromDrawing = 0; // 1: taken from a drawing; 0: made from coordinates

    // Writes the record and leaves the stream at single floating-point precision.
    virtual bool write(QDataStream& s) const = 0;
    // Reads the record after its kind byte (read by readCadEntity).
    virtual bool read(QDataStream& s) = 0;
    // Whether other can follow this entity: 1 an end of it lies within tolerance of this
    // entity's end (other is turned so that end is its start), 2 it is the nearest so far
    // (best lowered; other may be turned), 0 neither.
    virtual quint8 connectsTo(double tolerance, double& best, MyData& other) const;
    // For a search over many entities: a bound on squared distances from the tolerance and the
    // best distance so far, and whether both ends of other lie beyond it (connectsTo then
    // gives 0). The bound's margin keeps rounding from ruling out an entity the distances
    // themselves would take; an overflow or a NaN is never beyond it.
    static double reachBound(double tolerance, double best)
    {
        const double reach = tolerance > best ? tolerance : best;
        return reach * reach * (1.0 + 1e-9);
    }
    bool endsBeyond(const MyData& other, double bound) const
    {
        const double sx = double(other.startX) - double(endX);
        const double sy = double(other.startY) - double(endY);
        const double ex = double(other.endX) - double(endX);
        const double ey = double(other.endY) - double(endY);
        return sx * sx + sy * sy > bound && ex * ex + ey * ey > bound;
    }
    // Reverses the direction of travel.
    virtual void reverse();
    virtual bool isShorterThan(double tolerance) const = 0;

    // True when every coordinate and value of the record is a finite number.
    virtual bool isFinite() const;

protected:
    MyData(Kind k, float sx, float sy, float ex, float ey);
    void swapEnds();
};

class MyLineData : public MyData
{
public:
    MyLineData(float sx, float sy, float ex, float ey);
    explicit MyLineData(const CadLine& line);

    bool write(QDataStream& s) const override;
    bool read(QDataStream& s) override;
    bool isShorterThan(double tolerance) const override;
};

// Arcs and circles: a centre and a sense of travel about it. The radius is the distance from
// the centre to the start point (or to the end point, for the shortness test).
class MyCentredData : public MyData
{
public:
    quint8 clockwise = 0; // 0 counter-clockwise, 1 clockwise, from start to end
    float centreX = 0, centreY = 0;

    bool write(QDataStream& s) const override;
    bool read(QDataStream& s) override;
    // Its diameter, whatever the sweep, against the tolerance.
    bool isShorterThan(double tolerance) const override;
    bool isFinite() const override;

protected:
    MyCentredData(Kind k, float sx, float sy, float ex, float ey, float cx, float cy);
};

class MyArcData : public MyCentredData
{
public:
    MyArcData(float sx, float sy, float ex, float ey, float cx, float cy);
    explicit MyArcData(const CadArc& arc);

    void reverse() override;
};

// A circle starts and ends at its point at angle 0 and makes a full turn.
class MyCircleData : public MyCentredData
{
public:
    MyCircleData(float sx, float sy, float ex, float ey, float cx, float cy);
    explicit MyCircleData(const CadCircle& circle);
};

// A spline keeps its knots scaled so that the last is 1000; its start is its first control
// point and its end its last.
class MySplineData : public MyData
{
public:
    MySplineData(float sx, float sy, float ex, float ey);
    // The drawing's spline needs at least one knot, a last knot other than 0 and at least one
    // control point; check with canTake first.
    explicit MySplineData(const CadSpline& spline);
    static bool canTake(const CadSpline& spline);

    qint32 degree = 0;
    qint32 knotCount = 0;
    QVector<float> weights;
    QVector<float> knots;
    qint32 controlCount = 0;
    QVector<QPointF> controlPoints;

    bool write(QDataStream& s) const override;
    bool read(QDataStream& s) override;
    // Knots become 1000 - k in reverse order; weights and control points are reversed.
    void reverse() override;
    bool isShorterThan(double tolerance) const override;
    bool isFinite() const override;
};

// Reads one entity record: its kind byte, then the record. Kinds other than 0 to 3 give no
// entity and read nothing more.
std::unique_ptr<MyData> readCadEntity(QDataStream& s);

// Distance between two points given in single precision, computed in double precision.
double pointDistance(float x1, float y1, float x2, float y2);
