/*
 * Routes message boxes and file choosers through a replaceable prompt: a file-level pointer holds
 * the installed one, and current() falls back to a function-local DialogPrompt, which shows a
 * modal QMessageBox or QFileDialog.
 */
#include "Prompt.h"

#include <QFileDialog>

namespace {
Prompt *installedPrompt = nullptr;
}

Prompt::~Prompt() = default;

Prompt *Prompt::current()
{
    static DialogPrompt dialogs;
    // A null pointer, whether at startup or after install(nullptr), yields the dialogs; an
    // installed prompt is neither owned nor deleted here.
    return installedPrompt ? installedPrompt : &dialogs;
}

void Prompt::install(Prompt *prompt)
{
    installedPrompt = prompt;
}

QMessageBox::StandardButton DialogPrompt::message(QWidget *parent, QMessageBox::Icon icon,
                                                  const QString &title, const QString &text,
                                                  QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, parent);
    // exec() returns the clicked button's value as an int, which is cast back to the enum.
    return QMessageBox::StandardButton(box.exec());
}

QString DialogPrompt::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}
