// Draws the program's icons: simple pictures of our own, 32 x 32 pixels (and a few larger
// pictures), written as PNG files under the folder named on the command line. A picture served
// under ":/<path>.ico" or ":/<path>.jpg" is the file "<path>.ico.png" or "<path>.jpg.png" (the
// resource list strips the ".png"). Run by the target regenerate_icons;
// the pictures it writes are kept in the repository.

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QTextStream>

#include <functional>

namespace {

// Width and height of every entry from icons(). pictures() carries its own sizes.
constexpr int kSize = 32;

// Colours shared by the drawings. Tints come from lighter() and darker() rather than extra
// constants.
const QColor kInk(40, 48, 64);
const QColor kBlue(47, 111, 191);
const QColor kGreen(46, 157, 74);
const QColor kRed(210, 60, 60);
const QColor kOrange(224, 138, 30);
const QColor kPurple(122, 79, 191);
const QColor kTeal(31, 154, 154);
const QColor kGrey(107, 114, 128);
const QColor kYellow(242, 194, 48);
// Off-white fill shared by page(), table(), rows() and the label field of the module picture.
const QColor kPaper(252, 252, 248);

using Draw = std::function<void(QPainter &)>;

// Round caps and joins soften the ends and corners of thick strokes at this small size. The width
// defaults to 2 pixels.
QPen pen(const QColor &c, qreal w = 2.0)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QFont glyphFont(int px, bool bold = true)
{
    // If this family is not installed, Qt's font matching substitutes another, which changes the
    // look of every text drawn here.
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    // Pixel size rather than point size, so a glyph's height in the image does not depend on the
    // resolution the platform reports.
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// Centres s in r both ways. A text wider than r is not shrunk to fit.
void text(QPainter &p, const QRectF &r, const QString &s, const QColor &c, int px)
{
    p.setFont(glyphFont(px));
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, s);
}

// A rounded tile in a colour with a short white text: the fallback look of a command.
void tile(QPainter &p, const QColor &c, const QString &s, int px = 16)
{
    // The gradient runs down the tile from 30 percent lighter at the top to the plain colour at
    // the bottom, inside a border 30 percent darker.
    QLinearGradient g(0, 2, 0, 30);
    g.setColorAt(0, c.lighter(130));
    g.setColorAt(1, c);
    p.setPen(pen(c.darker(130), 1.5));
    p.setBrush(g);
    // Inset by 2.5 so the 1.5-pixel border stays inside the 32 x 32 image.
    p.drawRoundedRect(QRectF(2.5, 2.5, 27, 27), 6, 6);
    text(p, QRectF(2, 2, 28, 28), s, Qt::white, px);
}

void page(QPainter &p, const QRectF &r, const QColor &edge = kInk)
{
    // The folded corner is 30 percent of the width: a page 18 wide gets a fold of 5.4. The outline
    // cuts that corner off, and the two lines after it draw the flap.
    const qreal fold = r.width() * 0.3;
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(pen(edge, 1.5));
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void pageLines(QPainter &p, const QRectF &r, int n)
{
    p.setPen(pen(kGrey, 1.5));
    for (int i = 0; i < n; ++i) {
        // The first line sits 9 below the top of r and each next one 4 lower, inset 3 on both
        // sides. A page at top 3 with n = 3 gets lines at 12, 16 and 20. The lines are not clipped
        // to r.
        const qreal y = r.top() + 9 + i * 4;
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
    }
}

void badgeCircle(QPainter &p, const QPointF &c, const QColor &fill)
{
    // The white rim keeps a badge apart from whatever lies under it. Radius 7 at the default
    // centre (24, 24) covers 17 to 31, the bottom right corner.
    p.setPen(pen(Qt::white, 1.5));
    p.setBrush(fill);
    p.drawEllipse(c, 7, 7);
}

void plusBadge(QPainter &p, const QPointF &c = QPointF(24, 24))
{
    badgeCircle(p, c, kGreen);
    p.setPen(pen(Qt::white, 2.5));
    p.drawLine(c + QPointF(-4, 0), c + QPointF(4, 0));
    p.drawLine(c + QPointF(0, -4), c + QPointF(0, 4));
}

void minusBadge(QPainter &p, const QPointF &c = QPointF(24, 24))
{
    badgeCircle(p, c, kRed);
    p.setPen(pen(Qt::white, 2.5));
    p.drawLine(c + QPointF(-4, 0), c + QPointF(4, 0));
}

void crossBadge(QPainter &p, const QPointF &c = QPointF(24, 24))
{
    badgeCircle(p, c, kRed);
    p.setPen(pen(Qt::white, 2.5));
    p.drawLine(c + QPointF(-3, -3), c + QPointF(3, 3));
    p.drawLine(c + QPointF(3, -3), c + QPointF(-3, 3));
}

void checkBadge(QPainter &p, const QPointF &c = QPointF(24, 24))
{
    badgeCircle(p, c, kGreen);
    p.setPen(pen(Qt::white, 2.5));
    p.drawPolyline(QPolygonF({c + QPointF(-4, 0), c + QPointF(-1, 3), c + QPointF(4, -3)}));
}

void pencil(QPainter &p, const QPointF &tip = QPointF(14, 28), qreal len = 16)
{
    // The pencil is built along its own x axis from the tip, then turned by -45 degrees, which
    // points it up and to the right. With len 16 it is 19 units long, about 13.4 pixels across and
    // 13.4 up, so the default tip (14, 28) puts the eraser end near (27.4, 14.6). save and restore
    // keep the turn out of later drawing.
    p.save();
    p.translate(tip);
    p.rotate(-45);
    p.setPen(pen(kInk, 1.2));
    p.setBrush(kYellow);
    // Body from 5 to len, a wooden tip triangle from 0 to 5, then a 3-unit eraser past len.
    p.drawRect(QRectF(5, -3, len - 5, 6));
    p.setBrush(QColor(240, 200, 160));
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(5, -3), QPointF(5, 3)}));
    p.setBrush(kRed);
    p.drawRect(QRectF(len, -3, 3, 6));
    p.restore();
}

void magnifier(QPainter &p, const QPointF &c = QPointF(13, 13), qreal r = 8)
{
    // The handle is drawn first so the lens, drawn over it, hides its inner end. The handle starts
    // 0.7 r along the diagonal and runs 8 further, so r = 8 at (13, 17) gives a handle from (18.6,
    // 22.6) to (26.6, 30.6).
    p.setPen(pen(kInk, 3));
    p.drawLine(c + QPointF(r * 0.7, r * 0.7), c + QPointF(r * 0.7 + 8, r * 0.7 + 8));
    p.setPen(pen(kInk, 2));
    // Alpha 220 leaves whatever lies under the lens faintly visible.
    p.setBrush(QColor(210, 235, 255, 220));
    p.drawEllipse(c, r, r);
}

void eye(QPainter &p, const QPointF &c, qreal w = 12)
{
    QPainterPath path;
    // Two quadratic curves with control points 0.8 w above and below form an almond. A quadratic
    // bulges half as far as its control point, so w = 12 gives an eye 24 wide and about 9.6 high.
    path.moveTo(c.x() - w, c.y());
    path.quadTo(c.x(), c.y() - w * 0.8, c.x() + w, c.y());
    path.quadTo(c.x(), c.y() + w * 0.8, c.x() - w, c.y());
    p.setPen(pen(kInk, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(path);
    p.setBrush(kBlue);
    // Iris radius 0.35 w and pupil radius 0.15 w, both centred on c.
    p.drawEllipse(c, w * 0.35, w * 0.35);
    p.setBrush(kInk);
    p.drawEllipse(c, w * 0.15, w * 0.15);
}

void gear(QPainter &p, const QPointF &c, qreal r, const QColor &col)
{
    QPainterPath teeth;
    // Eight teeth, one every 45 degrees. Each is a bar 0.44 r wide reaching from 2.5 inside to 2.5
    // outside the rim, rotated about the centre.
    for (int i = 0; i < 8; ++i) {
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(i * 45);
        teeth.addPolygon(t.map(QPolygonF(QRectF(-r * 0.22, -r - 2.5, r * 0.44, 5))));
    }
    teeth.addEllipse(c, r, r);
    p.setPen(pen(col.darker(140), 1.2));
    p.setBrush(col);
    // simplified() merges the teeth and the disc into one outline, so no tooth edge shows across
    // the disc.
    p.drawPath(teeth.simplified());
    p.setBrush(Qt::white);
    p.drawEllipse(c, r * 0.4, r * 0.4);
}

// The PLC: a box with terminal rows and a run lamp.
void plc(QPainter &p, const QRectF &r)
{
    p.setPen(pen(kInk, 1.5));
    p.setBrush(QColor(220, 224, 230));
    p.drawRoundedRect(r, 2, 2);
    p.setPen(pen(kGrey, 1.5));
    // Terminal ticks every 3 pixels along the top and bottom edges, starting 3 in from the left
    // and stopping 2 short of the right edge.
    for (qreal x = r.left() + 3; x < r.right() - 2; x += 3) {
        p.drawLine(QPointF(x, r.top() + 2), QPointF(x, r.top() + 4));
        p.drawLine(QPointF(x, r.bottom() - 4), QPointF(x, r.bottom() - 2));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(r.left() + 4, r.center().y()), 1.8, 1.8);
    // Shrinking the text box by 4 on the left moves the label's centre 2 pixels right, away from
    // the lamp.
    text(p, r.adjusted(4, 0, 0, 0), QStringLiteral("PLC"), kInk, 7);
}

void computer(QPainter &p, const QRectF &r)
{
    p.setPen(pen(kInk, 1.5));
    p.setBrush(QColor(190, 220, 250));
    p.drawRoundedRect(r, 1.5, 1.5);
    p.drawLine(QPointF(r.center().x(), r.bottom()), QPointF(r.center().x(), r.bottom() + 3));
    p.drawLine(QPointF(r.center().x() - 4, r.bottom() + 3), QPointF(r.center().x() + 4, r.bottom() + 3));
}

void arrow(QPainter &p, const QPointF &from, const QPointF &to, const QColor &c, qreal w = 2.5)
{
    p.setPen(pen(c, w));
    p.drawLine(from, to);
    // The head is built from a line running back from to toward from. Copies of it cut to 5 pixels
    // and turned 35 degrees either way give the two barbs, and both start at to.
    const QLineF l(to, from);
    QLineF a = l;
    a.setLength(5);
    a.setAngle(l.angle() + 35);
    QLineF b = l;
    b.setLength(5);
    b.setAngle(l.angle() - 35);
    p.drawLine(a);
    p.drawLine(b);
}

void curvedArrow(QPainter &p, bool backwards)
{
    p.save();
    // Mirrors the drawing about x = 16. Translating by 32 and scaling x by -1 maps each x to 32 -
    // x, so the arrowhead drawn at x = 25 lands at x = 7.
    if (backwards) {
        p.translate(32, 0);
        p.scale(-1, 1);
    }
    QPainterPath path;
    path.moveTo(7, 22);
    path.cubicTo(7, 8, 25, 8, 25, 20);
    p.setPen(pen(backwards ? kBlue : kGreen, 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setBrush(backwards ? kBlue : kGreen);
    p.setPen(Qt::NoPen);
    // A filled triangle pointing down at the curve's end forms the head. No pen is set, so its
    // edges stay sharp.
    p.drawPolygon(QPolygonF({QPointF(19, 19), QPointF(31, 19), QPointF(25, 27)}));
    p.restore();
}

void table(QPainter &p, const QRectF &r, const QColor &head)
{
    p.setPen(pen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawRect(r);
    p.setBrush(head);
    // A 5-pixel header band in the given colour, row lines every 5 pixels from 10 below the top,
    // and one column line at 40 percent of the width.
    p.drawRect(QRectF(r.left(), r.top(), r.width(), 5));
    for (qreal y = r.top() + 10; y < r.bottom(); y += 5)
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    p.drawLine(QPointF(r.left() + r.width() * 0.4, r.top()), QPointF(r.left() + r.width() * 0.4, r.bottom()));
}

// Ladder pieces, on the rung at y = 16.
void rung(QPainter &p, qreal x0, qreal x1, qreal y = 16)
{
    p.setPen(pen(kInk, 2));
    p.drawLine(QPointF(x0, y), QPointF(x1, y));
}

void contact(QPainter &p, qreal y = 16, bool closed = false, int bars = 0, int arrowDir = 0,
             qreal half = 8)
{
    // Stubs run from the edges at 2 and 30 to the bars at x = 11 and 21. half sets the bar height:
    // 8 by default, 6 when parallel() draws it.
    rung(p, 2, 11, y);
    rung(p, 21, 30, y);
    p.setPen(pen(kInk, 2));
    p.drawLine(QPointF(11, y - half), QPointF(11, y + half));
    p.drawLine(QPointF(21, y - half), QPointF(21, y + half));
    // A non-zero bars adds a middle bar at x = 16. closed adds a diagonal across the gap.
    if (bars)
        p.drawLine(QPointF(16, y - half + 2), QPointF(16, y + half - 2));
    if (closed)
        p.drawLine(QPointF(19.5, y - half + 1), QPointF(12.5, y + half - 1));
    // arrowDir 1 points the red arrow up and -1 points it down. At y = 16 with half 8, a value of
    // 1 draws from (16, 22) to (16, 10).
    if (arrowDir)
        arrow(p, QPointF(16, y + arrowDir * (half - 2)), QPointF(16, y - arrowDir * (half - 2)), kRed, 1.8);
}

void coil(QPainter &p, bool immediate)
{
    rung(p, 2, 10);
    rung(p, 22, 30);
    p.setPen(pen(kInk, 2));
    p.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree. The left arc starts at 100 degrees and the right
    // at -80, each spanning 160, so the two curved sides face each other across x = 16.
    p.drawArc(QRectF(9, 7, 8, 18), 100 * 16, 160 * 16);
    p.drawArc(QRectF(15, 7, 8, 18), -80 * 16, 160 * 16);
    if (immediate)
        p.drawLine(QPointF(16, 11), QPointF(16, 21));
}

void resultEdge(QPainter &p, int dir)
{
    rung(p, 2, 30);
    // dir 1 draws the arrow from 9 below the rung to 9 above it, and -1 draws it the other way.
    arrow(p, QPointF(16, 16 + dir * 9), QPointF(16, 16 - dir * 9), kRed, 2.2);
}

// A parallel branch: the contact on a lower rung joined at both ends to the rung above.
void parallel(QPainter &p, bool closed, int arrowDir)
{
    // The upper rung lies at y = 7. The side lines at x = 4 and 28 join it to the lower rung at y
    // = 22.
    rung(p, 2, 30, 7);
    p.setPen(pen(kInk, 2));
    p.drawLine(QPointF(4, 7), QPointF(4, 22));
    p.drawLine(QPointF(28, 7), QPointF(28, 22));
    p.save();
    // The clip trims the contact's stubs, which span 2 to 30, so they end at the side lines at x =
    // 4 and 28.
    p.setClipRect(QRectF(4, 12, 24, 20));
    contact(p, 22, closed, 0, arrowDir, 6);
    p.restore();
}

void ladderRails(QPainter &p, const QColor &c = kInk)
{
    p.setPen(pen(c, 2));
    p.drawLine(QPointF(5, 4), QPointF(5, 28));
    p.drawLine(QPointF(27, 4), QPointF(27, 28));
    p.setPen(pen(c, 1.5));
    // Rungs at y = 9, 17 and 25 between rails at x = 5 and 27.
    for (qreal y = 9; y < 28; y += 8)
        p.drawLine(QPointF(5, y), QPointF(27, y));
}

// The ladder at half size in the top left corner, beside a listing.
void smallLadder(QPainter &p)
{
    p.save();
    // Scaling by 0.55 puts the rails near x = 2.75 and 14.85 and spans y 2.2 to 15.4, the top left
    // quarter of the icon.
    p.scale(0.55, 0.55);
    ladderRails(p);
    p.restore();
}

void rows(QPainter &p)
{
    p.setPen(pen(kInk, 1.5));
    p.setBrush(kPaper);
    // Three boxes 5 high, 7 apart, at y = 4, 11 and 18.
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(3, 4 + i * 7, 20, 5));
}

void network(QPainter &p)
{
    p.setPen(pen(kInk, 1.5));
    p.setBrush(QColor(230, 238, 250));
    p.drawRect(QRectF(3, 4, 22, 16));
    p.setPen(pen(kBlue, 1.5));
    p.drawLine(QPointF(6, 12), QPointF(22, 12));
    p.drawLine(QPointF(11, 8), QPointF(11, 16));
    p.drawLine(QPointF(15, 8), QPointF(15, 16));
}

void clockFace(QPainter &p, const QPointF &c, qreal r, const QColor &rim)
{
    p.setPen(pen(rim, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(c, r, r);
    p.setPen(pen(kInk, 2));
    // One hand reaches 0.7 r straight up, the other 0.5 r to the right.
    p.drawLine(c, c + QPointF(0, -r * 0.7));
    p.drawLine(c, c + QPointF(r * 0.5, 0));
}

void pulses(QPainter &p, const QColor &c)
{
    p.setPen(pen(c, 2.2));
    p.setBrush(Qt::NoBrush);
    // Two pulses, each 6 wide, between a low level at y = 23 and a high level at y = 9.
    p.drawPolyline(QPolygonF({QPointF(2, 23), QPointF(7, 23), QPointF(7, 9), QPointF(13, 9),
                              QPointF(13, 23), QPointF(19, 23), QPointF(19, 9), QPointF(25, 9),
                              QPointF(25, 23), QPointF(30, 23)}));
}

void mousePointer(QPainter &p)
{
    p.setPen(pen(kInk, 1.5));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(9, 4), QPointF(9, 25), QPointF(14, 20), QPointF(18, 28),
                             QPointF(21, 27), QPointF(17, 19), QPointF(24, 19)}));
}

struct Icon
{
    // Also the file name minus its ".png": main appends that suffix and writes the file under the
    // folder given on the command line.
    const char *path; // resource path without the leading ":/"
    Draw draw;
};

QList<Icon> icons()
{
    // Each entry becomes one file. The order only decides the order of writing and of failure
    // messages.
    return {
        // Window icon
        {"icon/TOvane.ico", [](QPainter &p) {
             // Putting the gradient centre to the top left gives the disc its highlight there.
             QRadialGradient g(12, 10, 22);
             g.setColorAt(0, kBlue.lighter(150));
             g.setColorAt(1, kBlue.darker(120));
             p.setPen(Qt::NoPen);
             p.setBrush(g);
             p.drawEllipse(QRectF(1, 1, 30, 30));
             // The yellow bar is drawn after the letter, so it lies over any glyph pixels at y =
             // 26.
             text(p, QRectF(0, 0, 32, 31), QStringLiteral("T"), Qt::white, 22);
             p.setPen(pen(kYellow, 2));
             p.drawLine(QPointF(8, 26), QPointF(24, 26));
         }},
        // Project and edit commands
        {"icon/新建.ico", [](QPainter &p) { page(p, QRectF(6, 3, 18, 24)); plusBadge(p); }},
        {"icon/打开.ico", [](QPainter &p) {
             p.setPen(pen(kOrange.darker(130), 1.5));
             p.setBrush(kYellow.darker(110));
             // The back of the folder is drawn first and the slanted front flap after it, so the
             // flap covers the back's lower part.
             p.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(12, 8), QPointF(14, 11), QPointF(27, 11),
                                      QPointF(27, 26), QPointF(3, 26)}));
             p.setBrush(kYellow);
             p.drawPolygon(QPolygonF({QPointF(3, 26), QPointF(8, 15), QPointF(31, 15), QPointF(27, 26)}));
         }},
        {"icon/保存.ico", [](QPainter &p) {
             p.setPen(pen(kInk, 1.5));
             p.setBrush(kBlue);
             p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
             p.setBrush(Qt::white);
             p.drawRect(QRectF(9, 4, 14, 9));
             p.setBrush(QColor(220, 224, 230));
             p.drawRect(QRectF(8, 18, 16, 10));
             p.setBrush(kInk);
             p.drawRect(QRectF(18, 6, 3, 5));
         }},
        {"icon/剪切.ico", [](QPainter &p) {
             p.setPen(pen(kGrey.darker(120), 2.5));
             // The blades are drawn before the rings, so the white-filled rings cover the blade
             // ends.
             p.drawLine(QPointF(10, 4), QPointF(20, 21));
             p.drawLine(QPointF(22, 4), QPointF(12, 21));
             p.setPen(pen(kRed, 2));
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(10, 24), 4.5, 4.5);
             p.drawEllipse(QPointF(22, 24), 4.5, 4.5);
         }},
        {"icon/复制.ico", [](QPainter &p) {
             // The second page is drawn after the first and overlaps it, hiding the first page's
             // lower right part.
             page(p, QRectF(4, 3, 16, 20));
             page(p, QRectF(12, 9, 16, 20));
             pageLines(p, QRectF(12, 9, 16, 20), 4);
         }},
        {"icon/黏贴.ico", [](QPainter &p) {
             p.setPen(pen(kOrange.darker(150), 1.5));
             p.setBrush(QColor(196, 140, 80));
             p.drawRoundedRect(QRectF(4, 5, 20, 24), 2, 2);
             p.setBrush(kGrey);
             p.drawRoundedRect(QRectF(9, 2, 10, 5), 1.5, 1.5);
             page(p, QRectF(13, 11, 15, 18));
             pageLines(p, QRectF(13, 11, 15, 18), 3);
         }},
        {"icon/元件查找.ico", [](QPainter &p) {
             // Scaling by 0.6 and then translating by 16 maps x to 0.6 (x + 16). The contact's
             // span of 2 to 30 lands at 10.8 to 27.6, and its rung at y = 9.6.
             p.save();
             p.scale(0.6, 0.6);
             p.translate(16, 0);
             contact(p);
             p.restore();
             magnifier(p, QPointF(13, 17), 8);
         }},
        {"icon/指令查找.ico", [](QPainter &p) {
             text(p, QRectF(0, 0, 32, 14), QStringLiteral("LD"), kBlue, 11);
             magnifier(p, QPointF(13, 17), 8);
         }},
        {"icon/触点线圈查找2.ico", [](QPainter &p) {
             p.save();
             p.scale(0.6, 0.6);
             // Here x maps to 0.6 (x + 20), so the coil spans 13.2 to 30.
             p.translate(20, 0);
             coil(p, false);
             p.restore();
             magnifier(p, QPointF(13, 17), 8);
         }},
        // PLC link
        {"icon/变量监控.ico", [](QPainter &p) {
             computer(p, QRectF(3, 4, 26, 18));
             p.setPen(pen(kGreen, 2));
             p.drawPolyline(QPolygonF({QPointF(6, 17), QPointF(11, 12), QPointF(15, 15), QPointF(20, 8),
                                       QPointF(26, 12)}));
         }},
        {"icon/传输设置.ico", [](QPainter &p) {
             computer(p, QRectF(2, 3, 14, 10));
             plc(p, QRectF(12, 19, 18, 10));
             gear(p, QPointF(24, 9), 4.5, kGrey);
             arrow(p, QPointF(8, 18), QPointF(8, 26), kBlue, 2);
         }},
        {"icon/PLC读出.ico", [](QPainter &p) {
             computer(p, QRectF(4, 2, 18, 12));
             plc(p, QRectF(8, 20, 22, 10));
             arrow(p, QPointF(26, 20), QPointF(26, 6), kGreen);
         }},
        {"icon/PLC写入1.ico", [](QPainter &p) {
             computer(p, QRectF(4, 2, 18, 12));
             plc(p, QRectF(8, 20, 22, 10));
             arrow(p, QPointF(26, 4), QPointF(26, 18), kRed);
         }},
        {"icon/PLC校验.ico", [](QPainter &p) { plc(p, QRectF(2, 8, 24, 14)); checkBadge(p); }},
        {"icon/PLC设置.ico", [](QPainter &p) {
             plc(p, QRectF(2, 4, 24, 14));
             text(p, QRectF(0, 18, 20, 14), QStringLiteral("RUN"), kGreen, 8);
             gear(p, QPointF(24, 24), 5, kOrange);
         }},
        {"icon/更改PLC状态.ico", [](QPainter &p) { plc(p, QRectF(2, 4, 24, 14)); gear(p, QPointF(23, 23), 6, kGrey); }},
        // Tools
        {"icon/程序检查.ico", [](QPainter &p) {
             page(p, QRectF(5, 3, 18, 24));
             pageLines(p, QRectF(5, 3, 18, 24), 3);
             checkBadge(p);
         }},
        {"icon/参数检查.ico", [](QPainter &p) {
             table(p, QRectF(3, 4, 22, 20), kTeal);
             checkBadge(p);
         }},
        {"icon/系统设置.ico", [](QPainter &p) { gear(p, QPointF(16, 16), 10, kGrey); }},
        {"icon/中文.ico", [](QPainter &p) { tile(p, kRed, QStringLiteral("中"), 19); }},
        {"icon/英文.ico", [](QPainter &p) { tile(p, kBlue, QStringLiteral("En"), 15); }},
        {"icon/声明编辑.ico", [](QPainter &p) {
             page(p, QRectF(4, 3, 18, 24));
             text(p, QRectF(4, 6, 15, 16), QStringLiteral("V"), kPurple, 12);
             // A tip at (15, 29) lays the pencil up and to the right, across the page's lower
             // right corner.
             pencil(p, QPointF(15, 29));
         }},
        {"icon/注解顶编辑.ico", [](QPainter &p) {
             page(p, QRectF(4, 3, 18, 24));
             pageLines(p, QRectF(4, 3, 18, 24), 2);
             pencil(p, QPointF(15, 29));
         }},
        {"icon/注释编辑.ico", [](QPainter &p) {
             p.setPen(pen(kInk, 1.5));
             p.setBrush(QColor(255, 246, 190));
             QPainterPath bubble;
             bubble.addRoundedRect(QRectF(2, 3, 24, 16), 4, 4);
             bubble.moveTo(8, 19);
             bubble.lineTo(6, 25);
             bubble.lineTo(13, 19);
             p.drawPath(bubble.simplified());
             p.setPen(pen(kGrey, 1.5));
             p.drawLine(QPointF(6, 9), QPointF(21, 9));
             p.drawLine(QPointF(6, 13), QPointF(17, 13));
             pencil(p, QPointF(17, 30), 13);
         }},
        {"icon/梯形图登录监视.ico", [](QPainter &p) { ladderRails(p); eye(p, QPointF(20, 22), 9); }},
        {"icon/梯形.ico", [](QPainter &p) {
             smallLadder(p);
             page(p, QRectF(17, 13, 13, 17));
             pageLines(p, QRectF(17, 10, 13, 17), 3);
             arrow(p, QPointF(8, 24), QPointF(15, 24), kBlue, 2);
             arrow(p, QPointF(24, 8), QPointF(17, 8), kBlue, 2);
         }},
        {"icon/写入模式.ico", [](QPainter &p) { ladderRails(p); pencil(p, QPointF(13, 30), 18); }},
        {"icon/监视模式.ico", [](QPainter &p) { ladderRails(p, kGrey); eye(p, QPointF(16, 17), 11); }},
        {"icon/监视写入模式.ico", [](QPainter &p) {
             ladderRails(p, kGrey);
             eye(p, QPointF(13, 12), 9);
             pencil(p, QPointF(16, 30), 14);
         }},
        {"icon/梯形图编译.ico", [](QPainter &p) {
             smallLadder(p);
             page(p, QRectF(17, 10, 13, 19));
             pageLines(p, QRectF(17, 8, 13, 19), 4);
             arrow(p, QPointF(4, 24), QPointF(14, 24), kGreen, 2.5);
         }},
        {"icon/软元件使用列表.ico", [](QPainter &p) {
             table(p, QRectF(3, 3, 26, 26), kBlue);
         }},
        {"icon/元件注释表.ico", [](QPainter &p) {
             table(p, QRectF(3, 3, 22, 22), kOrange);
             pencil(p, QPointF(17, 30), 13);
         }},
        {"icon/软元件初始化.ico", [](QPainter &p) {
             table(p, QRectF(3, 3, 22, 22), kTeal);
             // badgeCircle with a blue fill, and a white 0 centred in the 14-pixel box around (24,
             // 24).
             badgeCircle(p, QPointF(24, 24), kBlue);
             text(p, QRectF(17, 17, 14, 14), QStringLiteral("0"), Qt::white, 10);
         }},
        // Programs and networks
        {"icon/添加子程序.ico", [](QPainter &p) {
             page(p, QRectF(4, 3, 18, 24));
             text(p, QRectF(4, 6, 15, 16), QStringLiteral("S"), kBlue, 13);
             plusBadge(p);
         }},
        {"icon/添加中断程序.ico", [](QPainter &p) {
             page(p, QRectF(4, 3, 18, 24));
             p.setPen(pen(kOrange.darker(120), 1));
             p.setBrush(kOrange);
             p.drawPolygon(QPolygonF({QPointF(14, 6), QPointF(8, 16), QPointF(12, 16), QPointF(10, 23),
                                      QPointF(17, 13), QPointF(13, 13)}));
             plusBadge(p);
         }},
        {"icon/行插入.ico", [](QPainter &p) { rows(p); plusBadge(p); }},
        {"icon/行删除.ico", [](QPainter &p) { rows(p); minusBadge(p); }},
        {"icon/网络插入.ico", [](QPainter &p) { network(p); plusBadge(p); }},
        {"icon/网络删除.ico", [](QPainter &p) { network(p); minusBadge(p); }},
        // Undo and redo
        {"icon/撤销.ico", [](QPainter &p) { curvedArrow(p, true); }},
        {"icon/恢复.ico", [](QPainter &p) { curvedArrow(p, false); }},
        // Key button of the operand dialog's address fields (the address keypad)
        {"icon/address.bmp", [](QPainter &p) {
             p.setPen(pen(kInk, 1.5));
             p.setBrush(QColor(236, 240, 246));
             p.drawRoundedRect(QRectF(3, 5, 26, 22), 3, 3);
             p.setBrush(kBlue);
             p.setPen(Qt::NoPen);
             // Twelve keys in three rows of four, each 3.5 square and 5.5 apart. The last column
             // ends at 6.5 + 3 x 5.5 + 3.5 = 26.5, inside the frame that ends at 29.
             for (int r = 0; r < 3; ++r)
                 for (int c = 0; c < 4; ++c)
                     p.drawRect(QRectF(6.5 + c * 5.5, 8.5 + r * 5.5, 3.5, 3.5));
         }},
        // Ladder cells of the ladder tool bar
        {"cursor/curse/normal.ico", mousePointer},
        {"cursor/curse/i1.ico", [](QPainter &p) { contact(p); }},
        {"cursor/curse/i2.ico", [](QPainter &p) { contact(p, 16, false, 1); }},
        {"cursor/curse/i3.ico", [](QPainter &p) { contact(p, 16, true); }},
        {"cursor/curse/i4.ico", [](QPainter &p) { contact(p, 16, true, 1); }},
        {"cursor/curse/i5.ico", [](QPainter &p) { contact(p, 16, false, 0, 1); }},
        {"cursor/curse/i6.ico", [](QPainter &p) { contact(p, 16, false, 0, -1); }},
        {"cursor/curse/i7.ico", [](QPainter &p) { resultEdge(p, -1); }},
        {"cursor/curse/i8.ico", [](QPainter &p) { resultEdge(p, 1); }},
        {"cursor/curse/i9.ico", [](QPainter &p) {
             rung(p, 2, 30);
             p.setPen(pen(kRed, 2.5));
             p.drawLine(QPointF(20, 7), QPointF(12, 25));
         }},
        {"cursor/curse/i10.ico", [](QPainter &p) { coil(p, false); }},
        {"cursor/curse/i11.ico", [](QPainter &p) { coil(p, true); }},
        {"cursor/curse/i12.ico", [](QPainter &p) { rung(p, 2, 30); }},
        {"cursor/curse/i13.ico", [](QPainter &p) {
             p.setPen(pen(kInk, 2));
             p.drawLine(QPointF(16, 2), QPointF(16, 30));
         }},
        {"cursor/curse/i14.ico", [](QPainter &p) {
             p.setPen(pen(kInk, 2));
             p.drawLine(QPointF(12, 2), QPointF(12, 30));
             crossBadge(p);
         }},
        {"cursor/curse/i15.ico", [](QPainter &p) { rung(p, 2, 30, 12); crossBadge(p); }},
        {"cursor/curse/oropen.ico", [](QPainter &p) { parallel(p, false, 0); }},
        {"cursor/curse/orclose.ico", [](QPainter &p) { parallel(p, true, 0); }},
        {"cursor/curse/orrisingedge.ico", [](QPainter &p) { parallel(p, false, 1); }},
        {"cursor/curse/orfaillingedge.ico", [](QPainter &p) { parallel(p, false, -1); }},
        // Project tree
        {"tree/treeicon/工程项目.ico", [](QPainter &p) {
             p.setPen(pen(kBlue.darker(130), 2));
             p.setBrush(kBlue.lighter(160));
             p.drawRoundedRect(QRectF(3, 6, 26, 22), 3, 3);
             p.setBrush(kBlue);
             p.drawRect(QRectF(3, 6, 26, 7));
             text(p, QRectF(3, 12, 26, 16), QStringLiteral("P"), kBlue.darker(130), 14);
         }},
        {"tree/treeicon/程序.ico", [](QPainter &p) {
             page(p, QRectF(5, 2, 22, 28));
             pageLines(p, QRectF(5, 2, 22, 28), 4);
         }},
        {"tree/treeicon/主程序.ico", [](QPainter &p) { tile(p, kBlue, QStringLiteral("M"), 18); }},
        {"tree/treeicon/子程序.ico", [](QPainter &p) { tile(p, kGreen, QStringLiteral("S"), 18); }},
        {"tree/treeicon/中断子程序.ico", [](QPainter &p) { tile(p, kOrange, QStringLiteral("I"), 18); }},
        {"tree/treeicon/PID子程序.ico", [](QPainter &p) { tile(p, kPurple, QStringLiteral("P"), 18); }},
        {"tree/treeicon/函数功能块.ico", [](QPainter &p) { tile(p, kTeal, QStringLiteral("f"), 20); }},
        {"tree/treeicon/元件注释.ico", [](QPainter &p) { table(p, QRectF(3, 4, 26, 24), kOrange); }},
        {"tree/treeicon/软元件初始化.ico", [](QPainter &p) { tile(p, kTeal, QStringLiteral("0"), 18); }},
        {"tree/treeicon/modbus.ico", [](QPainter &p) { tile(p, kGrey, QStringLiteral("MB"), 13); }},
        {"tree/treeicon/指令.ico", [](QPainter &p) {
             p.setPen(pen(kBlue.darker(130), 1.5));
             p.setBrush(QColor(225, 236, 252));
             p.drawRoundedRect(QRectF(2.5, 2.5, 27, 27), 5, 5);
             // contact() with its defaults, drawn over the rounded frame.
             contact(p);
         }},
        {"tree/treeicon/位逻辑.ico", [](QPainter &p) { tile(p, kBlue, QStringLiteral("-||-"), 10); }},
        {"tree/treeicon/比较.ico", [](QPainter &p) { tile(p, kPurple, QStringLiteral("="), 22); }},
        {"tree/treeicon/转换.ico", [](QPainter &p) { tile(p, kTeal, QStringLiteral("⇄"), 18); }},
        {"tree/treeicon/逻辑运算.ico", [](QPainter &p) { tile(p, kOrange, QStringLiteral("&"), 18); }},
        {"tree/treeicon/传送.ico", [](QPainter &p) { tile(p, kGreen, QStringLiteral("→"), 20); }},
        {"tree/treeicon/浮点数计算.ico", [](QPainter &p) { tile(p, kRed, QStringLiteral(".5"), 16); }},
        {"tree/treeicon/整数计算.ico", [](QPainter &p) { tile(p, kBlue, QStringLiteral("+"), 22); }},
        {"tree/treeicon/定时器.ico", [](QPainter &p) { clockFace(p, QPointF(16, 16), 12, kGreen); }},
        {"tree/treeicon/计数器.ico", [](QPainter &p) { tile(p, kPurple, QStringLiteral("123"), 11); }},
        {"tree/treeicon/程序控制.ico", [](QPainter &p) { tile(p, kGrey, QStringLiteral("↷"), 20); }},
        {"tree/treeicon/移位指令.ico", [](QPainter &p) { tile(p, kTeal, QStringLiteral("«"), 22); }},
        {"tree/treeicon/中断指令.ico", [](QPainter &p) {
             p.setPen(pen(kOrange.darker(130), 1.5));
             p.setBrush(kOrange);
             p.drawPolygon(QPolygonF({QPointF(19, 2), QPointF(7, 18), QPointF(15, 18), QPointF(11, 30),
                                      QPointF(25, 12), QPointF(17, 12)}));
         }},
        {"tree/treeicon/实时时钟.ico", [](QPainter &p) { clockFace(p, QPointF(16, 16), 12, kBlue); }},
        {"tree/treeicon/通讯指令.ico", [](QPainter &p) {
             // Two arrows pointing opposite ways on separate rows, at y = 11 and y = 21.
             arrow(p, QPointF(4, 11), QPointF(28, 11), kBlue, 3);
             arrow(p, QPointF(28, 21), QPointF(4, 21), kGreen, 3);
         }},
        {"tree/treeicon/脉冲输出.ico", [](QPainter &p) { pulses(p, kRed); }},
        {"tree/treeicon/高速计数指令.ico", [](QPainter &p) { tile(p, kRed, QStringLiteral("HC"), 13); }},
        {"tree/treeicon/辅助功能指令.ico", [](QPainter &p) { tile(p, kGrey, QStringLiteral("✱"), 18); }},
    };
}

// The expansion module shown in each place of the module query: a front view of a bus module,
// 150 x 150, with its terminal rows, status lamps and a blank label field.
void expansionModule(QPainter &p)
{
    // The body spans x 22 to 128 and y 8 to 142 inside the 150 x 150 picture. The connectors drawn
    // last sit against its two sides.
    const QRectF body(22, 8, 106, 134);
    p.setPen(pen(kInk, 2));
    p.setBrush(QColor(214, 218, 224));
    p.drawRoundedRect(body, 6, 6);
    // Terminal rows top and bottom, each screw a small circle in a dark strip.
    for (const qreal y : {14.0, 120.0}) {
        p.setPen(pen(kInk, 1.5));
        p.setBrush(QColor(70, 78, 92));
        // Eight screws 11.2 apart starting at x = 36 end at 114.4, inside the strip that spans 30
        // to 120.
        p.drawRoundedRect(QRectF(30, y, 90, 16), 3, 3);
        p.setBrush(QColor(200, 204, 210));
        for (int i = 0; i < 8; ++i)
            p.drawEllipse(QPointF(36 + i * 11.2, y + 8), 3.6, 3.6);
    }
    // Status lamps in two rows of eight.
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 8; ++i) {
            // (i + row) % 3 == 0 lights lamps 0, 3 and 6 of the first row and lamps 2 and 5 of the
            // second. The rest are grey.
            p.setBrush((i + row) % 3 == 0 ? kGreen : QColor(150, 156, 166));
            p.drawEllipse(QPointF(37 + i * 10.8, 44 + row * 10), 3, 3);
        }
    }
    // Label field and the bus connector at the side.
    p.setPen(pen(kGrey, 1.5));
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(36, 66, 78, 44), 3, 3);
    text(p, QRectF(36, 66, 78, 44), QStringLiteral("EXT"), kBlue, 22);
    p.setPen(pen(kInk, 1.5));
    p.setBrush(kYellow);
    // The two connectors are 10 wide, touch the body's edges at x = 128 and x = 22, and span y 54
    // to 94.
    p.drawRect(QRectF(128, 54, 10, 40));
    p.drawRect(QRectF(12, 54, 10, 40));
}

// Pictures of other sizes than the icons.
struct Picture
{
    const char *path;
    QSize size;
    Draw draw;
};

QList<Picture> pictures()
{
    // The path ends in .jpg although the file is a PNG. main appends ".png" here just as it does
    // for the icons.
    return {{"pix/Pix/Extension.jpg", QSize(150, 150), expansionModule}};
}

bool writePng(const QImage &image, const QString &file)
{
    // Creates the subfolders a path such as tree/treeicon needs. A folder that already exists is
    // left as it is.
    QDir().mkpath(QFileInfo(file).absolutePath());
    // QSaveFile writes to a temporary file, and only commit() replaces the target. A failed open,
    // save or commit leaves any earlier file untouched, and the && chain stops at the first
    // failure.
    QSaveFile out(file);
    return out.open(QIODevice::WriteOnly) && image.save(&out, "PNG") && out.commit();
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QGuiApplication is created so the program runs without a display. A GUI
    // application is still needed for fonts and text drawing.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: make_icons <resource folder>\n";
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    int failed = 0;
    // Pictures come first, then every icon at kSize x kSize. std::as_const in the loop below keeps
    // the range loop from detaching the list.
    QList<Picture> all = pictures();
    for (const Icon &icon : icons())
        all.append({icon.path, QSize(kSize, kSize), icon.draw});
    for (const Picture &icon : std::as_const(all)) {
        QImage image(icon.size, QImage::Format_ARGB32_Premultiplied);
        // The image is premultiplied ARGB and starts transparent, so pixels a drawing leaves
        // untouched stay clear in the PNG.
        image.fill(Qt::transparent);
        {
            // The painter lives only in this block. Its destruction ends painting before the image
            // is saved.
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            icon.draw(p);
        }
        // The path is read as UTF-8 so the Chinese names survive, and ".png" is appended:
        // "tree/treeicon/modbus.ico" becomes "tree/treeicon/modbus.ico.png" under the root.
        const QString file = root.filePath(QString::fromUtf8(icon.path) + QStringLiteral(".png"));
        // A failure is counted and reported, and the remaining pictures are still written.
        if (!writePng(image, file)) {
            err << "cannot write " << file << "\n";
            ++failed;
        }
    }
    // Returns 1 when any file could not be written, 0 when all were written.
    return failed ? 1 : 0;
}
