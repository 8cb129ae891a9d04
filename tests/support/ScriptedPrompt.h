#pragma once
// A prompt service for tests: installed while it lives, it records every box asked and
// answers from a script, or with the box's default answer.

#include <QList>

#include "app/PromptService.h"

namespace ladder_test {

class ScriptedPrompt : public PromptService
{
public:
    ScriptedPrompt() { PromptService::install(this); }
    ~ScriptedPrompt() override { PromptService::install(nullptr); }
    ScriptedPrompt(const ScriptedPrompt &) = delete;
    ScriptedPrompt &operator=(const ScriptedPrompt &) = delete;

    PromptAnswer message(QWidget *parent, const PromptMessage &box) override
    {
        asked.append(box);
        parents.append(parent);
        return answers.isEmpty() ? defaultAnswer(box) : answers.takeFirst();
    }

    // The box's default button; else its first added accept or yes button; else its first
    // standard button; else nothing.
    static PromptAnswer defaultAnswer(const PromptMessage &box)
    {
        if (box.defaultButton != QMessageBox::NoButton)
            return PromptAnswer::standardButton(box.defaultButton);
        for (int i = 0; i < box.buttons.size(); ++i) {
            const QMessageBox::ButtonRole role = box.buttons.at(i).role;
            if (role == QMessageBox::AcceptRole || role == QMessageBox::YesRole)
                return PromptAnswer::addedButton(box, i);
        }
        for (quint32 b = QMessageBox::FirstButton; b <= QMessageBox::LastButton; b <<= 1) {
            if (box.standardButtons.testFlag(QMessageBox::StandardButton(b)))
                return PromptAnswer::standardButton(QMessageBox::StandardButton(b));
        }
        return PromptAnswer();
    }

    QList<PromptMessage> asked;
    QList<QWidget *> parents;
    QList<PromptAnswer> answers; // taken in order; the default answer when none is left
};

} // namespace ladder_test
