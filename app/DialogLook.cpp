#include "app/DialogLook.h"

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
    for (int c : columns) {
        table->resizeColumnToContents(c);
        table->setColumnWidth(c, table->columnWidth(c) + 8);
    }
}
