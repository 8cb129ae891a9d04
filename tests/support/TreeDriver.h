#pragma once
// What a user does to a tree item, as QTest events on the tree's viewport: its parents are
// expanded and it is scrolled into view first; a click with a button, a double click.

#include <QCoreApplication>
#include <QTest>
#include <QTreeWidget>

namespace ladder_test {

// The middle of the item, shown.
inline QPoint treeItemPoint(QTreeWidget *tree, QTreeWidgetItem *item)
{
    for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
        p->setExpanded(true);
    tree->scrollToItem(item);
    QCoreApplication::processEvents();
    return tree->visualItemRect(item).center();
}

inline void clickTreeItem(QTreeWidget *tree, QTreeWidgetItem *item,
                          Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint p = treeItemPoint(tree, item);
    QTest::mousePress(tree->viewport(), button, {}, p);
    QTest::mouseRelease(tree->viewport(), button, {}, p);
}

inline void doubleClickTreeItem(QTreeWidget *tree, QTreeWidgetItem *item)
{
    const QPoint p = treeItemPoint(tree, item);
    QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, p);
}

} // namespace ladder_test
