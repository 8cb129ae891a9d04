#pragma once
// The instruction find window ("指令查找"): an instruction name, sent to the instruction
// search of the current program's canvas with the name sent before, so that the search
// restarts at the cursor whenever the name changes.

#include <QString>
#include <QWidget>

class Ui_QOrderFind;

class QOrderFind : public QWidget
{
    Q_OBJECT
public:
    explicit QOrderFind(QWidget *parent = nullptr);
    ~QOrderFind() override;

    Ui_QOrderFind *ui = nullptr;
    int direction = 0;
    QString previousName;
    QString currentName;

signals:
    void orderFind(int direction, QString previousName, QString name);

public slots:
    void on_findButton_clicked();
    void on_cancel_clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
