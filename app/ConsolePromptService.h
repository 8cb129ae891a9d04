#pragma once
// A prompt service for runs without a user: batch mode and the host's scripted test runs. Every
// box goes to standard error as one line (never to standard output, which carries the host
// link) and is answered at once: with the next scripted answer when the box offers that
// button, else with the box's default.

#include <QStringList>

#include "common/PromptService.h"

class ConsolePromptService : public PromptService
{
public:
    // `answers`: standard button names ("Yes", "No", "Ok", "Cancel" ...) used in order.
    explicit ConsolePromptService(const QStringList &answers = {});

    // The answers of the environment variable LADDER_PROMPT_ANSWERS (comma separated), or
    // null when it is not set: then the program shows its boxes.
    static QStringList answersFromEnvironment(bool *set);

    // The answer a box gets without a script: its default button, else its first accepting
    // standard button, else its first added button.
    static PromptAnswer defaultAnswer(const PromptMessage &box);

    PromptAnswer message(QWidget *parent, const PromptMessage &box) override;
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override;
    QStringList openFileNames(QWidget *, const QString &, const QString &,
                              const QString &) override;
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override;
    QString existingDirectory(QWidget *, const QString &, const QString &) override;
    int runDialog(QDialog *dialog) override; // rejected, never shown

private:
    QStringList m_answers;
};
