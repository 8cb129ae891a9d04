/*
 * The window for editing function blocks. It reuses the main window's macro tab widget, or creates
 * one and stores it there so later instances share it, and places five action buttons below it.
 * Button texts are set in a followLanguage callback, which also refreshes the variable table if
 * one exists. Compile clears the main window's message list, writes a start line and starts the
 * CompileThread. The thread's signals route to onMessage, onClearOutput and resultOutput, which
 * all write to that same list and do nothing when it is absent. The variable-table slots act on
 * the g_functionBlocks entry whose index equals the current tab, and only when m_varTable is set.
 */
#include "funcblocks/QMacroEdit.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/HelpTopic.h"
#include "app/LanguageFollower.h"
#include "app/MainWindow.h"
#include "common/DataRoot.h"
#include "common/PromptService.h"
#include "editor/QLadderMain.h"
#include "funcblocks/CompileErrors.h"
#include "funcblocks/CompileThread.h"
#include "funcblocks/MacroBuildInput.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "funcblocks/QLibFunDlg.h"

// The context "QMacroEdit" lets QMacroEdit::tr find the translations. Code 3 gives "long
// int(32位整数)"; -1 or 6 gives an empty string.
QString macroVariableTypeText(int typeCode)
{
    static const char *const texts[] = {
        QT_TRANSLATE_NOOP("QMacroEdit", "bool(布尔型)"),
        QT_TRANSLATE_NOOP("QMacroEdit", "int(16位整型)"),
        QT_TRANSLATE_NOOP("QMacroEdit", "unsigned int(16位正整数)"),
        QT_TRANSLATE_NOOP("QMacroEdit", "long int(32位整数)"),
        QT_TRANSLATE_NOOP("QMacroEdit", "unsigned long int(32位正整数)"),
        QT_TRANSLATE_NOOP("QMacroEdit", "float(浮点数)"),
    };
    return typeCode >= 0 && typeCode < 6 ? QMacroEdit::tr(texts[typeCode]) : QString();
}

QMacroEdit::QMacroEdit(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QMacroEdit"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Form"));
    // The window takes the size of the current program window when there is one.
    if (g_mainWindow && g_mainWindow->currentProgram)
        resize(g_mainWindow->currentProgram->size());

    // Adding the tabs to this window's layout reparents them into this window.
    QTabWidget *tabs = g_mainWindow ? g_mainWindow->macroTab : nullptr;
    if (!tabs) {
        tabs = new QTabWidget(this);
        tabs->setObjectName(QStringLiteral("tabWidget"));
        if (g_mainWindow)
            g_mainWindow->macroTab = tabs;
    }
    m_buttons = new QDialogButtonBox(this);
    // Five ActionRole buttons start with empty text; followLanguage fills them in. button(i) finds
    // them by position.
    for (int i = 0; i < 5; ++i)
        m_buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    followLanguage(this, [this] {
        const QString texts[] = {tr("库函数"), tr("编译"), tr("编译信息"), tr("帮助"), tr("关闭")};
        for (int i = 0; i < 5; ++i)
            button(i)->setText(texts[i]);
        if (m_varTable)
            updateTab_slot();
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(m_buttons);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);

    // Connected explicitly: the buttons have no object names, and connectSlotsByName is not called
    // here.
    connect(button(0), &QPushButton::clicked, this, &QMacroEdit::on_pushButton_clicked);
    connect(button(1), &QPushButton::clicked, this, &QMacroEdit::on_pushButton_2_clicked);
    connect(button(2), &QPushButton::clicked, this, &QMacroEdit::btnChange);
    connect(button(3), &QPushButton::clicked, this, &QMacroEdit::on_pushButton_3_clicked);
    connect(button(4), &QPushButton::clicked, this, &QMacroEdit::on_pushButton_4_clicked);

    // The build thread is a child of this window; its three signals feed the message list.
    compileThread = new CompileThread(this);
    connect(compileThread, &CompileThread::signalMessage, this, &QMacroEdit::onMessage);
    connect(compileThread, &CompileThread::signalResultoutput, this, &QMacroEdit::resultOutput);
    connect(compileThread, &CompileThread::signalMsgClear, this, &QMacroEdit::onClearOutput);
}

QMacroEdit::~QMacroEdit()
{
    compileThread->releaseWhenDone();
}

QPushButton *QMacroEdit::button(int index) const
{
    const QList<QAbstractButton *> buttons = m_buttons->buttons();
    // An index outside the buttons gives nullptr.
    return index >= 0 && index < buttons.size() ? qobject_cast<QPushButton *>(buttons.at(index))
                                                : nullptr;
}

void QMacroEdit::closeEvent(QCloseEvent *event)
{
    // Closing is never refused.
    event->accept();
}

void QMacroEdit::on_pushButton_clicked()
{
    // The library dialog runs modally on the stack; any block it adds goes through the main
    // window.
    QLibFunDlg dialog(this);
    runDialog(&dialog);
}

void QMacroEdit::on_pushButton_2_clicked()
{
    // The list is cleared before the start message, so each build's output begins on an empty
    // list.
    onClearOutput();
    onMessage(tr("开始编译..."));
    compileThread->startBuild();
}

void QMacroEdit::btnChange()
{
    if (!g_mainWindow)
        return;
    QDockWidget *dock = g_mainWindow->compileDock;
    // This toggles the dock. A hidden dock is shown and the compile action checked; a visible one
    // is hidden and unchecked.
    const bool show = dock->isHidden();
    dock->setVisible(show);
    g_mainWindow->action_complie->setChecked(show);
}

void QMacroEdit::on_pushButton_3_clicked()
{
    openHelpTopic(QStringLiteral("::/Macro.htm"), this);
}

void QMacroEdit::on_pushButton_4_clicked()
{
    if (!g_mainWindow)
        return;
    MainWindow *main = g_mainWindow;
    // Returns to the ladder subwindow, maximised and made active. Then the compile dock is hidden,
    // the ladder action checked and the four editor and compile actions unchecked.
    if (QMdiSubWindow *ladder = main->ladderSubWindow) {
        ladder->showMaximized();
        if (ladder->mdiArea())
            ladder->mdiArea()->setActiveSubWindow(ladder);
    }
    main->compileDock->hide();
    main->ladderAction->setChecked(true);
    for (QAction *action : {main->action_edit, main->action_complie, main->orderAction,
                            main->orderCompAction})
        action->setChecked(false);
}

void QMacroEdit::on_pushButton_6_clicked() {}

void QMacroEdit::on_pushButton_5_clicked() {}

void QMacroEdit::onNewVar() {}

void QMacroEdit::onEditVar() {}

// The current block's variable table, were it shown: name, type, address per variable and a
// last row for a new one.
void QMacroEdit::updateTab_slot()
{
    // The tab index is used as the block index; the tabs follow block order.
    const int block = g_mainWindow && g_mainWindow->macroTab ? g_mainWindow->macroTab->currentIndex()
                                                             : -1;
    if (!m_varTable || block < 0 || block >= g_functionBlocks.size())
        return;
    const QVector<MacroVariable> &variables = g_functionBlocks.at(block).variables;
    m_varTable->clearContents();
    // One row per variable plus a prompt row. Two variables give three rows, with the prompt in
    // row 2, column 0.
    m_varTable->setRowCount(variables.size() + 1);
    for (int row = 0; row < variables.size(); ++row) {
        const MacroVariable &v = variables.at(row);
        m_varTable->setItem(row, 0, new QTableWidgetItem(v.name));
        m_varTable->setItem(row, 1, new QTableWidgetItem(macroVariableTypeText(v.typeCode)));
        m_varTable->setItem(row, 2, new QTableWidgetItem(v.text));
    }
    m_varTable->setItem(variables.size(), 0, new QTableWidgetItem(tr("新建(单击右键)")));
}

void QMacroEdit::onDelVar()
{
    const int block = g_mainWindow && g_mainWindow->macroTab ? g_mainWindow->macroTab->currentIndex()
                                                             : -1;
    if (!m_varTable || block < 0 || block >= g_functionBlocks.size())
        return;
    // Only a variable row can be deleted. The prompt row, whose index equals the variable count,
    // fails the range check.
    const int row = m_varTable->currentRow();
    QVector<MacroVariable> &variables = g_functionBlocks[block].variables;
    if (row < 0 || row >= variables.size())
        return;
    // Removing from both the record and the table keeps their rows aligned.
    variables.remove(row);
    m_varTable->removeRow(row);
}

// The build has run and error.txt is still in the build folder: its lines, tool prefixes
// removed, then whether the image exists.
void QMacroEdit::resultOutput()
{
    // The image path comes from the data root and the project name. Whether the image exists is
    // passed on, along with the build folder with a trailing slash.
    const QString root = dataRoot();
    const QString project = g_mainWindow ? g_mainWindow->projectName : QString();
    const bool imageExists = QFileInfo::exists(macroImagePath(root, project));
    const QStringList lines = compileResultLines(macroBuildFolder(root) + QLatin1Char('/'),
                                                 imageExists);
    for (const QString &line : lines)
        onMessage(line);
}

void QMacroEdit::onMessage(const QString &text)
{
    // Messages are dropped when there is no main window or message list.
    if (g_mainWindow && g_mainWindow->compileMessageList)
        g_mainWindow->compileMessageList->addItem(text);
}

void QMacroEdit::onClearOutput()
{
    if (g_mainWindow && g_mainWindow->compileMessageList)
        g_mainWindow->compileMessageList->clear();
}
