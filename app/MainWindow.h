#pragma once
// The one main window: project container reached through g_mainWindow.

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QPair>
#include <QPoint>
#include <QPointer>
#include <QVector>

#include "app/CurrentProgram.h"
#include "common/InstructionCodes.h"
#include "ladder/ProgramRegistry.h"
#include "tools/ElemInitData.h"
#include "tools/FindState.h"

class CodeEditor;
class CompileThread;
class GraphIOElemBase;
class GraphImport;
class HighlighterSyntax;
class QExportDlg;
class QAction;
class ProjectStreamData;
class QDataStream;
class QDockWidget;
class QLadderMain;
class QListWidget;
class QMacroEdit;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class ZelPLCLadder;
class QOrder;
class Ui_MainWindow;
class QUndoStack;
class QElementReplace;
class QElemBatchReplaceDlg;
class QnoteFind;
class ZelDlgOfPulsePlaneSYS;
struct ElemCommentGroup;
struct stGraphIOElemVar;

class QElemUsedDlg;
class QPLCSetting;
class QColorSettingDlg;
// ---- host link over standard input and output (app/MainWindowHostLink.cpp) ----
class ProcessCommunicationReadThread;
class ProcessCommunicationWriteThread;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // ---- form, action states, status bar, language (app/MainWindow.cpp,
    // app/MainWindowActionStates.cpp, app/LanguageSwitcher.cpp) ----
    // Status widgets, made before the form; the status bar takes them over.
    QLabel statusSpacerLabel;
    QLineEdit scanTimeField;
    QLineEdit runStateField;
    QLineEdit plcErrorField;
    QPushButton clearWarningButton;
    QString scanTimeText;
    QString runStateText;
    QString plcErrorText;
    Ui_MainWindow *ui = nullptr; // the window's form; its actions are reached by object name
    QWidget *projectDockFrame = nullptr;
    QMdiSubWindow *orderCompSubWindow = nullptr;
    // Builds the status bar: "就绪", the scan-time and run-state fields, the spacer label, the
    // PLC error field and its clear button (those two hidden).
    void setupStatusBar();
    // Shows or hides the PLC error field and the clear button together.
    void showPlcStatusFields(bool show);
    // Opens a fresh instruction-list view maximised in the MDI area.
    void openInstructionListWindow();
    // The start-up language: 0 Chinese, anything else English.
    void setLanguageFromArg(int language);
    // Points the action members at the form's actions.
    void bindFormActions();
    // Connects the form actions whose slots are not found by name (monitor variables, the
    // three contact and coil tools, the edit menu's row delete).
    void connectFormCommands();
    // Style sheet of the two docks' title bars.
    static QString dockStyleSheet();

public:
    // Empty: no form object is named unDo (undo runs through undoAction). Not a slot, so the
    // form's connection by name does not look for an object of that name.
    void on_unDo_triggered();

public slots:
    void on_English_triggered();
    void on_Chinese_triggered();
    // Writes 0 to the PLC's error register D8176 through the busy link (link/MainWindowOnline.cpp).
    void clearPLCWarning();

public:

    // Fills orderMap with every instruction name and palette symbol.
    void initOrderMap();

    OrderMap orderMap;                     // instruction name / symbol -> ladder code
    CurrentProgram currentProgram;         // program window being edited (set by the gate)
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
    // The find walks start again: they forget the cells they stood on (a compile rebuilds
    // every program's cells, also under a find window that stays open).
    void forgetFindWalk();

    // ---- ladder compile (app/MainWindowCompile.cpp) ----
    // Text of a rule-check result (SYNTAX_ERRCODE_E); empty for 0, "未知错误" for an unknown one.
    QString getErrorMsg(int code) const;
    // Checks and converts the program of every program window in order and builds the code
    // image. At the first failure that window's tab becomes the shown one (through the program
    // gate), its cursor goes on the faulty cell and the cell is scrolled into view; the text
    // goes to compileMessage and, unless the host ordered the compile (compileFromHost), into
    // a box; conversionOk tells the outcome.
    void convertAllLadders();
    // The cell made current on the window's canvas and scrolled into view (scrollmove).
    void showFaultyCell(QLadderMain *window, GraphIOElemBase *cell);
    bool conversionOk = false;
    QString compileMessage;

    // ---- compile control and download files (link/MainWindowCompileControl.cpp) ----
    // Selects the memory layout of the project's CPU (g_modelMemory.CPUID), then converts:
    // 2 when a program failed, else 1 when the layout changed and 0 when it did not.
    int prepareModelAndConvert();
    // 0: converted and every download file written; 1: failed (the text in compileMessage);
    // 2: the function-block build has started and CompileEnd or CompileMessage tell the host.
    int compileProject();
    // The host's compile command: compileProject with compileFromHost set around it, then
    // "ZEL4" for 0 and "ZEL5" for 1 (for 2 the build's end sends it); returns the result.
    int compileForHost();
    // The files of compile/ in the data root, in this order; stops at the first failure.
    bool writeDownloadFiles();
    bool writeCodeFile();
    bool writeModbusFile();
    bool writeCommentFile();
    bool writeElemInitFile();
    bool writeConfigFile();
    bool writeMacroFile(QString &error);
    // The HMI model of the command line and of the host's open and model commands: switches
    // the memory layout; a switch clears the compiled flags of the function blocks (their
    // image was linked for the old layout). False when the model is the current one already.
    bool selectHmiModel(const QString &model);
    // Construction: installs the window as the project the transfer parts read and an upload
    // rebuilds (link/MainWindowTransfer.cpp).
    void initTransferProject();
    // Element initial values of the project (saved with it), and the initial-value dialog's
    // working copy of their image while it is open (not saved).
    ElemInitData elemInitData;
    QByteArray elemInitBytes;
    // Folder last confirmed in an export folder dialog; empty at start, not saved.
    QString lastExportFolder;

    // ---- edit support of the canvases (least form: undo stack, saved flag, comments) ----
    QUndoStack *undoStack = nullptr;     // the one undo stack of every canvas

    // ---- project state (project/MainWindowProjectState.cpp) ----
    bool isSaved = false;                // the project has no unsaved change
    QAction *saveAction = nullptr;       // "save": enabled exactly while the project is modified
    QAction *systemSetting = nullptr;    // "PLC设置": the PLC parameter dialog
    // Marks the project saved (true) or modified (false); the change saved -> modified sends
    // "ZEL9" to the host once.
    void setProjectSaved(bool saved);
    // Every edit of the program model, the monitor tables and the code editors marks the
    // project modified through these handlers; the window installs them while it lives.
    void installModifiedHandlers(bool install);
    // Hands one message to the host link (logged by tag and length only).
    void SendDataToMainProcess(const QByteArray &message);
    // The start state of every per-project member below; called once by the constructor.
    void resetProjectState();
    // Default values of the PLC parameter record (g_plcSettings) for a new project.
    void resetPlcSettings();
    // Element initial values: first address 0, no words, no bytes.
    void clearElemInitValues();
    // The cells of instruction code `code` in the output column of every row of every
    // program, in program, network and row order.
    QVector<GraphIOElemBase *> collectElemsByCode(int code) const;
    // Closes the element monitor and its dock and empties the compile message list.
    void closeToolWindows();
    void closeElementMonitor() { closeToolWindows(); }
    // Empties a directory tree, the directory itself kept; symbolic links are removed, never
    // followed. False at the first entry that cannot be removed.
    static bool removeDirTree(const QString &dir);
    // The last component of a path (split at '/' and '\\').
    static QString fileNameOfPath(const QString &path);

    bool ladderVisible = true;
    bool editProgramProperties = false;
    qint32 macroCounter = 0;
    bool exportAllMacros = false;
    QVector<QMdiSubWindow *> programSubWindows; // one per program window, in the same order
    QVector<QTreeWidgetItem *> programItems;
    QVector<QTreeWidgetItem *> macroItems;
    QVector<CodeEditor *> macroEditors;
    QTimer *autoSaveTimer = nullptr;
    QTimer *heapReturnTimer = nullptr; // single shot, after a project was closed
    QWidget *elementMonitor = nullptr;       // "软元件监视" contents
    QDockWidget *monitorDock = nullptr;
    QListWidget *compileMessageList = nullptr;

    // ---- comment and use table (project/MainWindowCommentTable.cpp) ----
    // The undo and redo actions of undoStack ("撤销", "恢复", naming the command), placed in the
    // edit menu and the standard tool bar; they are refused in monitor mode. Made anew by a
    // language switch.
    void setupUndoActions();
    // Once the stack is emptied, the programs free the parts only its steps held.
    void releaseWhenUndoEmptied();
    QAction *undoAction = nullptr;
    QAction *redoAction = nullptr;
    QTabWidget *programTab = nullptr;    // one page per program window; null while none
    // The redo and undo steps of an operand replacement: the operands go into the cell (undo:
    // only for a cell with operands), the use counts follow them, the project is marked
    // modified, and through the program gate its window becomes the current tab and the cell
    // the current one.
    void replaceElemOperands(QLadderMain *window, GraphIOElemBase *cell,
                             const QVector<stGraphIOElemVar> &operands);
    void restoreElemOperands(QLadderMain *window, GraphIOElemBase *cell,
                             const QVector<stGraphIOElemVar> &newOperands,
                             const QVector<stGraphIOElemVar> &oldOperands);
    void exchangeElemOperands(QLadderMain *window, GraphIOElemBase *cell,
                              const QVector<stGraphIOElemVar> &operands);
    // The comment of the operand's row in the comment table; *comment unchanged without one.
    void findElemComment(const stGraphIOElemVar *operand, QString *comment) const;
    // Comment i goes into the row of operand i; operands without a row get none.
    void storeOperandComments(const QVector<QString> &comments,
                              const QVector<stGraphIOElemVar> &operands);
    // Recomputes the table from the programs, keeping the non-empty comments of rows still used.
    void rebuildCommentTables();
    // The table becomes a copy of `table`.
    void assignCommentTable(const QVector<ElemCommentGroup> &table);
    // The counting rule of QPaintrArea::addElementUses on `target`.
    void addUsesToTable(const QVector<stGraphIOElemVar> &operands,
                        QVector<ElemCommentGroup> &target);
    // Program and network comments, then the stored rows (through writeVec).
    void readCommentSections(QDataStream &stream);

    // ---- Modbus master tables in the project tree (project/MainWindowModbusTables.cpp) ----
    QTreeWidget *projectTree = nullptr;        // the project tree ("工程管理")
    QTreeWidgetItem *modbusRootItem = nullptr; // "ModBus主站表格"
    QVector<QTreeWidgetItem *> modbusItems;    // one per table, in table order
    // One item per table, in table order, appended below modbusRootItem.
    void addModbusTableItems();
    // Runs the row editor on every table of that name; marks the project modified.
    void editModbusTable(const QString &name);
    // MBUS boxes after a table at position k went: above k one down, k itself -1.
    void renumberMbusRefs(const QString &name, int k);
    // Repaints the current canvas (MBUS boxes show their table's name or none).
    void refreshMbusElems();

    // ---- motion (app/MainWindowMotion.cpp) ----
    QAction *action_PulsePlane = nullptr;  // "脉冲平面": the plane-system dialog
    // The plane-system dialog kept for the project (made on first use); null before it.
    ZelDlgOfPulsePlaneSYS *planeSysDlg() const;

    // ---- instruction-list view ----
    QOrder *orderWindow = nullptr;            // the view while it is open
    QMdiSubWindow *orderSubWindow = nullptr;  // its sub-window in the MDI area

    // ---- C function blocks (project/MainWindowMacroBlocks.cpp; least form of the project
    // tree's block items, the editor window's hosting, the compile dock and view actions) ----
    QString projectName;                      // the image is macro/bin/<name without blanks>.bin
    QTreeWidgetItem *macroRootItem = nullptr; // the project tree's function-block root item
    QTabWidget *macroTab = nullptr;           // the editor window's tabs; null while it is closed
    QMacroEdit *macroEditWindow = nullptr;    // the function-block editor window, or null
    QMdiSubWindow *macroSubWindow = nullptr;  // its MDI sub-window
    QDockWidget *compileDock = nullptr;       // "函数功能块编译信息"
    CompileThread *compileThread = nullptr;   // the project compile's build, made on first need
    QAction *ladderAction = nullptr;          // view actions: ladder window, instruction list,
    QAction *orderAction = nullptr;           // instruction compare, function-block editing,
    QAction *orderCompAction = nullptr;       // compile messages
    QAction *action_edit = nullptr;
    QAction *action_complie = nullptr;
    // A code editor for a block's source, appended to macroEditors with the keyboard focus.
    CodeEditor *createMacroEditor(const QString &source);
    // The editor, highlighter and tab of block `position` (editor window open).
    void openMacroCodeTab(const QString &source, int position);
    // The editor, record and tab of the newest block item.
    void addMacroCodeTab(const QString &code);
    // Creates and shows the editor window once.
    void openMacroEditWindow();
    // Sets the compiled flag of every code editor to 1 (true) or 0.
    void setMacrosCompiled(bool compiled);
    // Closing the project or the program: the build of every owner is stopped (no image, no
    // end signal) and the editor window closes.
    void closeMacroBlocks();
    // Construction: the compile dock (hidden), the view actions and the build's view of the
    // project.
    void initMacroViews();

    // ---- project documents: stream, open, save, create, close, shutdown, view settings
    // (project/MainWindowProjectFile.cpp, MainWindowProjectLife.cpp, MainWindowViewSettings.cpp) ----
    QString lastFolder;                     // start folder of the open dialog ("Path/FilePath")
    QVector<QPair<qint32, qint32>> sectionTable; // of the last stream written or read
    QList<QAction *> recentFileActions;     // five entries of the project menu
    QMenu *projectMenu = nullptr;           // "工程(&F)"
    QAction *openProjectAction = nullptr;   // "打开工程(&O)..."
    QAction *saveAsAction = nullptr;        // "另存为"
    QAction *closeProjectAction = nullptr;  // "关闭工程(&Q)"
    // Writes the project stream (the caller sets version 12 and little-endian order).
    void writeProjectStream(QDataStream &stream);
    // Replaces the project by the stream in the file; true when the whole stream was read. The
    // stream is staged whole first: a damaged one is refused before the old project is closed.
    bool openProjectFile(const QString &path, bool noAsk, bool markModified);
    // The tree items and program windows of the staged programs, each window taking its
    // program over.
    bool takeStagedPrograms(ProjectStreamData &data);
    void showOpenDialog();
    // "ZELC" + stream to the host; the project counts as saved.
    void sendProjectToHost();
    // Writes the stream whole (a failed write keeps the old file and is reported).
    bool saveProjectFile(const QString &path);
    void setProjectFilePath(QString &path);
    void showSaveAsDialog();
    void saveProject();
    // 1: go on (saved or nothing to save), 0: not saved, -1: give up.
    int askSaveProject();
    void createProject(const QString &name);
    void createDefaultPrograms();
    // After a project is made or opened: the ladder view checked, the list and compare views
    // not, the function-block actions enabled when the project has blocks, none checked.
    void resetViewActions();
    void closeProjectData();
    // What the closed project used goes back: the node pools' free slabs and its code image at
    // once, the heap's free pages a second later (the close itself is not held up by that).
    void releaseProjectMemory();
    // The programs become those of g_codeImage (after an upload).
    void rebuildFromUpload();
    void loadViewSettings();
    void writeViewSettings();
    void addRecentFile(const QString &path);
    void updateRecentFiles();
    // "ladder/<name>.bin" under the data root; empty when the name is no single file name.
    QString startupFilePath() const;
    // Removes macro/bin/<name>.bin, the project's built function-block image.
    void removeMacroImage();
    void initProjectDocuments();

    // ---- function blocks in the project (project/MainWindowMacroCommands.cpp,
    // MainWindowMacroExport.cpp, MainWindowCallmRefs.cpp) ----
    HighlighterSyntax *macroHighlighter = nullptr; // of the newest code editor
    QPointer<QExportDlg> exportDlg;                // the export folder dialog, made on first use
    // Appends the item of a new own block named "Fun" + the first free number from macroCounter.
    void addMacroTreeItem();
    // After a project was read: the editor window, and an item, editor and tab per record.
    void addMacroItems();
    // Takes the block of that name out of the tree, the editors, the tabs and the records; the
    // CALLM numbers of every program follow.
    void removeMacroBlock(const QString &name);
    // Rename (newName set): repaints. Removal of block `block` (1-based) named oldName: CALLM
    // numbers above it go one down, those showing oldName become -1.
    void renumberCallmRefs(const QString &newName, const QString &oldName, int block);
    // Adds the operands of every cell of every program to the use table; the main program ends
    // current.
    void recountElementUses();
    // The serial link's monitored values go onto the cell's operands of the same address.
    void applyMonitorValues(GraphIOElemBase *cell);
    // Comment i goes into the existing row of the cell's operand i.
    void storeElementComments(const QVector<QString> &comments, GraphIOElemBase *cell);
    // Writes folder + name + ".tvc"; false when the export must stop (refused, cancelled, failed).
    bool exportMacroFile(const QString &folder, const QString &name, const QString &source);

public slots:
    // The function-block build of a compile has run: the download files, then "ZEL4" or "ZEL5".
    void CompileEnd();
    // A line of that build; its failure line "编译失败!" sends "ZEL5".
    void CompileMessage(const QString &text);
    // F4 "生成指令表": converts and reports the part sizes against the layout's limits.
    void on_action_ChangeToOrder_triggered();
    // "程序检查": converts, then runs the program check dialog.
    void on_programCheck_triggered();
    // Enters one stored row into the comment table at its sorted place.
    void writeVec(quint16 kind, ushort address, QString comment, ushort useCount);
    // The slot of the auto-save timer; it does nothing.
    void saveFile_ascend();
    // Menu of a table item: "删除表格", "表格属性".
    void addTableDeleMem();
    // Name and comment of the tree's current table.
    void TablePorperty();
    // Deletes the tree's current table after asking.
    void deletModbusTalbe();
    // Names a new table, appends it and opens the row editor on it; refused at 255 tables.
    void newModbusTable();
    // Compiles, then shows the instruction-list view of the current program (made when there
    // is none).
    void on_orderAction_triggered();
    // Deletes the instruction-list view.
    void OrderClose();
    // Write mode (comment editing and monitoring end); the view drops its monitor rows.
    void on_writeMode_triggered();
    // Runs the PLC parameter dialog modally; the project counts as modified afterwards,
    // whichever way the dialog was left.
    void on_systemSetting_triggered();
    // One monitor refresh (the 100 ms timer while a link is busy): the values the busy link
    // read (serial first) go onto the operands of the canvas's monitored cells, the current
    // canvas repaints and rebuilds its monitored list for the rows now visible. Least form:
    // without the status fields.
    void OnUpdateElemAddr();
    // The expansion-module query, run modally; refused while a link runs a command (monitoring).
    void on_action_extension_triggered();
    // Runs the kept plane-system dialog modally (made and centred on first use); the project
    // counts as modified when it is accepted.
    void on_action_PulsePlane_triggered();
    // The undo and redo of the actions: nothing in monitor mode.
    void undoEdit();
    void redoEdit();
    // True when the stack's step at index changes a protected program: refused with the
    // gate's warning.
    bool stepRefused(int index);
    // The editor window's sub-window is destroyed: the window, its tabs and editors are gone.
    void sub4close();
    // Project document commands.
    void on_openProject_triggered();
    void openRecentFile();
    void on_save_triggered();
    void on_saveAs_triggered();
    void newProjectEvent(QString name, QString folder);
    void on_closeProject_triggered();

    // ---- imported graphics (app/MainWindowGraphics.cpp) ----
    // Runs the kept graphic import dialog (made at first use); accepted: the project is modified.
    void on_action_GraphImport_triggered();

public:
    // Graphic `index` was deleted: every BLOCK naming a later graphic names one less, one naming
    // it names -1; the current canvas repaints and the project is modified. Connected to the
    // dialog's GraphDelete when the dialog is made (not a slot: the form has no object of the
    // dialog's name to connect it by).
    void on_GraphImport_GraphDelete(int index);
    QPointer<GraphImport> graphImportDlg; // the kept graphic import dialog of the project

public:
    // ---- find and replace tools (tools/MainWindowFind.cpp) ----
    QPointer<QElementReplace> elemReplaceDlg;      // created on first use, kept
    QPointer<QElemBatchReplaceDlg> batchReplaceDlg; // created on first use, kept
    QPointer<QnoteFind> noteFindDlg;                 // created on first use, kept
    // Centres a window on the screen it stands on.
    static void centerOnDesktop(QWidget *window);

public slots:
    // The find commands; nothing without a current program window.
    void on_elementFind_triggered();
    void on_elementReplace_triggered();
    void on_orderFind_triggered();
    void on_pointFind_triggered();
    void on_elementUseList_triggered();
    void on_orderReplace_triggered();
    void on_noteFind_triggered();
    // The instruction find dialog's request, run on the current program's canvas.
    void orferFind(int direction, QString previousName, QString name);

    // ---- project tree, program windows and programs (project/MainWindowProjectTree.cpp,
    // project/MainWindowProgramWindows.cpp, project/MainWindowPrograms.cpp) ----
public:
    QString projectPath;                      // project file or folder; empty while none
    QTreeWidgetItem *projectItem = nullptr;   // the tree's top item; null while no project
    QTreeWidgetItem *programsItem = nullptr;  // "程序" and its four groups
    QTreeWidgetItem *mainGroupItem = nullptr;
    QTreeWidgetItem *subGroupItem = nullptr;
    QTreeWidgetItem *intGroupItem = nullptr;
    QTreeWidgetItem *pidGroupItem = nullptr;
    QTreeWidgetItem *elemBrowseItem = nullptr; // "元件浏览" and its three tools
    QTreeWidgetItem *commentTableItem = nullptr;
    QTreeWidgetItem *useTableItem = nullptr;
    QTreeWidgetItem *varTableItem = nullptr;
    QTreeWidgetItem *elemInitItem = nullptr;  // "软元件初始化"
    QTreeWidgetItem *orderRootItem = nullptr; // "指令", the instruction palette
    QTreeWidgetItem *orderBitLogicItem = nullptr; // the 17 palette categories, in child order
    QTreeWidgetItem *orderCompareItem = nullptr;
    QTreeWidgetItem *orderConvertItem = nullptr;
    QTreeWidgetItem *orderLogicItem = nullptr;
    QTreeWidgetItem *orderMoveItem = nullptr;
    QTreeWidgetItem *orderFloatItem = nullptr;
    QTreeWidgetItem *orderIntegerItem = nullptr;
    QTreeWidgetItem *orderTimerItem = nullptr;
    QTreeWidgetItem *orderCounterItem = nullptr;
    QTreeWidgetItem *orderProgramControlItem = nullptr;
    QTreeWidgetItem *orderShiftItem = nullptr;
    QTreeWidgetItem *orderInterruptItem = nullptr;
    QTreeWidgetItem *orderClockItem = nullptr;
    QTreeWidgetItem *orderCommItem = nullptr;
    QTreeWidgetItem *orderPulseItem = nullptr;
    QTreeWidgetItem *orderHighSpeedCounterItem = nullptr;
    QTreeWidgetItem *orderAuxiliaryItem = nullptr;
    // The category members in palette order.
    QVector<QTreeWidgetItem **> paletteCategoryMembers();
    QVector<ZelPLCLadder *> programLadders;   // the program of each program window
    QString selectedProgramCaption;           // program item whose menu opened last
    QWidget *newProjectDialog = nullptr;      // the last new-project dialog made
    QAction *closeAllWindow = nullptr;        // "关闭所有窗口"
    QAction *action_appendSUB = nullptr;      // "添加子程序" (tool bar)
    QAction *action_insertINT = nullptr;      // "添加中断程序" (tool bar)
    QAction *newProject = nullptr;            // "新建工程(&N)...", hidden: the host creates projects

    // Construction: the MDI area, the project tree in its dock and the window actions.
    void initProjectViews();
    // Hides the host-owned actions and enables the project-dependent ones by the flag.
    void enableProjectActions(bool enabled);
    // Builds the project's fixed items (with the default program items) and the palette when
    // they are missing, empties the Modbus table list and sets the title.
    void buildProjectTree();
    // The program items from stored captions; false (after a warning) at the first caption
    // whose group cannot be told, the items before it kept.
    bool rebuildProgramItems(const QVector<QString> &captions);
    // The context menus of the tree.
    void showProgramGroupMenu();
    void showProgramItemMenu();
    void showModbusRootMenu();
    void showMacroRootMenu();
    // Places the instruction named by the text's first word on the current canvas.
    void insertPaletteInstruction(const QString &text);

    // The tab widget of the program windows in its MDI sub-window, once.
    void createProgramTab();
    // One program window per stored caption; false when a kind is unknown ("创建工程失败！").
    bool openProgramWindows(int count, const QVector<int> &kinds, const QVector<QString> &captions);
    // Makes the program of that caption current and shows the ladder window.
    void openProgramByCaption(const QString &caption);
    void showLadderWindow(bool show);
    // How the program gate brings a window forward.
    enum ProgramEntry {
        ProgramCurrent = 0, // made current only
        ProgramShowTab = 1, // its tab becomes the shown page too, and the window is shown
        ProgramQuiet = 2,   // a refusal shows no warning
    };
    // The program gate, the one way a program window becomes current, shown or edited: a
    // protected program is refused (its page hidden, the protection warning shown unless
    // quiet) and, when it was current, no program is current any more; true when the window
    // is current now. Every path goes through it: tab, tree, compile and check failures, find,
    // replace, batch replace, usage jumps, upload rebuild, project open and undo.
    bool makeProgramCurrent(QLadderMain *window, int entry = ProgramCurrent);
    // The gate's rule: true for a window whose program is protected by its password.
    static bool isProgramProtected(const QLadderMain *window);
    // Index of the first program window of that caption; 0 when none.
    int programWindowIndex(const QString &caption) const;
    // Kind and index within the kind from a caption; false when it cannot be read.
    bool getProINFO(const QString &caption, PRG_INFO &info) const;
    // Adds a program of the kind with the lowest free number; false at the kind's limit.
    bool appendLadder(PLCPRG_TYPE_E kind);
    // Window flags, size and caption of a new program window.
    void getProWindowName(PLCPRG_TYPE_E kind, QLadderMain *window);
    using QObject::setProperty;

public slots:
    void SlotItemClicked(QTreeWidgetItem *item, int column);
    void treeItemLDclick(QTreeWidgetItem *item, int column);
    void onlyExpendOne(QTreeWidgetItem *item);
    void activeWind();
    void ladderClose();
    void on_ladderAction_triggered();
    void on_closeAllWindow_triggered();
    // "属性" of a program item: the properties dialog (PID programs have none).
    void setProperty();
    // Deletes the program of the tree's current item after asking.
    void delSubLadder();
    void on_newProject_triggered();
    void newSubproSlot();
    void newINTproSlot();
    void newPIDproSlot();
    void on_action_appendSUB_triggered();
    void on_action_insertINT_triggered();

    // The function-block commands of the tree (project/MainWindowMacroCommands.cpp and
    // MainWindowMacroExport.cpp).
    void newMarcoSlot();
    void newLibSlot();
    void macroExport();
    void macroExportAll();
    void macroImport();
    void renameMarcoSlot();
    void removeMarcoSlot();
    // Edit commands of the canvases (app/MainWindowEdit.cpp).
    void on_action_Note_Edit_triggered();
    void on_help_triggered();
    void on_copy_triggered();
    void on_cut_triggered();
    void on_paste_triggered();
    void showMacroItemMenu();
    void showMacroBlock(const QString &name);
    void on_action_edit_triggered(bool checked);
    void on_action_complie_triggered(bool checked);
    void macroExport_Event(QString folder);
    // Operations other parts of the project own, reached from the tree
    // (project/MainWindowTreeHooks.cpp holds their least forms).
    void showCommentTable();
    void on_actionELemUse_triggered();
    // "参数检查": the parameter check form; its result is not used.
    void on_parameterCheck_triggered();
public:
    QElemUsedDlg *elemUsedDlg = nullptr; // the usage list, made on first use

    // ---- start-up and host link (app/MainWindow.cpp, app/MainWindowHostLink.cpp) ----
public:
    // True when the constructor ran to its end (the address library was bound).
    bool isComplete() const { return constructed; }
    QString appDirPath;                       // the program's directory
    QTimer *monitorTimer = nullptr;           // monitor refresh while a link is busy
    QTimer *hostSaveTimer = nullptr;          // never started
    ProcessCommunicationReadThread *hostReadThread = nullptr;   // child of the window
    ProcessCommunicationWriteThread *hostWriteThread = nullptr; // the standard output writer
    // Creates the reader and the writer; the reader starts once events are processed.
    void startHostLink();
    // One host command, run after any command or modal project operation still open.
    void runHostCommand(const QByteArray &block);
    // True when `name` may be a project name: one file-name component.
    static bool isProjectName(const QString &name);

public slots:
    void StartReadThread();
    void readdataOfServer(QByteArray block);
    void on_timelySave();

    // ---- edit, view and tool commands (app/MainWindowEdit.cpp, app/MainWindowViews.cpp,
    // app/MainWindowTools.cpp) ----
public:
    // Schedules a repaint of the current program's canvas, if any.
    static void repaintCurrentProgram();
    // Makes the element at the point current on the current canvas and asks the program
    // windows to show the point.
    void gotoElementAt(const QPoint &point);
    // Enables or disables the four window-arrangement actions.
    void enableWindowActions(bool enabled);
    // The monitor warning of the main window ("监视模式,不可进行此操作").
    void showMonitorWarning();
    // Top-left that centres a window of that size on a desktop of that size (halves truncated).
    static QPoint centeredPosition(const QSize &desktop, const QSize &window);
    // Arrangement geometry of the ladder window in an MDI area of that size: 0 one above the
    // other, 1 side by side, 2 overlapped.
    static QRect arrangedGeometry(const QSize &area, int arrangement);
    // Check marks for an editor mode (1 write, 2 comment edit, 4 monitor); nothing calls it.
    void checkModeAction(int mode);
    QColorSettingDlg *optionsDlg = nullptr;   // the options dialog, made on first use
    // The instruction list in front; ladder view and compile dock hidden; its mark alone set.
    void showInstructionListView();

public slots:
    // Rows and networks of the current canvas.
    void on_action_DelelteLine_triggered();
    void on_action_InsertLine_triggered();
    void on_action_triggered();
    void on_action_2_triggered();
    void on_action_3_triggered();
    void on_action_NetWorkDelete_triggered();
    void on_action_NetWorkInsert_triggered();
    void on_Normal_cursor_triggered();
    // Vertical lines and wires.
    void on_drawVerticalLine_triggered();
    void on_deleteVerticalLine_triggered();
    void on_deleteDash_triggered();
    // The twelve insert commands: the element at the cursor, then its edit dialog or the
    // cursor one cell on.
    void createOpenElem();
    void createcloseElem();
    void createcoilElem();
    void on_action_A_INPUTIMME_triggered();
    void on_action_B_INPUTIMME_triggered();
    void on_RisingPulse_triggered();
    void on_fallingPulse_triggered();
    void on_action_MEP_triggered();
    void on_action_MEF_triggered();
    void on_action_ResultAnti_triggered();
    void on_underlined_triggered();
    void on_action_OCOIL_IMME_triggered();
    // Docks, views and arrangements.
    void leftDock_change(bool visible);
    void downDock_change(bool visible);
    void on_action_pro_triggered();
    void on_switchDisplay_triggered();
    void on_upToLowDisplay_triggered();
    void on_leftToRightDisplay_triggered();
    void on_geminationDisplay_triggered();
    // Tool dialogs.
    void on_action_BatchReplacement_triggered();
    void on_action_ElemNote_triggered();
    void on_action_ElemInit_triggered();
    void on_option_triggered();
    // Modal runs of the network search, data merge, About and tool bar dialogs.
    void on_action_NetSerch_triggered();
    void on_mergData_triggered();
    void on_about_triggered();
    void on_toolsDisplay_triggered();

private:
    // The insert rule: identifier placed by the canvas, then edit (true) or advance.
    void insertElement(int identifier, bool edit);

private:
    void initSerialDefaults(); // 9600 baud, 30 ms reply time-out, the first port
    void initTimers();         // created, not started
    bool constructed = false;

protected:
    // Removes the built image, hands an unsaved project to the host, sends "ENDZEL", writes
    // "default.ini" and releases the tool windows; never refuses.
    void closeEvent(QCloseEvent *event) override;

    // ---- DXF conversion and the PLC setting window (app/MainWindowConversion.cpp) ----
public:
    QString lastDxfPath;                          // the drawing chosen last for conversion
    QPLCSetting *plcSettingWindow = nullptr;      // the PLC setting window; none is made

public slots:
    // Deletes the PLC setting window and forgets it.
    void PLCSettingClose();

private slots:
    // "图形转换": a DXF drawing becomes the converted graphic file beside it.
    void on_action_GraphTransform_triggered();
    // ---- the program compare view "PLC校验" (link/MainWindowCompareView.cpp) ----
public:
    class QOrderCompDlg *orderCompDlg = nullptr; // the compare view while it is open
    // Makes the compare view from the last compare rows when none is open, in a sub-window of
    // the document area connected to OrderCompClose; shows that maximised.
    void showCompareView();

public slots:
    // Converts all programs, closes an open compare view and shows a new one; the ladder view
    // and the compile messages hidden, only the compare mark checked. The PLC check calls it.
    void on_orderCompAction_triggered();
    // Forgets the closed compare view; it is released once its close has been handled.
    void OrderCompClose();

    // ---- online control: link commands, monitoring, transfer dialogs (link/MainWindowOnline.cpp) ----
public:
    class QSerialPortThread *serialThread = nullptr; // the window's own links, made on first use
    class QUSBThread *usbThread = nullptr;
    // Starts `command` on the window's thread of g_linkType after the last command ended; 4 also
    // hands the canvas its visible height. False when the thread did not stop in time.
    bool startLinkCommand(int command);
    void stopMonitor();
    void startMonitorRefresh();
    // The scan-time, run-state and error texts from the three fixed monitor entries.
    void showPlcStatusValues(const QVector<stGraphIOElemVar> &values);
    void setStatusFields(const QString &scanTime, const QString &runState, const QString &error);
    // Queues a value write on the busy link (USB first); dropped when no link is busy.
    void queueLinkWrite(const stGraphIOElemVar &op);
    // Asks running link commands to end and releases the window's link threads within a bound.
    void releaseLinkThreads();
    // The dock "软元件监视" (made once) with a new element monitor in it.
    void createElementMonitor();
    // The element monitor's table, the canvas's monitored rows for the rows now visible, and the
    // element monitor's variables merged into the running link's list.
    void refreshElementMonitor(class QPaintrArea *canvas);

public slots:
    void existPassword(QByteArray answer);
    void onGetMessage(QString text);
    void on_watchMode_triggered();
    void on_transferSetting_triggered();
    void on_PLCRead_triggered();
    void on_PLCWrite_triggered();
    void on_action_PLC_Status_triggered();
    void on_checkPLC_triggered();
    // "监视变量": a fresh element monitor in its dock, shown.
    void open();

private:
    class LinkThreadBase *linkThreadOf(int linkType);

signals:
    void isWriteMode();
    // Hands a program model to the first program window's canvas.
    void sendLadder(ZelPLCLadder *model);
    // Asks every program window to show that canvas point.
    void scrollmove(QPoint point);
};

extern MainWindow *g_mainWindow;

// Option "编辑模式下进行注释编辑": the entry dialogs show and edit operand comments (on by default).
extern bool g_bCommentEditing;
// Option "显示工程信息": F4 shows the part sizes instead of checking them (off by default).
extern bool g_bShowProjectInfo;
