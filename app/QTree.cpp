#include "app/QTree.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "app/MainWindow.h"
#include "common/PromptService.h"

QTree::QTree(QWidget *parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    setFocusPolicy(Qt::NoFocus);
}

void QTree::keyPressEvent(QKeyEvent *event)
{
    // The tree has no keyboard navigation of its own: every other key is taken as it is.
    MainWindow *main = g_mainWindow;
    if (event->key() == Qt::Key_Delete && main && main->treeClicked)
        deleteCurrentProgram(main, this);
}

void QTree::deleteCurrentProgram(MainWindow *main, QWidget *boxParent)
{
    const QTreeWidget *tree = main->projectTree;
    const QTreeWidgetItem *item = tree ? tree->currentItem() : nullptr;
    const QTreeWidgetItem *parent = item ? item->parent() : nullptr;
    if (!parent)
        return;
    // The groups are known by item, not caption, so this works in either language.
    if (parent == main->macroRootItem) {
        if (showMessage(boxParent, QMessageBox::Warning, tr("警告"), tr("是否删除函数功能块?"),
                        QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
            main->removeMarcoSlot();
    } else if (parent == main->subGroupItem || parent == main->intGroupItem) {
        main->delSubLadder();
    }
}

void QTree::mousePressEvent(QMouseEvent *event)
{
    m_pressButtons = event->buttons();
    QTreeWidget::mousePressEvent(event);
    m_pressButtons = Qt::NoButton;
}
