#pragma once
// A prompt service for tests: installed while it lives, it records every box, chooser and
// dialog asked and answers from a script, or with a default answer.
//
// Dialogs are shown (not modally) on the offscreen platform and handed to the next scripted
// driver, which works them with QTest events as a user would; the dialog's result is what the
// driver left (a dialog the driver did not close is rejected, as Escape would).

#include <QColor>
#include <QDialog>
#include <QList>
#include <QMenu>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include <functional>

#include "common/PromptService.h"

namespace ladder_test {

class ScriptedPrompt : public PromptService
{
public:
    // One chooser asked: "open", "openMany", "save" or "folder", with its texts.
    struct ChooserAsk
    {
        QString kind;
        QString caption;
        QString dir;
        QString filter;
    };
    // One dialog run: its class, its title and the result it gave.
    struct DialogRun
    {
        QString className;
        QString title;
        int result = QDialog::Rejected;
    };
    using DialogDriver = std::function<void(QDialog *dialog)>;

    ScriptedPrompt() { PromptService::install(this); }
    ~ScriptedPrompt() override { PromptService::install(nullptr); }
    ScriptedPrompt(const ScriptedPrompt &) = delete;
    ScriptedPrompt &operator=(const ScriptedPrompt &) = delete;

    PromptAnswer message(QWidget *parent, const PromptMessage &box) override
    {
        asked.append(box);
        parents.append(parent);
        // What happens while the box is up, as if the user took time to answer.
        if (!whileAsked.isEmpty())
            whileAsked.takeFirst()(box);
        return answers.isEmpty() ? defaultAnswer(box) : answers.takeFirst();
    }

    // The texts of the boxes asked, in order.
    QStringList askedTexts() const
    {
        QStringList texts;
        for (const PromptMessage &box : asked)
            texts << box.text;
        return texts;
    }

    QString openFileName(QWidget *, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        return choose(QStringLiteral("open"), caption, dir, filter).value(0);
    }
    QStringList openFileNames(QWidget *, const QString &caption, const QString &dir,
                              const QString &filter) override
    {
        return choose(QStringLiteral("openMany"), caption, dir, filter);
    }
    QString saveFileName(QWidget *, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        return choose(QStringLiteral("save"), caption, dir, filter).value(0);
    }
    QString existingDirectory(QWidget *, const QString &caption, const QString &dir) override
    {
        return choose(QStringLiteral("folder"), caption, dir, QString()).value(0);
    }

    int runDialog(QDialog *dialog) override
    {
        DialogRun run;
        run.className = QString::fromLatin1(dialog->metaObject()->className());
        run.title = dialog->windowTitle();
        QPointer<QDialog> guard(dialog);
        dialog->setResult(QDialog::Rejected);
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog))
            qWarning("ScriptedPrompt: dialog %s not exposed", qPrintable(run.className));
        if (!drivers.isEmpty())
            drivers.takeFirst()(dialog);
        if (guard && guard->isVisible())
            guard->reject();
        run.result = guard ? guard->result() : int(QDialog::Rejected);
        dialogs.append(run);
        return run.result;
    }

    // A menu is recorded (its entries' texts and enabled states) and answered by the next
    // scripted choice: the text of the entry to trigger, or "" to close it without one.
    // Without a scripted choice the menu runs as a user meets it.
    QAction *popupMenu(QMenu *menu, const QPoint &pos) override
    {
        MenuRun run;
        for (QAction *a : menu->actions())
            run.entries.append({a->text(), a->isEnabled()});
        menus.append(run);
        if (menuChoices.isEmpty())
            return PromptService::popupMenu(menu, pos);
        const QString choice = menuChoices.takeFirst();
        for (QAction *a : menu->actions()) {
            if (!choice.isEmpty() && a->text() == choice && a->isEnabled()) {
                a->trigger();
                return a;
            }
        }
        return nullptr;
    }

    // A colour dialog is recorded (its start colour) and answered by the next scripted colour;
    // none left (or an invalid one): cancelled.
    QColor chooseColor(QWidget *, const QColor &initial) override
    {
        colorsAsked.append(initial);
        return colors.isEmpty() ? QColor() : colors.takeFirst();
    }
    QList<QColor> colorsAsked;
    QList<QColor> colors;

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
    // Run while a box is asked, one per box in order; none left: the box is answered at once.
    QList<std::function<void(const PromptMessage &)>> whileAsked;

    QList<ChooserAsk> choosersAsked;
    QList<QStringList> chosen;   // taken in order; nothing left: the chooser is cancelled

    // One menu run: its entries (text, enabled) in order.
    struct MenuRun
    {
        QList<QPair<QString, bool>> entries;
    };
    QList<MenuRun> menus;
    QStringList menuChoices; // taken in order; nothing left: the menu runs for real

    QList<DialogRun> dialogs;
    QList<DialogDriver> drivers; // taken in order; nothing left: the dialog is rejected

private:
    QStringList choose(const QString &kind, const QString &caption, const QString &dir,
                       const QString &filter)
    {
        choosersAsked.append({kind, caption, dir, filter});
        return chosen.isEmpty() ? QStringList() : chosen.takeFirst();
    }
};

} // namespace ladder_test
