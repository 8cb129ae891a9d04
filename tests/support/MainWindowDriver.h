#pragma once
// Drives a shown main window as a user does: an action through its shortcut, its menu entry
// (menu bar, then sub-menus, then the entry by the keyboard) or its tool-bar button.

#include <QAction>
#include <functional>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QtTest>

namespace ladder_test {

// The chain of menus from the menu bar down to the menu that holds `entry`; empty when no menu
// of the bar holds it.
inline QList<QMenu *> menuPathTo(QMenuBar *bar, QAction *entry)
{
    std::function<bool(QMenu *, QList<QMenu *> &)> find = [&](QMenu *menu, QList<QMenu *> &path) {
        path.append(menu);
        for (QAction *a : menu->actions()) {
            if (a == entry)
                return true;
            if (QMenu *sub = a->menu(); sub && find(sub, path))
                return true;
        }
        path.removeLast();
        return false;
    };
    for (QAction *top : bar->actions()) {
        QList<QMenu *> path;
        if (QMenu *menu = top->menu(); menu && find(menu, path))
            return path;
    }
    return {};
}

// Gives the window its keys back: the offscreen platform leaves a closed menu active.
inline void reactivate(QMainWindow *window)
{
    QTRY_VERIFY(!QApplication::activePopupWidget());
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(window));
}

inline void activate(QMainWindow *window)
{
    if (!window->isActiveWindow()) {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
}

// Opens the menu bar's menu with the mouse, walks into sub-menus and takes the entry with Return.
inline void pickFromMenu(QMainWindow *window, QAction *entry)
{
    activate(window);
    const QList<QMenu *> path = menuPathTo(window->menuBar(), entry);
    QVERIFY2(!path.isEmpty(), qPrintable(entry->objectName() + QStringLiteral(" is in no menu")));
    QMenuBar *bar = window->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(path.first()->menuAction()).center());
    QTRY_VERIFY(path.first()->isVisible());
    for (int i = 1; i < path.size(); ++i) {
        path.at(i - 1)->setActiveAction(path.at(i)->menuAction());
        QTest::keyClick(path.at(i - 1), Qt::Key_Right);
        QTRY_VERIFY(path.at(i)->isVisible());
    }
    path.last()->setActiveAction(entry);
    QTest::keyClick(path.last(), Qt::Key_Return);
    QTRY_VERIFY(!path.first()->isVisible());
    reactivate(window);
}

// Presses the action's shortcut in the window's focus widget.
inline void pressShortcut(QMainWindow *window, QAction *action)
{
    activate(window);
    const QKeyCombination key = action->shortcut()[0];
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
}

// Clicks the action's button in the first tool bar that shows it.
inline bool clickToolButton(QMainWindow *window, QAction *action)
{
    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        if (QWidget *button = bar->widgetForAction(action); button && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

// As a user reaches the action: its shortcut, else its menu entry, else its tool button; an
// action the form places nowhere is triggered.
inline void useAction(QMainWindow *window, QAction *action)
{
    if (!action->shortcut().isEmpty())
        pressShortcut(window, action);
    else if (!menuPathTo(window->menuBar(), action).isEmpty())
        pickFromMenu(window, action);
    else if (!clickToolButton(window, action))
        action->trigger();
}

} // namespace ladder_test
