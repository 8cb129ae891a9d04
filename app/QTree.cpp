#include "app/QTree.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "app/MainWindow.h"
#include "app/PromptService.h"

QTree::QTree(QWidget *parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    setFocusPolicy(Qt::NoFocus);
}

void QTree::keyPressEvent(QKeyEvent *event)
{
    MainWindow *main = g_mainWindow;
    const QTreeWidgetItem *item = currentItem();
    const QTreeWidgetItem *parent = item ? item->parent() : nullptr;
    if (event->key() != Qt::Key_Delete || !main || !main->treeClicked || !parent) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    if (parent == main->macroRootItem) {
        if (showMessage(main, QMessageBox::Warning, tr("警告"), tr("是否删除函数功能块?"),
                        QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
            main->removeMarcoSlot();
    } else if (parent == main->subGroupItem || parent == main->intGroupItem
               || parent == main->pidGroupItem) {
        main->delSubLadder();
    }
}

void QTree::mousePressEvent(QMouseEvent *event)
{
    m_pressButtons = event->buttons();
    QTreeWidget::mousePressEvent(event);
    m_pressButtons = Qt::NoButton;
}
