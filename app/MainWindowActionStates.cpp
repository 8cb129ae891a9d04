// Which actions of the main window exist for the user and which are usable with and without a
// project; the status bar with its PLC fields; the instruction-list view's window; the
// language chosen at start-up and from the language menu.

#include "app/LanguageFollower.h"
#include "app/MainWindow.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>

#include "app/LanguageSwitcher.h"
#include "app/MainWindowForm.h"
#include "ladder/QOrder.h"

// Sets which actions the user can use with or without a project (enabled). Some actions appear
// both in the hidden list and in the later lists. The last writer wins: PLCWrite, closeProject and
// the others hidden here still take the enabled value, and the final loop disables its six actions
// whatever the argument.
void MainWindow::enableProjectActions(bool enabled)
{
    Ui_MainWindow &f = *ui;
    // The host creates, closes, downloads and uploads projects: never shown here.
    for (QAction *a : {f.newProject, f.closeProject, f.PLCWrite, f.PLCRead, f.checkPLC,
                       f.action_PLC_Status, f.orderCompAction, f.transferSetting,
                       f.action_extension})
        a->setVisible(false);
    // menu_9 is disabled for both values of enabled, unlike menu_8 further down.
    f.menu_9->setEnabled(false);
    for (QAction *a : {f.closeProject, f.cut, f.copy, f.paste, f.elementFind, f.orderFind,
                       f.PLCWrite, f.elementReplace, f.noteFind, f.orderReplace,
                       f.elementUseList, f.openContact, f.action_A_INPUTIMME,
                       f.action_B_INPUTIMME, f.action_MEF, f.action_MEP, f.action_ResultAnti,
                       f.action_OCOIL_IMME, f.action_Note_Edit, f.parallelOpenContact,
                       f.closedContact, f.parallelClosedContact, f.coil, f.underlined,
                       f.drawVerticalLine, f.deleteDash, f.deleteVerticalLine, f.RisingPulse,
                       f.parallelRisingPulse, f.parallelFallingPulse, f.fallingPulse,
                       f.deleteLine, f.declareDisplay, f.annotationDisplay, f.aliasDisplay,
                       f.statusDisplay, f.toolsDisplay, f.notesEditor, f.declarationEditor,
                       f.commentItemEditor, f.ladderMonitor, f.pointFind, f.programCheck,
                       f.programEdit, f.systemSetting, f.switchDisplay, f.readoutMode,
                       f.writeMode, f.watchMode, f.transferSetting, f.checkPLC, f.watch,
                       f.action1, f.option, f.geminationDisplay, f.leftToRightDisplay,
                       f.upToLowDisplay, f.closeAllWindow, f.Normal_cursor, f.orderAction,
                       f.ladderAction, f.orderCompAction, f.actionELemUse,
                       f.action_ChangeToOrder, f.action_PLC_Status, f.parameterCheck,
                       f.action_appendSUB, f.action_insertINT, f.action_NetWorkInsert,
                       f.action_NetWorkDelete, f.action_InsertLine, f.action_DelelteLine,
                       f.action_ElemNote, f.action_ElemInit, f.action_NetSerch,
                       f.action_BatchReplacement, f.action_PulsePlane, f.action_GraphImport,
                       f.action_pro})
        a->setEnabled(enabled);
    // menu_8 follows the argument, as the listed actions do.
    f.menu_8->setEnabled(enabled);
    // Not offered by this window.
    for (QAction *a : {f.mergData, f.removeNotes, f.PLCDataDelete, f.track, f.debug,
                       f.action_MonitorWrite})
        a->setEnabled(false);
    // These two, like the loop just above, run after the enable loop, so they stay disabled even
    // when enabled is true.
    f.ROMSend->setEnabled(false);
    f.userData->setEnabled(false);
}

void MainWindow::setupStatusBar()
{
    scanTimeField.setFixedSize(70, 18);
    runStateField.setFixedSize(70, 18);
    // The spacer width is a tenth of the window width at this call; for example, a 1200-pixel
    // window gives 120.
    statusSpacerLabel.setFixedWidth(width() / 10);
    statusSpacerLabel.setFrameShadow(QFrame::Sunken);
    QStatusBar *bar = ui->statusBar;
    // Qt ignores the colour written this way; the text is kept as it stands.
    bar->setStyleSheet(
        QStringLiteral("QStatusBar{background: QColor(32,3,244);border: 1px solid white;border-radius: 3px}"));
    // "就绪" follows a switch while it is the message shown.
    followLanguage(bar, [this, bar, shown = QString()]() mutable {
        // shown holds the text this lambda last displayed. If the bar shows anything else, another
        // message has replaced it and is left untouched.
        if (bar->currentMessage() != shown)
            return;
        shown = tr("就绪");
        bar->showMessage(shown);
    });
    bar->setSizeGripEnabled(true);
    plcErrorField.setFixedSize(150, 18);
    clearWarningButton.setFixedSize(70, 20);
    followLanguage(&clearWarningButton, [this] { clearWarningButton.setText(tr("清除报警")); });
    // The button only triggers clearPLCWarning; what clearing means is decided there.
    connect(&clearWarningButton, &QPushButton::clicked, this, &MainWindow::clearPLCWarning);
    // These fields display PLC values and are never edited by the user.
    for (QLineEdit *field : {&scanTimeField, &runStateField, &plcErrorField})
        field->setReadOnly(true);
    // Permanent widgets sit at the right of the bar in this order, each with stretch 0, so the
    // fixed sizes above hold.
    for (QWidget *w : std::initializer_list<QWidget *>{&plcErrorField, &clearWarningButton,
                                                       &scanTimeField, &runStateField,
                                                       &statusSpacerLabel})
        bar->addPermanentWidget(w, 0);
    // Only the error field and the clear button are hidden until showPlcStatusFields(true); the
    // scan time and run state fields stay visible.
    showPlcStatusFields(false);
}

void MainWindow::showPlcStatusFields(bool show)
{
    plcErrorField.setVisible(show);
    clearWarningButton.setVisible(show);
}

void MainWindow::openInstructionListWindow()
{
    // Only one instruction-list window exists at a time. The old one is deleted before the new one
    // is created.
    if (orderWindow) {
        delete orderWindow;
        orderWindow = nullptr;
    }
    // The title follows this window itself: the member may already name a newer one.
    QOrder *const window = new QOrder(this);
    orderWindow = window;
    // The lambda captures the local pointer, so a later call that replaces orderWindow cannot
    // retitle the wrong window.
    followLanguage(window, [window] {
        window->setWindowTitle(MainWindow::tr("指令表"));
    });
    orderWindow->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowMinMaxButtonsHint
                                | Qt::WindowCloseButtonHint);
    // addSubWindow wraps the widget in a QMdiSubWindow. That wrapper, not orderWindow, is what
    // gets moved and sized.
    orderSubWindow = mdiArea->addSubWindow(orderWindow);
    orderSubWindow->move(0, 0);
    // The sub-window is first sized to the whole MDI area and then maximised, so its normal
    // geometry also fills the area.
    orderSubWindow->resize(mdiArea->width(), mdiArea->height());
    orderSubWindow->showMaximized();
    // When the window sends windowClose, OrderClose runs so the main window can react to it
    // closing.
    connect(orderWindow, &QOrder::windowClose, this, &MainWindow::OrderClose);
}

QString MainWindow::dockStyleSheet()
{
    return QStringLiteral("QDockWidget::title{\ntext-align: left;\nbackground: rgb(239, 247, 254);\n"
                          "   padding-left: 5px;\n}");
}

void MainWindow::setLanguageFromArg(int language)
{
    // Only 0 selects Chinese; any other value, including out-of-range ones, selects English.
    const bool chinese = language == 0;
    ui->Chinese->setChecked(chinese);
    ui->English->setChecked(!chinese);
    if (chinese)
        LanguageSwitcher().switchToChinese();
    else
        LanguageSwitcher().switchToEnglish();
}

void MainWindow::on_English_triggered()
{
    // The click has toggled English already; clicking the checked one goes back to Chinese.
    const bool english = ui->English->isChecked();
    // The two menu actions are kept mutually exclusive by hand, so each handler sets both check
    // marks before switching.
    ui->Chinese->setChecked(!english);
    ui->English->setChecked(english);
    if (english)
        LanguageSwitcher().switchToEnglish();
    else
        LanguageSwitcher().switchToChinese();
}

void MainWindow::on_Chinese_triggered()
{
    // This mirrors on_English_triggered: unchecking Chinese by clicking it again switches to
    // English.
    const bool chinese = ui->Chinese->isChecked();
    ui->English->setChecked(!chinese);
    ui->Chinese->setChecked(chinese);
    if (chinese)
        LanguageSwitcher().switchToChinese();
    else
        LanguageSwitcher().switchToEnglish();
}
