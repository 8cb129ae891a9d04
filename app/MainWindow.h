#pragma once
// The one main window: project container reached through g_mainWindow.

#include <QMainWindow>
#include <QPoint>
#include <QVector>

#include "common/InstructionCodes.h"
#include "tools/ElemInitData.h"
#include "tools/FindState.h"

class QDockWidget;
class QLadderMain;
class QMdiArea;
class QMdiSubWindow;
class QTabWidget;
class GraphIOElemBase;
class QAction;
class QUndoStack;
struct stGraphIOElemVar;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Fills orderMap with every instruction name and palette symbol.
    void initOrderMap();

    OrderMap orderMap;                     // instruction name / symbol -> ladder code
    QLadderMain *currentProgram = nullptr; // program window being edited
    QVector<QLadderMain *> programWindows; // all program windows, main program first

    // ---- what the ladder canvases and their windows read (least form) ----
    // Recomputes the cell metrics for the zoom (the tall row height in comment display), lays
    // every program out again from its origin, refreshes each canvas's frames and scrolls it
    // to its current cell, then repaints the current program's canvas.
    void applyZoom(float zoom);
    bool treeClicked = false;            // the last click went to the project tree
    bool compileFromHost = false;        // the running compile was ordered by the host
    QDockWidget *projectDock = nullptr;  // "工程管理", holding the project tree
    QMdiArea *mdiArea = nullptr;
    QMdiSubWindow *ladderSubWindow = nullptr; // sub-window of the program tabs
    FindState findState;                 // walk of the find and replace tools

    // ---- ladder compile (app/MainWindowCompile.cpp) ----
    // Text of a rule-check result (SYNTAX_ERRCODE_E); empty for 0, "未知错误" for an unknown one.
    QString getErrorMsg(int code) const;
    // Checks and converts the program of every program window in order and builds the code
    // image. At the first failure that window becomes current, its canvas shows the fault,
    // the text goes to compileMessage and, unless the host ordered the compile
    // (compileFromHost), into a box; conversionOk tells the outcome.
    void convertAllLadders();
    bool conversionOk = false;
    QString compileMessage;
    // Element initial values of the project (saved with it), and the initial-value dialog's
    // working copy of their image while it is open (not saved).
    ElemInitData elemInitData;
    QByteArray elemInitBytes;
    // Folder last confirmed in an export folder dialog; empty at start, not saved.
    QString lastExportFolder;

    // ---- edit support of the canvases (least form: undo stack, saved flag, comments) ----
    QUndoStack *undoStack = nullptr;     // the one undo stack of every canvas
    bool isSaved = true;                 // the project has no unsaved change
    // Marks the project saved (true) or modified (false).
    void setProjectSaved(bool saved);
    // The undo and redo actions of undoStack ("撤销", "恢复"); they are refused in monitor
    // mode. Once the stack is emptied, the programs free the parts only its steps held.
    void setupUndoActions();
    QAction *undoAction = nullptr;
    QAction *redoAction = nullptr;
    QTabWidget *programTab = nullptr;    // one page per program window; null while none
    // The redo and undo steps of an operand replacement: the operands go into the cell, its
    // window becomes the current tab and the cell the current one (undo: only for a cell with
    // operands). No use count or saved flag moves.
    void replaceElemOperands(QLadderMain *window, GraphIOElemBase *cell,
                             const QVector<stGraphIOElemVar> &operands);
    void restoreElemOperands(QLadderMain *window, GraphIOElemBase *cell,
                             const QVector<stGraphIOElemVar> &newOperands,
                             const QVector<stGraphIOElemVar> &oldOperands);
    // The comment of the operand's row in the comment table; *comment unchanged without one.
    void findElemComment(const stGraphIOElemVar *operand, QString *comment) const;
    // Comment i goes into the row of operand i; operands without a row get none.
    void storeOperandComments(const QVector<QString> &comments,
                              const QVector<stGraphIOElemVar> &operands);

public slots:
    // One monitor refresh (the 100 ms timer while a link is busy): the values the busy link
    // read (serial first) go onto the operands of the canvas's monitored cells, the current
    // canvas repaints and rebuilds its monitored list for the rows now visible. Least form:
    // without the status fields.
    void OnUpdateElemAddr();
    // The expansion-module query, run modally; refused while a link runs a command (monitoring).
    void on_action_extension_triggered();
    // The undo and redo of the actions: nothing in monitor mode.
    void undoEdit();
    void redoEdit();

signals:
    // Asks every program window to show that canvas point.
    void scrollmove(QPoint point);
};

extern MainWindow *g_mainWindow;

// Option "编辑模式下进行注释编辑": the entry dialogs show and edit operand comments (on by default).
extern bool g_bCommentEditing;
