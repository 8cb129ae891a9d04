/*
 * Builds the labels, line edits and push buttons of fixed-place forms on top of formChild(), which
 * creates each one on parent, names it and places it. Each helper sets only the text or look its
 * kind needs and returns the new child.
 */
#include "app/FormWidgets.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLabel *formLabel(QWidget *parent, const QString &name, const QString &text, const QRect &rect)
{
    auto *label = formChild<QLabel>(parent, name, rect);
    label->setText(text);
    return label;
}

QLineEdit *formLineEdit(QWidget *parent, const QString &name, const QRect &rect)
{
    return formChild<QLineEdit>(parent, name, rect);
}

QPushButton *formButton(QWidget *parent, const QString &name, const QString &text,
                        const QRect &rect)
{
    auto *button = formChild<QPushButton>(parent, name, rect);
    button->setText(text);
    return button;
}

QPushButton *formKeypadButton(QWidget *parent, const QString &name, const QRect &rect)
{
    auto *button = formChild<QPushButton>(parent, name, rect);
    button->setFlat(true);
    // The icon is read from the Qt resource system, so no file needs to sit beside the program.
    button->setIcon(QIcon(QStringLiteral(":/icon/address.bmp")));
    return button;
}
