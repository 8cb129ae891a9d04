#ifndef PROMPT_H
#define PROMPT_H

#include <QMessageBox>
#include <QString>

class QWidget;

// Every message box and file chooser of the program goes through the current Prompt:
// the default one shows the Qt dialog; tests install one that answers from a script.
class Prompt
{
public:
    virtual ~Prompt();

    virtual QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon,
                                                const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons) = 0;
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;

    static Prompt *current();
    // Installs a prompt (not owned); null restores the dialogs.
    static void install(Prompt *prompt);
};

class DialogPrompt : public Prompt
{
public:
    QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon,
                                        const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
};

#endif
