#pragma once
// The instruction line of the entry dialog: a line edit whose key handler the dialog may call
// itself, to replay the key press that opened it.

#include <QLineEdit>

class TLineEdit : public QLineEdit
{
public:
    explicit TLineEdit(QWidget *parent = nullptr) : QLineEdit(parent) {}

    // QLineEdit's own handling, reachable from the dialog.
    void keyPressEvent(QKeyEvent *event) override { QLineEdit::keyPressEvent(event); }
};
