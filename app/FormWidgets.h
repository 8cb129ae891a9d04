#pragma once
// Widgets of the fixed-place forms (no layouts, as the dialogs' designer forms had them): a
// child of the form with its object name, through which the slots are connected by name, and
// its place in the parent.

#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// A new W on parent named name at rect.
template <class W>
W *formChild(QWidget *parent, const QString &name, const QRect &rect)
{
    auto *widget = new W(parent);
    widget->setObjectName(name);
    widget->setGeometry(rect);
    return widget;
}

QLabel *formLabel(QWidget *parent, const QString &name, const QString &text, const QRect &rect);
QLineEdit *formLineEdit(QWidget *parent, const QString &name, const QRect &rect);
QPushButton *formButton(QWidget *parent, const QString &name, const QString &text,
                        const QRect &rect);
// The flat button without text that opens the address keypad (icon ":/icon/address.bmp").
QPushButton *formKeypadButton(QWidget *parent, const QString &name, const QRect &rect);
