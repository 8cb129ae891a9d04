/*
 * Edits one program's properties in place through the PRG_INFO it was given: the name, the shown
 * number and a 4-character password that locks or unlocks the program. OK first checks any new
 * password, then the name. With the main window's property editing on, relabel() carries the new
 * caption to the tree, the tabs and the windows; otherwise newSubPro() hands the name on. Accepted
 * changes mark the project unsaved. The program's window is found by the identity of its PRG_INFO,
 * and the number in a caption's "(tag number)" tail is read back through nameList.
 */
#include "tools/QNewSubProDlg.h"

#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTreeWidgetItem>
#include <QUndoStack>

#include "app/DialogLook.h"
#include "app/LanguageFollower.h"
#include "app/MainWindow.h"
#include "common/PromptService.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/ZelPLCLadder.h"
#include "ui_QNewSubProDlg.h"

namespace {

ZelPLCLadder *programOf(const QLadderMain *window)
{
    return window && window->canvas() ? window->canvas()->ladder() : nullptr;
}

bool isAscii(const QString &text)
{
    // Any UTF-16 unit at or above 0x80 fails, so "abcé" is refused even though it has 4
    // characters.
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

} // namespace

QNewSubProDlg::QNewSubProDlg(PRG_INFO *info, QWidget *parent)
    : QDialog(parent), ui(new Ui_QNewSubProDlg), programInfo(info)
{
    ui->setupUi(this);
    loadProgramInfo();
    nameList = buildProgramNameList();
    setFixedSize(385, 270);
    followLanguage(this, [this] {
        ui->retranslateUi(this);
        setWindowTitle(tr("程序属性"));
    });
    setDialogBackground(this);
}

QNewSubProDlg::~QNewSubProDlg()
{
    delete ui;
}

QMap<QString, int> QNewSubProDlg::buildProgramNameList()
{
    // Keys are caption tails after the last "(", with the closing parenthesis included: "SBR3)"
    // maps to 3 and "INTR31)" to 31. A lookup of an unknown tail defaults to 0, the same value as
    // OB0.
    QMap<QString, int> list;
    list.insert(QStringLiteral("OB0)"), 0);
    for (int i = 0; i < 32; ++i)
        list.insert(QStringLiteral("SBR%1)").arg(i), i);
    for (int i = 0; i < 32; ++i)
        list.insert(QStringLiteral("INTR%1)").arg(i), i);
    return list;
}

bool QNewSubProDlg::sameSecret(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    // Unequal lengths return at once. For equal lengths every character is compared and the
    // differences are ORed together, so the time does not depend on where the texts differ.
    // Example: "ab12" and "ab13" leave diff nonzero.
    ushort diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= a.at(i).unicode() ^ b.at(i).unicode();
    return diff == 0;
}

void QNewSubProDlg::loadProgramInfo()
{
    ui->lineEdit->setText(programInfo->name);
    // The stored number is shown minus 10 for a subroutine and minus 100 for an interrupt, so a
    // subroutine stored as 13 shows 3.
    int number = programInfo->number;
    if (programInfo->kind == PLCPRG_SUBROUTINE)
        number -= 10;
    else if (programInfo->kind == PLCPRG_INTERRUPT)
        number -= 100;
    ui->spinBox->setValue(number);
    const bool locked = programInfo->passwordSet != 0;
    // The entry fields follow the lock state, not the checkbox, which is then cleared. An unlocked
    // program shows only the set-password group; a locked one shows only the check-password group.
    on_bPassword_clicked(locked);
    ui->bPassword->setChecked(false);
    ui->gSetPassword->setVisible(!locked);
    ui->gCheckpassword->setVisible(locked);
}

void QNewSubProDlg::on_bPassword_clicked(bool checked)
{
    ui->sPassWord1->setEnabled(checked);
    ui->sPassword2->setEnabled(checked);
}

void QNewSubProDlg::warn(const QString &title, const QString &text)
{
    showMessage(this, QMessageBox::Warning, title, text);
}

void QNewSubProDlg::clearPasswordFields()
{
    ui->sPassWord1->clear();
    ui->sPassword2->clear();
    ui->sPassword3->clear();
}

QLadderMain *QNewSubProDlg::programWindow() const
{
    if (!g_mainWindow)
        return nullptr;
    // Windows are matched by the address of their program's PRG_INFO, so only the window of this
    // very program is found, never one whose info has equal contents.
    for (QLadderMain *w : std::as_const(g_mainWindow->programWindows)) {
        const ZelPLCLadder *p = programOf(w);
        if (p && &p->info == programInfo)
            return w;
    }
    return nullptr;
}

QString QNewSubProDlg::selectedCaption() const
{
    if (const QLadderMain *w = programWindow())
        return w->caption();
    return g_mainWindow ? g_mainWindow->selectedProgramCaption : QString();
}

bool QNewSubProDlg::checkPassword()
{
    const QString password = ui->sPassWord1->text();
    const QString confirmation = ui->sPassword2->text();
    const QString title = PromptService::productTitle();
    // The code image keeps 4 bytes of it, so only 4 ASCII characters come back whole.
    if (password.size() != 4 || !isAscii(password)) {
        warn(title, tr("密码只能为4字节数据！"));
        return false;
    }
    if (!sameSecret(password, confirmation)) {
        warn(title, tr("两次输入密码不一致！请重新输入！"));
        ui->sPassWord1->setFocus();
        ui->sPassWord1->selectAll();
        return false;
    }
    // The old lock state is read before it is overwritten. As a result, applyLock runs only when
    // the program goes from unlocked to locked, not when a locked program gets a new password.
    const bool wasLocked = programInfo->passwordSet != 0;
    programInfo->passwordSet = ui->bPassword->isChecked() ? 1 : 0;
    programInfo->password = password;
    clearPasswordFields();
    if (g_mainWindow)
        g_mainWindow->setProjectSaved(false);
    if (!wasLocked && programInfo->passwordSet)
        applyLock();
    return true;
}

void QNewSubProDlg::applyLock()
{
    MainWindow *main = g_mainWindow;
    if (!main)
        return;
    // Steps on the shared stack could still change the program.
    if (main->undoStack)
        main->undoStack->clear();
    // The window is made current again only when it is the current program or the tab on show; a
    // program that is not shown is left alone.
    QLadderMain *window = programWindow();
    const bool shown = window && (main->currentProgram == window
                                  || (main->programTab && main->programTab->currentWidget() == window));
    if (shown)
        main->makeProgramCurrent(window);
}

void QNewSubProDlg::on_DeblockingBtn_clicked()
{
    const QString title = PromptService::productTitle();
    // The field is cleared before either message, so the typed text does not stay, whether it was
    // right or wrong.
    const bool right = sameSecret(ui->sPassword3->text(), programInfo->password);
    ui->sPassword3->clear();
    if (!right) {
        warn(title, tr("密码错误！"));
        return;
    }
    warn(title, tr("密码锁已经解开！"));
    // Success disables the unlock controls for the rest of this dialog. The stored password stays;
    // only passwordSet is cleared.
    ui->sPassword3->setEnabled(false);
    ui->DeblockingBtn->setEnabled(false);
    programInfo->passwordSet = 0;
    if (g_mainWindow)
        g_mainWindow->setProjectSaved(false);
}

void QNewSubProDlg::on_cancelButton_clicked()
{
    clearPasswordFields();
    reject();
}

bool QNewSubProDlg::relabel(const QString &selected, const QString &name, quint16 number)
{
    MainWindow *main = g_mainWindow;
    // The tag is the first three characters after the last "(": "Blink(SBR3)" gives "SBR" and
    // "Tick(INTR5)" gives "INT". Example: name "Pump" with number 4 on "Blink(SBR3)" builds
    // "Pump(SBR4)". Any other tag leaves the caption empty.
    const QString tail = selected.split(QLatin1Char('(')).constLast();
    const QString tag = tail.left(3);
    const QString numText = QString::number(number);
    QString caption;
    if (tag == QLatin1String("OB0"))
        caption = name + QStringLiteral("(OB0)");
    else if (tag == QLatin1String("SBR"))
        caption = name + QStringLiteral("(SBR") + numText + QLatin1Char(')');
    else if (tag == QLatin1String("INT"))
        caption = name + QStringLiteral("(INTR") + numText + QLatin1Char(')');

    for (QTreeWidgetItem *item : std::as_const(main->programItems)) {
        if (item->text(0) != selected)
            continue;
        for (QTreeWidgetItem *other : std::as_const(main->programItems)) {
            const QString otherTail = other->text(0).split(QLatin1Char('(')).constLast();
            // Items of the same family are compared by their first two tail characters ("OB",
            // "SB", "IN") and by their listed number. If an item other than the selected one
            // already holds the new number, that is a clash, and nothing is renamed.
            if (otherTail.left(2) != tail.left(2) || nameList.value(otherTail, 0) != number)
                continue;
            if (other->text(0) != selected) {
                warn(tr("警告"), tr("编号重复，请重新设置!"));
                return false;
            }
            // Under the main group the first child is renamed; under the other groups, the child
            // whose text equals the selected caption.
            QTreeWidgetItem *group = tag == QLatin1String("OB0") ? main->mainGroupItem
                                   : tag == QLatin1String("SBR") ? main->subGroupItem
                                                                 : main->intGroupItem;
            for (int c = 0; group && c < group->childCount(); ++c) {
                QTreeWidgetItem *entry = group->child(c);
                if (tag == QLatin1String("OB0") ? c == 0 : entry->text(0) == selected) {
                    entry->setText(0, caption);
                    break;
                }
            }
            other->setText(0, caption);
            break;
        }
    }
    // Tabs are matched by their text, so every tab that shows the old caption gets the new one.
    if (main->programTab) {
        for (int i = 0; i < main->programTab->count(); ++i) {
            if (main->programTab->tabText(i) == selected)
                main->programTab->setTabText(i, caption);
        }
    }
    // Only the first window with the old caption is renamed. The program number is set before the
    // caption and the name after it, each call with false as its second argument. That window then
    // becomes the current tab.
    for (QLadderMain *window : std::as_const(main->programWindows)) {
        if (window->caption() != selected)
            continue;
        ZelPLCLadder *program = programOf(window);
        if (program)
            program->setProgramNumber(number, false);
        window->setCaption(caption);
        if (main->ladderSubWindow)
            main->ladderSubWindow->setWindowTitle(caption);
        window->setWindowTitle(caption);
        if (main->programTab)
            main->programTab->setCurrentWidget(window);
        if (program)
            program->setProgramName(name, false);
        break;
    }
    return true;
}

void QNewSubProDlg::on_okButton_clicked()
{
    // The typed password never stays in a field, refused or not.
    const bool refused = ui->bPassword->isChecked() && !checkPassword();
    clearPasswordFields();
    if (refused)
        return;
    MainWindow *main = g_mainWindow;
    const QString name = ui->lineEdit->text();
    const quint16 number = quint16(ui->spinBox->value());
    const QString selected = selectedCaption();
    const QStringList parts = selected.split(QLatin1Char('('));
    const QString oldName = parts.constFirst();
    // The old number comes from the selected caption's tail through nameList; an unknown tail
    // reads as 0.
    const int oldNumber = nameList.value(parts.constLast(), 0);
    const QString warning = tr("警告");

    if (name.isEmpty()) {
        static const char *const empty[] = {QT_TR_NOOP("主程序名称不能为空!"),
                                            QT_TR_NOOP("子程序名称不能为空!"),
                                            QT_TR_NOOP("中断子程序名称不能为空!")};
        // The warning is picked using the kind as an index. A kind of 3 or more gets no warning,
        // but the empty name is still refused.
        if (programInfo->kind < 3)
            warn(warning, tr(empty[programInfo->kind]));
        return;
    }
    // When nothing changed, the dialog closes without touching the project.
    if (name == oldName && number == oldNumber) {
        accept();
        return;
    }
    if (main) {
        // The new name clashes when it equals a window's whole caption or the name part (before
        // "(") of any tree item.
        bool clash = false;
        for (const QLadderMain *w : std::as_const(main->programWindows))
            clash = clash || w->caption() == name;
        for (const QTreeWidgetItem *item : std::as_const(main->programItems))
            clash = clash || item->text(0).split(QLatin1Char('(')).constFirst() == name;
        if (clash) {
            warn(warning, tr("子程序名称重复,请重新命名!"));
            return;
        }
    }
    // The project reader splits captions at the parentheses.
    if (name.contains(QLatin1Char('(')) || name.contains(QLatin1Char(')'))) {
        warn(warning, tr("程序名称不能包含括号！"));
        return;
    }
    // Without a main window, or with its property editing off, the name is only emitted. A clash
    // found by relabel keeps the dialog open and leaves the project unsaved flag untouched.
    if (!main || !main->editProgramProperties)
        emit newSubPro(name);
    else if (!relabel(selected, name, number))
        return;
    if (main)
        main->setProjectSaved(false);
    accept();
}
