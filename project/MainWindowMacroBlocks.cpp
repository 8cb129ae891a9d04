// The main window's side of the C function blocks: their code editors and tabs, the editor
// window in the MDI area, the compile-message dock with the view actions, the compiled flags,
// and the project as a function-block build reads it.

#include "app/LanguageFollower.h"
#include "app/MainWindow.h"

#include <QAction>
#include <QDockWidget>
#include <QGridLayout>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTreeWidgetItem>

#include "app/QMyWidget.h"
#include "funcblocks/CodeEditor.h"
#include "funcblocks/CompileThread.h"
#include "funcblocks/HighlighterSyntax.h"
#include "funcblocks/MacroBuildInput.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "funcblocks/QMacroEdit.h"

namespace {

// The open project as a build reads it: the block lists of the main window, read in the GUI
// thread when a build starts.
class MainWindowMacroSource : public QObject, public MacroBuildSource
{
public:
    explicit MainWindowMacroSource(MainWindow *window) : QObject(window), m_window(window)
    {
        install(this);
    }

    QString projectName() const override { return m_window->projectName; }
    QVector<MacroBuildBlock> blocks() const override
    {
        return collectMacroBuildBlocks(m_window->macroItems, m_window->macroTab,
                                       m_window->macroEditors);
    }
    void macrosBuilt(const QVector<MacroBuildBlock> &built) override
    {
        setEditorsCompiledAfterBuild(m_window->macroEditors, built);
    }

private:
    MainWindow *m_window;
};

} // namespace

void MainWindow::initMacroViews()
{
    compileDock = new QDockWidget(this);
    compileDock->setObjectName(QStringLiteral("compileDock"));
    followLanguage(compileDock, [window = compileDock] {
        window->setWindowTitle(MainWindow::tr("函数功能块编译信息"));
    });
    compileDock->setAllowedAreas(Qt::BottomDockWidgetArea);
    auto *content = new QMyWidget(compileDock);
    auto *layout = new QGridLayout(content);
    layout->setSpacing(0);
    compileMessageList = new QListWidget(content);
    layout->addWidget(compileMessageList);
    compileDock->setWidget(content);
    addDockWidget(Qt::BottomDockWidgetArea, compileDock);
    // The docks hide while the window is destroyed: only a live window follows them.
    connect(compileDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (g_mainWindow == this)
            downDock_change(visible);
    });
    compileDock->setStyleSheet(dockStyleSheet());
    setCorner(Qt::BottomRightCorner, Qt::BottomDockWidgetArea);
    action_edit->setEnabled(false);
    action_complie->setEnabled(false);
    compileDock->hide();

    new MainWindowMacroSource(this);
}

CodeEditor *MainWindow::createMacroEditor(const QString &source)
{
    auto *editor = new CodeEditor(this);
    QFont font(QStringLiteral("Courier"), 10);
    font.setFixedPitch(true);
    editor->setFont(font);
    editor->setTabStopDistance(32);
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Read-only first, so that the cursor line a library block's editor never shows is not
    // drawn by the text's arrival either.
    editor->setReadOnly(g_libraryBlockPending);
    editor->setPlainText(source);
    macroEditors.append(editor);
    editor->setFocus();
    return editor;
}

void MainWindow::openMacroCodeTab(const QString &source, int position)
{
    createMacroEditor(source);
    if (position < 0 || position >= macroItems.size() || position >= macroEditors.size())
        return;
    CodeEditor *editor = macroEditors.at(position);
    macroHighlighter = new HighlighterSyntax(editor->document());
    if (macroTab) {
        macroTab->addTab(editor, macroItems.at(position)->text(0));
        macroTab->setCurrentWidget(editor);
    }
    g_libraryBlockPending = false;
}

void MainWindow::addMacroCodeTab(const QString &code)
{
    const int n = macroItems.size();
    if (n == 0)
        return;
    // The editor window was closed and opened again: the older blocks get their editors and
    // tabs back first, so editor i stays block i.
    if (macroTab && macroEditors.size() < n - 1) {
        const bool pending = g_libraryBlockPending;
        for (int i = macroEditors.size(); i < n - 1 && i < g_functionBlocks.size(); ++i) {
            g_libraryBlockPending = g_functionBlocks.at(i).isLibrary == 1;
            openMacroCodeTab(g_functionBlocks.at(i).source, i);
        }
        g_libraryBlockPending = pending;
    }
    // Editors live only while the editor window does.
    CodeEditor *editor = macroTab ? createMacroEditor(code) : nullptr;
    if (editor)
        macroHighlighter = new HighlighterSyntax(editor->document());
    const QString name = macroItems.at(n - 1)->text(0);
    if (g_functionBlocks.size() < n) {
        FunctionBlockRecord record;
        record.reserved = 0;
        record.isLibrary = g_libraryBlockPending ? 1 : 0;
        record.name = name;
        record.source = code;
        g_functionBlocks.append(record);
    }
    g_libraryBlockPending = false;
    if (!macroTab)
        return;
    macroTab->addTab(editor, name);
    macroTab->setCurrentIndex(n - 1);
    compileDock->show();
    for (QAction *action : {action_edit, action_complie}) {
        action->setEnabled(true);
        action->setChecked(true);
    }
}

void MainWindow::openMacroEditWindow()
{
    if (macroEditWindow)
        return;
    if (!mdiArea) {  // least form: the MDI area comes with the main window's form
        mdiArea = new QMdiArea(this);
        setCentralWidget(mdiArea);
    }
    macroEditWindow = new QMacroEdit(this);
    macroEditWindow->setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint
                                    | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    followLanguage(macroEditWindow, [window = macroEditWindow] {
        window->setWindowTitle(MainWindow::tr("函数功能块编辑"));
    });
    macroSubWindow = mdiArea->addSubWindow(macroEditWindow);
    macroSubWindow->setAttribute(Qt::WA_DeleteOnClose);
    connect(macroSubWindow, &QObject::destroyed, this, &MainWindow::sub4close);
    macroSubWindow->showMaximized();
    ladderAction->setChecked(false);
    orderAction->setChecked(false);
    orderCompAction->setChecked(false);
    action_complie->setChecked(true);
    action_edit->setChecked(true);
}

void MainWindow::sub4close()
{
    macroSubWindow = nullptr;
    macroEditWindow = nullptr;
    macroTab = nullptr;
    macroEditors.clear();
    compileDock->hide();
    if (!ladderSubWindow)
        return;
    showLadderWindow(true);
    ladderAction->setChecked(true);
    for (QAction *action : {action_edit, action_complie, orderAction, orderCompAction})
        action->setChecked(false);
}

void MainWindow::setMacrosCompiled(bool compiled)
{
    for (CodeEditor *editor : std::as_const(macroEditors))
        editor->compiled = compiled ? 1 : 0;
}

void MainWindow::closeMacroBlocks()
{
    CompileThread::stopAll();
    delete compileThread;
    compileThread = nullptr;
    delete macroSubWindow;  // sub4close runs now, while the dock still exists
}
