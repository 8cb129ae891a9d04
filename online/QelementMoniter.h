#pragma once
// "软元件监视": the element monitor, least form: the monitoring flag the main window switches
// and the two refresh hooks of its 100 ms tick. The full monitor (tables, rows, values, writes)
// replaces this class and keeps these members.

#include <QWidget>

class QelementMoniter : public QWidget
{
    Q_OBJECT
public:
    explicit QelementMoniter(QWidget *parent = nullptr);

    void setMonitoring(bool on);
    bool isMonitoring() const { return monitoring; }
    void updateIfMonitoring();
    void refreshLinkVariables();

    bool monitoring = false;
};
