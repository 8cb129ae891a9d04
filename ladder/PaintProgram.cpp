// Painting of a program on its canvas: the program comment block, the header of each network
// and its rows; and the hit test of the comment blocks.

#include <QFontInfo>
#include <QPainter>

#include "common/CellMetrics.h"
#include "ladder/LadderCanvas.h"
#include "ladder/CommentWrap.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/ZelPLCLadder.h"

namespace {

const QColor kCommentFill(241, 239, 226);

// Comment block of a program or header of a network whose left edge is x: from x + 5 to
// 0.6 of the width of ten cells from x, lines * L high.
QRect commentBlock(int x, int y, int lines, int L)
{
    const int right = qRound(0.6 * (x + 10 * int(g_cellWidth) - 6));
    return QRect(QPoint(x + 5, y), QPoint(right, y + lines * L - 1));
}

// Fills and outlines the block and writes text into it, 2 pixels in from either side.
void paintCommentBlock(QPainter &p, const QRect &r, const QFont &font, const QColor &textColour,
                       const QString &text)
{
    p.fillRect(r, QBrush(kCommentFill, Qt::SolidPattern));
    p.setFont(font);
    p.setPen(QPen(Qt::black));
    p.drawRect(r);
    p.setPen(QPen(textColour));
    p.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignLeft, text);
}

// The program comment's font: family "system" at 15 points. That family is a raster font of
// one size where it comes from, so its lines keep to the comment line height L; a scalable
// font standing in for it is made no taller than L either.
QFont programCommentFont(int L)
{
    QFont font(QStringLiteral("system"));
    font.setPointSize(15);
    for (int px = QFontInfo(font).pixelSize(); px > 1 && QFontMetrics(font).height() > L; --px)
        font.setPixelSize(px - 1);
    return font;
}

} // namespace

void ZelPLCLadder::paint(const QRect &exposed)
{
    if (!canvas)
        return;
    {
        // Each painter ends before the next one opens: the networks and cells paint with
        // painters of their own.
        QPainter p(canvas);
        const int L = commentLineHeight();
        paintCommentBlock(p, commentBlock(originX, originY, commentLines, L), programCommentFont(L),
                          QColor(Qt::darkGreen), comment);
    }
    // A network paints between its top and one row below its bottom (texts under the last
    // row); networks outside the exposed band are skipped.
    const int margin = g_cellHeight;
    for (LadNetworkNode *net : std::as_const(m_networks)) {
        if (!exposed.isNull() && (net->y > exposed.bottom()
                                  || net->y + net->height + margin < exposed.top()))
            continue;
        net->paint();
    }
}

void LadNetworkNode::paint()
{
    if (!canvas)
        return;
    {
        QPainter p(canvas);
        paintCommentBlock(p, commentBlock(x, y, commentLines, commentLineHeight()),
                          g_qfontCommentFont, g_qclrElemCommentClr, headerText());
    }
    for (LineHeadNode *row = firstRow; row; row = row->nextRow)
        row->paint();
}

QString LadNetworkNode::headerText() const
{
    return QObject::tr("Network  ") + QString::asprintf("%03d  ", index) + QLatin1Char('\n')
        + displayComment;
}

int ZelPLCLadder::commentAt(const QPoint &point, ZelPLCLadder **program,
                            LadNetworkNode **network) const
{
    const int L = commentLineHeight();
    const int W = commentWrapWidth();
    const QRect block(QPoint(originX + 5, originY),
                      QPoint(W + originX + 4, originY + L * commentLines - 1));
    if (block.contains(point)) {
        if (program)
            *program = const_cast<ZelPLCLadder *>(this);
        return 0;
    }
    for (LadNetworkNode *net : m_networks) {
        const QRect header(QPoint(net->x, net->y),
                           QPoint(net->x + W - 1, net->y + L * net->commentLines - 1));
        if (header.contains(point)) {
            if (network)
                *network = net;
            return 1;
        }
    }
    return 3;
}
