/*
 * Builds the communication-parameter window from its form and emits windowClose on every close
 * event, before the base class handles it.
 */
#include "app/QPLCSetting.h"

#include "ui_QPLCSetting.h"

#include <QCloseEvent>

QPLCSetting::QPLCSetting(QWidget *parent) : QWidget(parent), ui(new Ui_QPLCSetting)
{
    ui->setupUi(this);
}

QPLCSetting::~QPLCSetting()
{
    delete ui;
}

void QPLCSetting::closeEvent(QCloseEvent *event)
{
    emit windowClose();
    QWidget::closeEvent(event);
}
