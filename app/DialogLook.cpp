#include "app/DialogLook.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPalette>
#include <QTableWidget>
#include <QWidget>

void setDialogBackground(QWidget *dialog)
{
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::All, QPalette::Window, QColor(224, 237, 254));
    dialog->setPalette(palette);
    dialog->setAutoFillBackground(true);
}

void setCloseButtonOnly(QWidget *dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint);
}

void tipWholeTexts(QTableWidget *table, std::initializer_list<int> columns)
{
    table->horizontalHeader()->setTextElideMode(Qt::ElideRight);
    for (int c = 0; c < table->columnCount(); ++c) {
        if (QTableWidgetItem *head = table->horizontalHeaderItem(c))
            head->setToolTip(head->text());
    }
    for (int c : columns) {
        for (int r = 0; r < table->rowCount(); ++r) {
            if (QTableWidgetItem *item = table->item(r, c))
                item->setToolTip(item->text());
        }
    }
}

void fitColumns(QTableView *table, std::initializer_list<int> columns)
{
    const QAbstractItemModel *model = table->model();
    if (!model)
        return;
    // The room the style takes around a head's and a cell's text.
    const QFontMetrics heads(table->horizontalHeader()->font());
    const QFontMetrics cells(table->font());
    for (int c : columns) {
        int width = heads.horizontalAdvance(model->headerData(c, Qt::Horizontal).toString()) + 12;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, c);
            width = qMax(width, cells.horizontalAdvance(index.data().toString()) + 10);
            if (const QWidget *inCell = table->indexWidget(index))
                width = qMax(width, inCell->sizeHint().width());
        }
        table->setColumnWidth(c, width);
    }
}
