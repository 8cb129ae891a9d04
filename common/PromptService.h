#pragma once
// The one service through which the IDE asks the user something: every message box, file or
// folder chooser and modal dialog goes through PromptService::current(). Production shows the
// Qt dialog; tests install a service that answers from a script and records what was asked, so
// no test blocks on a modal box.

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QAction;
class QColor;
class QDialog;
class QMenu;
class QPoint;
class QWidget;

// A button added to a box besides its standard buttons.
struct PromptButton
{
    QString text;
    QMessageBox::ButtonRole role = QMessageBox::AcceptRole;
};

// What a message box shows.
struct PromptMessage
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QMessageBox::StandardButtons standardButtons = QMessageBox::NoButton;
    QList<PromptButton> buttons; // shown after the standard buttons, in this order
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// The button that closed a box: a standard button, or the index of an added button; with
// the role of that button.
struct PromptAnswer
{
    QMessageBox::StandardButton standard = QMessageBox::NoButton;
    int added = -1;
    QMessageBox::ButtonRole role = QMessageBox::InvalidRole;

    static PromptAnswer standardButton(QMessageBox::StandardButton button);
    static PromptAnswer addedButton(const PromptMessage &box, int index);
};

class PromptService
{
public:
    virtual ~PromptService();

    // Shows the box modally over parent (may be null) and returns the button chosen.
    virtual PromptAnswer message(QWidget *parent, const PromptMessage &box) = 0;

    // File and folder choosers: the path chosen; empty (an empty list) when cancelled.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual QStringList openFileNames(QWidget *parent, const QString &caption,
                                      const QString &dir, const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual QString existingDirectory(QWidget *parent, const QString &caption,
                                      const QString &dir) = 0;

    // Runs a dialog the caller built modally and returns its result (QDialog::Accepted,
    // Rejected or the code given to done()). The dialog stays the caller's.
    virtual int runDialog(QDialog *dialog) = 0;

    // Runs a context menu at a screen position and returns the entry chosen (already
    // triggered), or null when the menu was closed without one. The menu stays the caller's.
    virtual QAction *popupMenu(QMenu *menu, const QPoint &pos);

    // The standard colour dialog over parent, starting at `initial`: the colour confirmed, or
    // an invalid colour when it was cancelled.
    virtual QColor chooseColor(QWidget *parent, const QColor &initial);

    // The service every caller asks through. It forwards to installed() and holds host
    // commands (ModalOperation) for as long as the box, chooser, menu or dialog is open.
    static PromptService *current();
    // The installed service, or the one that shows Qt dialogs.
    static PromptService *installed();
    // Installs a service (not owned); null returns to the Qt dialogs.
    static void install(PromptService *service);

    // The program ends as when its window is closed: the dialogs and boxes open through
    // current(), and every other modal window and menu, are rejected (closed), the topmost
    // first; whatever is asked afterwards is answered at once as a rejected box or dialog.
    static void rejectAllForEnd();
    static bool endingProgram();

    // Title of the IDE's own boxes: the product name.
    static QString productTitle();
};

// Shows Qt message boxes.
class DialogPromptService : public PromptService
{
public:
    PromptAnswer message(QWidget *parent, const PromptMessage &box) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QStringList openFileNames(QWidget *parent, const QString &caption, const QString &dir,
                              const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString existingDirectory(QWidget *parent, const QString &caption,
                              const QString &dir) override;
    // exec().
    int runDialog(QDialog *dialog) override;
};

// PromptService::current()->message(parent, box).
PromptAnswer showMessage(QWidget *parent, const PromptMessage &box);
// A box with standard buttons only; returns the button chosen.
QMessageBox::StandardButton showMessage(QWidget *parent, QMessageBox::Icon icon,
                                        const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton =
                                            QMessageBox::NoButton);
// PromptService::current()->runDialog(dialog).
int runDialog(QDialog *dialog);
// PromptService::current()->popupMenu(menu, pos).
QAction *popupMenu(QMenu *menu, const QPoint &pos);
// PromptService::current()->chooseColor(parent, initial).
QColor chooseColor(QWidget *parent, const QColor &initial);
