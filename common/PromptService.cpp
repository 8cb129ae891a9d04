/*
 * Every prompt goes through one front, HoldingPromptService, which current() returns. Each of its
 * methods checks the ending flag, holds host commands with a ModalOperation while the prompt is
 * open, and forwards to installed(): the service given to install(), or a DialogPromptService that
 * shows Qt dialogs. Dialogs run through the front are stacked so that rejectAllForEnd can close
 * them innermost first, together with open menus and modal windows. rejectAllForEnd first sets the
 * flag that makes later prompts answer refused at once.
 */
#include "common/PromptService.h"

#include "common/ModalOperation.h"

#include <QMenu>
#include <QColorDialog>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QDialog>
#include <QFileDialog>
#include <QPushButton>

namespace {

// This pointer is not owned, and when it is null installed() falls back to its own
// DialogPromptService.
PromptService *installedService = nullptr;
// Only rejectAllForEnd sets this, and nothing here clears it, so once the end begins every later
// prompt is refused for the rest of the run.
bool g_endingProgram = false;

// The dialogs run through the front, innermost last.
QList<QPointer<QDialog>> &runningDialogs()
{
    // The list is a function-local static built on first use, and its entries are QPointers, so a
    // dialog destroyed while listed reads as null.
    static QList<QPointer<QDialog>> dialogs;
    return dialogs;
}

// Asks through the installed service, holding the host's commands until the answer is in;
// once the program is ending, answers `refused` without asking.
template <class Answer, class Ask>
Answer askHolding(Answer refused, Ask ask)
{
    if (g_endingProgram)
        return refused;
    // The hold lives until ask returns, so it covers the whole time the prompt is open.
    ModalOperation hold;
    return ask(PromptService::installed());
}

// The front every caller asks through.
class HoldingPromptService : public PromptService
{
public:
    // A refused message gets a default PromptAnswer: NoButton, added -1 and InvalidRole.
    PromptAnswer message(QWidget *parent, const PromptMessage &box) override
    {
        return askHolding(PromptAnswer(),
                          [&](PromptService *s) { return s->message(parent, box); });
    }
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        return askHolding(QString(), [&](PromptService *s) {
            return s->openFileName(parent, caption, dir, filter);
        });
    }
    QStringList openFileNames(QWidget *parent, const QString &caption, const QString &dir,
                              const QString &filter) override
    {
        return askHolding(QStringList(), [&](PromptService *s) {
            return s->openFileNames(parent, caption, dir, filter);
        });
    }
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        return askHolding(QString(), [&](PromptService *s) {
            return s->saveFileName(parent, caption, dir, filter);
        });
    }
    QString existingDirectory(QWidget *parent, const QString &caption,
                              const QString &dir) override
    {
        return askHolding(QString(), [&](PromptService *s) {
            return s->existingDirectory(parent, caption, dir);
        });
    }
    int runDialog(QDialog *dialog) override
    {
        // A null dialog is rejected before any hold is taken and never reaches the installed
        // service.
        if (!dialog)
            return QDialog::Rejected;
        return askHolding(int(QDialog::Rejected), [&](PromptService *s) {
            // The dialog is pushed inside the hold. Nested runs finish innermost first, so the
            // guard's removeLast takes off this same dialog, even when runDialog leaves by an
            // exception.
            runningDialogs().append(dialog);
            const auto done = qScopeGuard([] { runningDialogs().removeLast(); });
            return s->runDialog(dialog);
        });
    }
    QAction *popupMenu(QMenu *menu, const QPoint &pos) override
    {
        // The template argument is given because nullptr alone would deduce std::nullptr_t, which
        // the lambda's QAction * result could not match.
        return askHolding<QAction *>(nullptr,
                                     [&](PromptService *s) { return s->popupMenu(menu, pos); });
    }
    QColor chooseColor(QWidget *parent, const QColor &initial) override
    {
        return askHolding(QColor(),
                          [&](PromptService *s) { return s->chooseColor(parent, initial); });
    }
};

// The window the end closes next: an open menu, the topmost modal window, else the innermost
// dialog of the front still shown (the test services show theirs without modality).
QWidget *nextToClose()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    // The list is walked from its end: with dialogs A then B listed and both visible, B is
    // returned, and destroyed or hidden entries are passed over.
    const QList<QPointer<QDialog>> &dialogs = runningDialogs();
    for (auto it = dialogs.crbegin(); it != dialogs.crend(); ++it) {
        if (*it && (*it)->isVisible())
            return *it;
    }
    return nullptr;
}

} // namespace

// Each standard button maps to its usual role: Retry gives AcceptRole and Discard gives
// DestructiveRole, while a button not listed, such as NoButton, keeps InvalidRole.
PromptAnswer PromptAnswer::standardButton(QMessageBox::StandardButton button)
{
    PromptAnswer a;
    a.standard = button;
    a.role = QMessageBox::InvalidRole;
    switch (button) {
    case QMessageBox::Ok: case QMessageBox::Save: case QMessageBox::Open:
    case QMessageBox::SaveAll: case QMessageBox::Retry: case QMessageBox::Ignore:
        a.role = QMessageBox::AcceptRole;
        break;
    case QMessageBox::Cancel: case QMessageBox::Close: case QMessageBox::Abort:
        a.role = QMessageBox::RejectRole;
        break;
    case QMessageBox::Discard:
        a.role = QMessageBox::DestructiveRole;
        break;
    case QMessageBox::Yes: case QMessageBox::YesToAll:
        a.role = QMessageBox::YesRole;
        break;
    case QMessageBox::No: case QMessageBox::NoToAll:
        a.role = QMessageBox::NoRole;
        break;
    case QMessageBox::Help:
        a.role = QMessageBox::HelpRole;
        break;
    case QMessageBox::Apply:
        a.role = QMessageBox::ApplyRole;
        break;
    case QMessageBox::Reset: case QMessageBox::RestoreDefaults:
        a.role = QMessageBox::ResetRole;
        break;
    default:
        break;
    }
    return a;
}

PromptAnswer PromptAnswer::addedButton(const PromptMessage &box, int index)
{
    PromptAnswer a;
    // An index outside the box's added buttons gives the default answer: added -1 and InvalidRole.
    if (index >= 0 && index < box.buttons.size()) {
        a.added = index;
        a.role = box.buttons.at(index).role;
    }
    return a;
}

PromptService::~PromptService() = default;

PromptService *PromptService::current()
{
    static HoldingPromptService front;
    return &front;
}

PromptService *PromptService::installed()
{
    static DialogPromptService dialogs;
    return installedService ? installedService : &dialogs;
}

void PromptService::rejectAllForEnd()
{
    // The flag is set before anything is closed, so a prompt that a closing window asks while it
    // closes is refused at once instead of opening a new window.
    g_endingProgram = true;
    // Bounded: a window that will not close is hidden, and the walk never loops for ever.
    for (int i = 0; i < 256; ++i) {
        // The next window is found again on each pass, since closing one window can bring the next
        // to the front, and the QPointer turns null if the window is destroyed during the close.
        QPointer<QWidget> window = nextToClose();
        if (!window)
            break;
        // Dialogs are rejected, so their exec returns QDialog::Rejected, and other windows are
        // closed.
        if (auto *dialog = qobject_cast<QDialog *>(window.data()))
            dialog->reject();
        else
            window->close();
        // A window still shown after its close, for instance one that ignored its close event, is
        // hidden so that it no longer holds the walk.
        if (window && window->isVisible())
            window->hide();
    }
}

bool PromptService::endingProgram()
{
    return g_endingProgram;
}

void PromptService::install(PromptService *service)
{
    installedService = service;
}

QString PromptService::productTitle()
{
    return QCoreApplication::translate("PromptService", "TORVANE Developer");
}

PromptAnswer DialogPromptService::message(QWidget *parent, const PromptMessage &box)
{
    QMessageBox dialog(box.icon, box.title, box.text, box.standardButtons, parent);
    QList<QAbstractButton *> added;
    // Added buttons are kept in the order of box.buttons, so a position in added is exactly the
    // index that addedButton expects.
    for (const PromptButton &b : box.buttons)
        added.append(dialog.addButton(b.text, b.role));
    if (box.defaultButton != QMessageBox::NoButton)
        dialog.setDefaultButton(box.defaultButton);
    dialog.exec();
    QAbstractButton *clicked = dialog.clickedButton();
    // A box closed without any button gives a null clickedButton, which matches no added button
    // and leads to NoButton with InvalidRole below.
    const int index = int(added.indexOf(clicked));
    if (index >= 0)
        return PromptAnswer::addedButton(box, index);
    PromptAnswer answer = PromptAnswer::standardButton(dialog.standardButton(clicked));
    // For a standard button, the box's own role replaces the role taken from the standardButton
    // table.
    if (clicked)
        answer.role = dialog.buttonRole(clicked);
    return answer;
}

QString DialogPromptService::openFileName(QWidget *parent, const QString &caption,
                                         const QString &dir, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QStringList DialogPromptService::openFileNames(QWidget *parent, const QString &caption,
                                               const QString &dir, const QString &filter)
{
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
}

QString DialogPromptService::saveFileName(QWidget *parent, const QString &caption,
                                         const QString &dir, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString DialogPromptService::existingDirectory(QWidget *parent, const QString &caption,
                                              const QString &dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

int DialogPromptService::runDialog(QDialog *dialog)
{
    return dialog ? dialog->exec() : QDialog::Rejected;
}

PromptAnswer showMessage(QWidget *parent, const PromptMessage &box)
{
    return PromptService::current()->message(parent, box);
}

QMessageBox::StandardButton showMessage(QWidget *parent, QMessageBox::Icon icon,
                                        const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    PromptMessage box;
    box.icon = icon;
    box.title = title;
    box.text = text;
    box.standardButtons = buttons;
    box.defaultButton = defaultButton;
    // This overload shows standard buttons only, so .standard carries the whole answer, and a
    // refused or buttonless close gives NoButton.
    return showMessage(parent, box).standard;
}

int runDialog(QDialog *dialog)
{
    return PromptService::current()->runDialog(dialog);
}

QAction *PromptService::popupMenu(QMenu *menu, const QPoint &pos)
{
    // QMenu::exec blocks until the menu closes and returns the triggered action, or null when the
    // menu was dismissed.
    return menu->exec(pos);
}

QAction *popupMenu(QMenu *menu, const QPoint &pos)
{
    return PromptService::current()->popupMenu(menu, pos);
}

QColor PromptService::chooseColor(QWidget *parent, const QColor &initial)
{
    return QColorDialog::getColor(initial, parent);
}

QColor chooseColor(QWidget *parent, const QColor &initial)
{
    return PromptService::current()->chooseColor(parent, initial);
}
