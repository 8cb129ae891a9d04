#pragma once
// The project tree of the dock "工程管理": one column, no header, no keyboard focus of its own.
// Its Delete key acts on the item pressed last while the last click went to the tree: a
// function block is removed after asking, a subroutine or interrupt program deleted (the main
// window asks); nothing else. It takes every other key without effect.

#include <QTreeWidget>

class MainWindow;

class QTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit QTree(QWidget *parent = nullptr);

    // The Delete-key rule on the main window's tree's current item, shared with the canvas:
    // boxParent carries the function-block question.
    static void deleteCurrentProgram(MainWindow *main, QWidget *boxParent);

    // The buttons held down by the press now being handled (itemPressed runs inside it).
    Qt::MouseButtons pressButtons() const { return m_pressButtons; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    Qt::MouseButtons m_pressButtons = Qt::NoButton;
};
