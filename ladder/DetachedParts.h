#pragma once
// Parts an edit took out of a program (cells, rows, networks) and cells the undo steps made
// that may enter it later. They belong to the program until nothing can bring them back: the
// program frees them when the undo stack is emptied and when it is destroyed. Each part is
// freed on its own (containers first emptied), so a cell that went back into the program, or
// into another kept row, is never freed twice.

#include <QList>
#include <functional>
#include <QSet>

class GraphIOElemBase;
class LadNetworkNode;
class LineHeadNode;

class DetachedParts
{
public:
    DetachedParts() = default;
    DetachedParts(const DetachedParts &) = delete;
    DetachedParts &operator=(const DetachedParts &) = delete;

    void keepCell(GraphIOElemBase *cell);
    // The row with its cells as they are now.
    void keepRow(LineHeadNode *row);
    // The network with its rows and cells as they are now.
    void keepNetwork(LadNetworkNode *network);

    // The row is about to be deleted by its program: it and its cells are no longer kept.
    void dropRow(const LineHeadNode *row);

    // Frees every kept part the live networks do not hold; returns how many cells went.
    // Before a cell or a row head goes, forget (when given) is told.
    int release(const QList<LadNetworkNode *> &live, const std::function<void(GraphIOElemBase *)> &forget = {});
    int cellCount() const { return int(m_cells.size()); }

private:
    QSet<GraphIOElemBase *> m_cells;
    QSet<LineHeadNode *> m_rows;
    QSet<LadNetworkNode *> m_networks;
};
