#pragma once
// The window of the PLC's communication parameters (station, time-out, data bits, stop bits,
// parity, baud rate), as its form lays it out. Closing it says so with windowClose().

#include <QWidget>

class Ui_QPLCSetting;

class QPLCSetting : public QWidget
{
    Q_OBJECT
public:
    explicit QPLCSetting(QWidget *parent = nullptr);
    ~QPLCSetting() override;

    Ui_QPLCSetting *ui = nullptr;

signals:
    void windowClose();

protected:
    void closeEvent(QCloseEvent *event) override;
};
