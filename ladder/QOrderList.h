#pragma once
// List widget of the instruction-list view: its lines scroll with the view's scroll area, so it
// leaves wheel events to it.

#include <QListWidget>

class QOrderList : public QListWidget
{
    Q_OBJECT
public:
    explicit QOrderList(QWidget *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *event) override;
};
