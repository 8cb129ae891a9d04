#pragma once
// Content widget of the compile dock: a plain widget with a preferred size, so the bottom dock
// opens at a useful height.

#include <QWidget>

class QMyWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QMyWidget(QWidget *parent = nullptr);
    QSize sizeHint() const override;
};
