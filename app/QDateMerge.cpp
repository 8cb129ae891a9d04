/*
 * A dialog with no behaviour of its own: the constructor builds its generated form and the
 * destructor deletes it.
 */
#include "app/QDateMerge.h"

#include "ui_QDateMerge.h"

QDateMerge::QDateMerge(QWidget *parent) : QDialog(parent), ui(new Ui_QDateMerge)
{
    ui->setupUi(this);
}

QDateMerge::~QDateMerge()
{
    delete ui;
}
