#pragma once
// The tab widget of the program windows, tabs along the bottom. Closing it from its frame only
// hides the ladder window.

#include <QTabWidget>

class QTab : public QTabWidget
{
    Q_OBJECT
public:
    explicit QTab(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};
