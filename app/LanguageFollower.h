#pragma once
// Windows that follow a language switch: a window's texts are set by one function through the
// translator; it runs once now and again whenever the application's language changes (a
// translator installed or removed), for as long as the window lives. Every window and dialog
// of the IDE sets its texts so, which is how a switch reaches the windows already open.

#include <functional>

class QWidget;

// Runs apply() now and after every language change of window. Several calls on one window
// keep their order.
void followLanguage(QWidget *window, std::function<void()> apply);

// The same, without the first run: for windows whose texts are already set in the language
// now installed.
void onLanguageChange(QWidget *window, std::function<void()> apply);
