#pragma once
// What a user does to a dialog, as QTest events on its real widgets (offscreen): click a child
// by object name, type over a field, pick a combo item with the keys, click or double-click a
// cell, type into a cell's editor; and the dialog's picture for artefacts/<folder>/.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include "TestArtefacts.h"

namespace ladder_test {

// The child of that object name, or null.
template <class T>
T *child(const QObject *parent, const QString &name)
{
    return parent->findChild<T *>(name);
}

// A left click in the middle of the button of that name; false when there is none.
inline bool clickChild(QWidget *dialog, const QString &name)
{
    auto *button = child<QAbstractButton>(dialog, name);
    if (!button)
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// Types text into a field key by key; a character beyond ASCII arrives as a key without a key
// code that carries the character, as an input method delivers it.
inline void typeText(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(field, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// Clicks into a field, selects its whole text (Ctrl+A) and types text over it; an empty text
// clears it.
inline void retype(QWidget *field, const QString &text)
{
    if (!field->hasFocus())
        QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        typeText(field, text);
}

// Moves a combo box to an item with the keyboard (Home, then Down).
inline void chooseItem(QComboBox *combo, int index)
{
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
}

// Opens a combo box's list with a click, walks to an item with the arrow keys and takes it
// with Enter: the combo box changes once. False when the list did not show or stay.
inline bool pickItem(QComboBox *combo, int index)
{
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView *list = combo->view();
    if (!QTest::qWaitFor([&] { return list->isVisible(); }))
        return false;
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    if (!QTest::qWaitFor([&] { return !list->isVisible(); }))
        return false;
    // The offscreen platform leaves the closed list's window active; a desktop gives the
    // activation back to the dialog.
    combo->window()->activateWindow();
    return QTest::qWaitForWindowActive(combo->window()) && combo->currentIndex() == index;
}

// A click, or a double click, in the middle of a cell (scrolled into view first).
inline void clickCell(QAbstractItemView *view, const QModelIndex &index)
{
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}
inline void doubleClickCell(QAbstractItemView *view, const QModelIndex &index)
{
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

// Opens the cell's editor by a double click, types text over its content and presses Enter;
// false when no editor opened or it did not close.
inline bool typeIntoCell(QAbstractItemView *view, const QModelIndex &index, const QString &text)
{
    doubleClickCell(view, index);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!editor || !view->viewport()->isAncestorOf(editor))
        return false;
    retype(editor, text);
    QPointer<QLineEdit> open(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits and closes the editor from the event loop, as it does for a user.
    return QTest::qWaitFor([&] { return !open || !open->isVisible(); });
}

// The widget's picture written whole to artefacts/<folder>/<name>.png; the file's path, or an
// empty text when it could not be written.
inline QString writePicture(QWidget *widget, const QString &folder, const QString &name)
{
    const QString file = artefactDir(folder) + QLatin1Char('/') + name + QStringLiteral(".png");
    return writePngArtefact(widget->grab().toImage(), file) ? file : QString();
}

// The text a widget shows: a button's or a label's text, a group's title; empty for others.
inline QString shownText(const QWidget *w)
{
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return g->title();
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    return QString();
}

// Checks a form's rows "name=text" or "name=text:state": the child of that name shows the text
// and, with a state, is "on" or "off" (a checkable button), "hidden", "shown", "enabled" or
// "disabled".
inline void checkFormRows(const QWidget *form, const QStringList &rows)
{
    for (const QString &row : rows) {
        const QString name = row.section('=', 0, 0);
        const QString text = row.section('=', 1).section(':', 0, 0);
        const QString state = row.section(':', 1);
        QWidget *widget = form->findChild<QWidget *>(name);
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(shownText(widget), text);
        if (state == "on" || state == "off")
            QCOMPARE(qobject_cast<QAbstractButton *>(widget)->isChecked(), state == "on");
        else if (state == "hidden")
            QVERIFY2(!widget->isVisible(), qPrintable(name));
        else if (state == "shown")
            QVERIFY2(widget->isVisible(), qPrintable(name));
        else if (state == "enabled")
            QVERIFY2(widget->isEnabled(), qPrintable(name));
        else if (state == "disabled")
            QVERIFY2(!widget->isEnabled(), qPrintable(name));
    }
}

} // namespace ladder_test
