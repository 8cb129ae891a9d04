#include "motion/DxfDrawingReader.h"

#include "motion/CADReader.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// dxflib reads a line with getline into a buffer of DL_DXF_MAXLINE characters; a longer line
// leaves the stream failed but not at its end, and the library then loops for ever.
constexpr std::size_t kMaxLineChars = DL_DXF_MAXLINE - 1;
constexpr double kDegreesPerRadian = 57.29577951308232;

std::string trimmed(const char* text, std::size_t len)
{
    std::size_t b = 0;
    while (b < len && std::isspace(static_cast<unsigned char>(text[b])))
        ++b;
    while (len > b && std::isspace(static_cast<unsigned char>(text[len - 1])))
        --len;
    return std::string(text + b, len - b);
}

// dxflib reads numbers with strtol and keeps them as int.
int libraryInt(const std::string& text)
{
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

// What one entity of the drawing holds of the groups that make up a spline. dxflib zero-pads
// knots to the declared count and gives every control point a weight of 1; these tallies say
// how many knots, weights and control points the drawing really gives.
struct SplineTally
{
    int knots = 0;
    int weights = 0;
    int controlPoints = 0;
    bool declaresKnots = false;
    bool declaresControlPoints = false;
};

// Looks at every line before dxflib reads it: finds the section and end markers, refuses a
// declared count that would make dxflib allocate more than the drawing's bytes can describe,
// and tallies the spline groups of each entity.
class GroupWatch
{
public:
    explicit GroupWatch(qsizetype bytes)
        // Each element a count announces takes at least one group of two short lines.
        : m_countLimit(std::min<qint64>(bytes / 5, INT_MAX / 4))
    {
    }

    // False stops the drawing there.
    bool see(const char* line, std::size_t len)
    {
        const bool isCode = m_codeLine;
        m_codeLine = !m_codeLine;
        if (isCode) {
            m_code = libraryInt(trimmed(line, len));
            // dxflib finishes the entity before (and reports it) when it reads the group that
            // follows a code 0 or 9, which begins the next one.
            if (m_code == 0 || m_code == 9) {
                m_finished = m_current;
                m_current = SplineTally();
            }
            return true;
        }
        const std::string value = trimmed(line, len);
        if (m_code == 0 || m_code == 9) {
            m_type = value;
            if (m_code == 0 && value == "SECTION")
                m_sawSection = true;
            if (m_code == 0 && value == "EOF")
                m_sawEnd = true;
            return true;
        }
        switch (m_code) {
        case 40: ++m_current.knots; break;
        case 41: ++m_current.weights; break;
        case 10: ++m_current.controlPoints; break;
        case 72: m_current.declaresKnots = true; break;
        case 73: m_current.declaresControlPoints = true; break;
        default: break;
        }
        if (allocatesByCount() && libraryInt(value) > m_countLimit) {
            m_refused = true;
            return false;
        }
        return true;
    }

    bool drawingRead() const { return m_sawSection && m_sawEnd && !m_refused; }
    // The tallies of the entity dxflib has just finished.
    const SplineTally& finishedEntity() const { return m_finished; }

private:
    // The counts dxflib allocates arrays by: knots, control points and fit points of a spline,
    // vertices of a light-weight polyline and of a leader.
    bool allocatesByCount() const
    {
        if (m_type == "SPLINE")
            return m_code == 72 || m_code == 73 || m_code == 74;
        if (m_type == "LWPOLYLINE")
            return m_code == 90;
        if (m_type == "LEADER")
            return m_code == 76;
        return false;
    }

    const qint64 m_countLimit;
    bool m_codeLine = true;
    int m_code = -1;
    std::string m_type;
    SplineTally m_current;
    SplineTally m_finished;
    bool m_sawSection = false;
    bool m_sawEnd = false;
    bool m_refused = false;
};

// Serves the drawing to dxflib one line at a time, so that GroupWatch sees each line before
// the library acts on it; a line too long for the library is cut to the longest it reads.
class LineFeed : public std::streambuf
{
public:
    LineFeed(const QByteArray& bytes, GroupWatch& watch)
        : m_data(bytes.constData()), m_size(bytes.size()), m_watch(watch)
    {
    }

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        if (m_stopped || m_pos >= m_size)
            return traits_type::eof();
        const char* begin = m_data + m_pos;
        const auto* newline =
            static_cast<const char*>(std::memchr(begin, '\n', std::size_t(m_size - m_pos)));
        const char* end = newline ? newline : m_data + m_size;
        const std::size_t len = std::size_t(end - begin);
        m_pos = (newline ? newline + 1 : end) - m_data;
        if (!m_watch.see(begin, std::min(len, kMaxLineChars))) {
            m_stopped = true;
            return traits_type::eof();
        }
        if (len > kMaxLineChars) {
            std::memcpy(m_cut, begin, kMaxLineChars);
            m_cut[kMaxLineChars] = '\n';
            setg(m_cut, m_cut, m_cut + kMaxLineChars + 1);
        } else {
            // The library only reads what it is served.
            char* first = const_cast<char*>(begin);
            setg(first, first, first + len + (newline ? 1 : 0));
        }
        return traits_type::to_int_type(*gptr());
    }

    // dxflib moves to the start before it reads; nothing else is offered.
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override
    {
        if (off != 0 || dir != std::ios_base::beg || m_pos != 0)
            return pos_type(off_type(-1));
        return pos_type(0);
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override
    {
        return seekoff(off_type(pos), std::ios_base::beg, which);
    }

private:
    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    bool m_stopped = false;
    GroupWatch& m_watch;
    char m_cut[kMaxLineChars + 1];
};

// dxflib's callbacks, turned into the reader's entities. A spline arrives in pieces (its
// header, each control point, each knot) and is handed over at its end.
class Callbacks : public DL_CreationAdapter
{
public:
    Callbacks(CADReader& reader, const GroupWatch& watch) : m_reader(reader), m_watch(watch) {}

    void addLine(const DL_LineData& d) override { m_reader.addLine({d.x1, d.y1, d.x2, d.y2}); }

    void addArc(const DL_ArcData& d) override
    {
        m_reader.addArc({d.cx, d.cy, d.radius, d.angle1 / kDegreesPerRadian,
                         d.angle2 / kDegreesPerRadian});
    }

    void addCircle(const DL_CircleData& d) override { m_reader.addCircle({d.cx, d.cy, d.radius}); }

    void addSpline(const DL_SplineData& d) override
    {
        finishSpline();
        m_spline.emplace();
        m_spline->tally = m_watch.finishedEntity();
        m_spline->data.degree = int(d.degree);
        m_spline->data.knotCount = int(d.nKnots);
        m_spline->data.controlCount = int(d.nControl);
    }

    void addControlPoint(const DL_ControlPointData& d) override
    {
        if (m_spline)
            m_spline->points.push_back({d.x, d.y, d.w});
    }

    void addKnot(const DL_KnotData& d) override
    {
        if (m_spline)
            m_spline->knots.push_back(d.k);
    }

    void endEntity() override { finishSpline(); }

    // Takes only what the drawing gives: dxflib's padding knots and default weights are left.
    void finishSpline()
    {
        if (!m_spline)
            return;
        PendingSpline p = std::move(*m_spline);
        m_spline.reset();
        if (!p.tally.declaresKnots || !p.tally.declaresControlPoints)
            return;
        const auto knots = std::min<std::size_t>(std::size_t(p.tally.knots), p.knots.size());
        const auto points =
            std::min<std::size_t>(std::size_t(p.tally.controlPoints), p.points.size());
        const auto weights = std::min<std::size_t>(std::size_t(p.tally.weights), p.points.size());
        for (std::size_t i = 0; i < knots; ++i)
            p.data.knots.append(p.knots[i]);
        for (std::size_t i = 0; i < points; ++i)
            p.data.controlPoints.append(QPointF(p.points[i].x, p.points[i].y));
        for (std::size_t i = 0; i < weights; ++i)
            p.data.weights.append(p.points[i].w);
        m_reader.addSpline(p.data);
    }

private:
    struct Point
    {
        double x, y, w;
    };
    struct PendingSpline
    {
        CadSpline data;
        SplineTally tally;
        std::vector<double> knots;
        std::vector<Point> points;
    };

    CADReader& m_reader;
    const GroupWatch& m_watch;
    std::optional<PendingSpline> m_spline;
};

} // namespace

bool readDxfDrawing(const QByteArray& bytes, CADReader& reader)
{
    // The binary form is not read; served as lines it would only be noise to the library.
    if (bytes.startsWith("AutoCAD Binary DXF"))
        return false;
    GroupWatch watch(bytes.size());
    LineFeed feed(bytes, watch);
    std::istream in(&feed);
    Callbacks callbacks(reader, watch);
    try {
        DL_Dxf dxf;
        dxf.in(in, &callbacks);
        callbacks.finishSpline();
    } catch (const std::exception&) {
        // Out of memory or any other failure inside the library fails the drawing.
        return false;
    }
    return watch.drawingRead();
}
