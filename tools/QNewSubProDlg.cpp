#include "tools/QNewSubProDlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidgetItem>
#include <QMdiSubWindow>

#include "app/MainWindow.h"
#include "app/PromptService.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/ZelPLCLadder.h"

namespace {

ZelPLCLadder *programOf(const PRG_INFO *info, QLadderMain **window)
{
    if (!g_mainWindow)
        return nullptr;
    for (QLadderMain *w : std::as_const(g_mainWindow->programWindows)) {
        ZelPLCLadder *p = w && w->canvas() ? w->canvas()->ladder() : nullptr;
        if (p && &p->info == info) {
            *window = w;
            return p;
        }
    }
    return nullptr;
}

QString captionOf(const ZelPLCLadder *program)
{
    static const char *const tags[] = {"OB", "SBR", "INTR", "PID"};
    return program->info.name + QLatin1Char('(')
         + QString::fromLatin1(tags[qMin<quint32>(program->info.kind, 3)])
         + QString::number(program->programIndex()) + QLatin1Char(')');
}

} // namespace

QNewSubProDlg::QNewSubProDlg(PRG_INFO *info, QWidget *parent) : QDialog(parent), m_info(info)
{
    setWindowTitle(tr("程序属性"));
    nameEdit = new QLineEdit(info->name, this);
    numberEdit = new QSpinBox(this);
    numberEdit->setRange(0, programIndexLimit(info->kind));
    numberEdit->setValue(info->number - programNumberBase(info->kind));
    numberEdit->setEnabled(info->kind != PLCPRG_MAIN);
    passwordEdit = new QLineEdit(this);
    confirmEdit = new QLineEdit(this);
    unlockEdit = new QLineEdit(this);
    for (QLineEdit *e : {passwordEdit, confirmEdit, unlockEdit})
        e->setEchoMode(QLineEdit::Password);
    unlockEdit->setEnabled(info->passwordSet);
    okButton = new QPushButton(tr("确定"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton = new QPushButton(tr("取消"), this);
    auto *form = new QFormLayout(this);
    form->addRow(tr("名称"), nameEdit);
    form->addRow(tr("编号"), numberEdit);
    form->addRow(tr("密码"), passwordEdit);
    form->addRow(tr("确认密码"), confirmEdit);
    form->addRow(tr("解锁密码"), unlockEdit);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    form->addRow(buttons);
    connect(okButton, &QPushButton::clicked, this, &QNewSubProDlg::on_okButton_clicked);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void QNewSubProDlg::warn(const QString &text, QLineEdit *field)
{
    showMessage(this, QMessageBox::Warning, PromptService::productTitle(), text);
    if (field) {
        field->setFocus();
        field->selectAll();
    }
}

bool QNewSubProDlg::applyName(ZelPLCLadder *program)
{
    const QString name = nameEdit->text();
    if (name.isEmpty()) {
        static const char *const empty[] = {"主程序名称不能为空!", "子程序名称不能为空!",
                                            "中断子程序名称不能为空!", "子程序名称不能为空!"};
        warn(tr(empty[qMin<quint32>(m_info->kind, 3)]), nameEdit);
        return false;
    }
    if (name != program->info.name
        && program->setProgramName(name, false) == PROGRAM_NAME_USED) {
        warn(tr("子程序名称重复,请重新命名!"), nameEdit);
        return false;
    }
    return true;
}

bool QNewSubProDlg::applyNumber(ZelPLCLadder *program)
{
    const quint16 index = quint16(numberEdit->value());
    if (program->info.kind == PLCPRG_MAIN || index == program->programIndex())
        return true;
    if (program->setProgramNumber(index, false) != PROGRAM_DONE) {
        warn(tr("编号重复，请重新设置!"), nullptr);
        numberEdit->setFocus();
        return false;
    }
    return true;
}

bool QNewSubProDlg::applyPassword(ZelPLCLadder *program)
{
    if (program->info.passwordSet && !unlockEdit->text().isEmpty()) {
        if (unlockEdit->text() != program->info.password) {
            warn(tr("密码错误！"), unlockEdit);
            return false;
        }
        program->info.passwordSet = 0;
        showMessage(this, QMessageBox::Information, PromptService::productTitle(),
                    tr("密码锁已经解开！"));
    }
    if (passwordEdit->text().isEmpty())
        return true;
    if (passwordEdit->text().toLocal8Bit().size() != 4) {
        warn(tr("密码只能为4字节数据！"), passwordEdit);
        return false;
    }
    if (passwordEdit->text() != confirmEdit->text()) {
        warn(tr("两次输入密码不一致！请重新输入！"), confirmEdit);
        return false;
    }
    program->info.password = passwordEdit->text();
    program->info.passwordSet = 1;
    return true;
}

void QNewSubProDlg::on_okButton_clicked()
{
    QLadderMain *window = nullptr;
    ZelPLCLadder *program = programOf(m_info, &window);
    if (!program) {
        reject();
        return;
    }
    if (!applyName(program) || !applyNumber(program) || !applyPassword(program))
        return;
    MainWindow *main = g_mainWindow;
    const QString oldCaption = window->caption();
    const QString caption = captionOf(program);
    for (QTreeWidgetItem *item : std::as_const(main->programItems)) {
        if (item->text(0) == oldCaption) {
            item->setText(0, caption);
            break;
        }
    }
    if (main->programTab) {
        const int tab = main->programTab->indexOf(window);
        if (tab >= 0)
            main->programTab->setTabText(tab, caption);
        if (main->ladderSubWindow && main->programTab->currentWidget() == window)
            main->ladderSubWindow->setWindowTitle(caption);
    }
    window->setCaption(caption);
    window->setWindowTitle(caption);
    main->setProjectSaved(false);
    accept();
}
