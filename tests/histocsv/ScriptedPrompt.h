/*
 * Stands in for the application's Prompt while an instance exists: the constructor installs it and
 * the destructor installs nullptr. Each message box is logged in asked and answered from the front
 * of answers. File choosers log caption, folder and filter in chooserCalls and return chosenFile,
 * which is empty unless the test sets it.
 */
#ifndef SCRIPTEDPROMPT_H
#define SCRIPTEDPROMPT_H

#include "Prompt.h"

#include <QList>
#include <QStringList>

// Answers message boxes and file choosers from a script and records what was asked.
class ScriptedPrompt : public Prompt
{
public:
    struct Asked {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
    };

    ScriptedPrompt() { Prompt::install(this); }
    ~ScriptedPrompt() override { Prompt::install(nullptr); }

    QMessageBox::StandardButton message(QWidget *, QMessageBox::Icon icon, const QString &title,
                                        const QString &text,
                                        QMessageBox::StandardButtons buttons) override
    {
        asked.append({icon, title, text, buttons});
        // With no scripted answer left, Ok is returned when offered and No otherwise, so an
        // unscripted question never cancels an operation.
        if (answers.isEmpty())
            return buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::No;
        return answers.takeFirst();
    }

    QString openFileName(QWidget *, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        chooserCalls.append(QStringList{caption, dir, filter});
        return chosenFile;
    }

    // Only the texts, in the order they were asked, for comparing whole message sequences.
    QStringList texts() const
    {
        QStringList t;
        for (const Asked &a : asked)
            t << a.text;
        return t;
    }

    QList<Asked> asked;
    QList<QMessageBox::StandardButton> answers;
    QList<QStringList> chooserCalls;
    QString chosenFile;
};

#endif
