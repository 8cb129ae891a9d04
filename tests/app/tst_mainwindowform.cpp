// The main window's designer form applied to a plain window: actions in order with their texts,
// shortcuts, tips, icons and flags; menus and tool bars with their contents; the texts that turn
// English with the embedded translation and those that stay Chinese; slots reached by name.

#include <QtTest>

#include <QDirIterator>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

#include <memory>

#include "app/MainWindowForm.h"
#include "tests/TestArtefacts.h"

namespace {

// One expected action per row. The fields are plain C strings so the table can be a
// brace-initialised constant array. text() turns each nullptr into an empty QString, so in the
// tests an absent value and an empty one read alike.
struct ActionRow
{
    // The action's object name. actions_data makes it the row's data tag, and actions() and
    // actionsInEnglish() read it back through currentDataTag to find the action.
    const char *name;
    // The Chinese text. It is compared in the default language, and again once the English
    // translator has been removed, to show that the text came back.
    const char *text;
    // An empty English value also means that, under translation, a set tool tip is expected to
    // stay the Chinese text.
    const char *english; // nullptr: no English, the Chinese text stays
    // Text that QKeySequence parses, such as "Shift+F9". A nullptr gives an empty sequence, so the
    // action must have no shortcut, and actions() then skips the key-press check.
    const char *shortcut;
    // A resource path. With nullptr the action's icon must be null. Otherwise the file's picture
    // is compared pixel for pixel with the icon's 32 x 32 pixmap.
    const char *icon;
    // With nullptr the tool tip is not compared at all, so whatever default the action reports
    // goes unchecked.
    const char *toolTip; // nullptr: none set by the form
    // Compared exactly. A nullptr means the status tip must be empty.
    const char *statusTip;
    // The status tip expected under the English translation. A nullptr means the Chinese status
    // tip stays.
    const char *englishStatusTip;
    // Comma-separated words that actions_data splits with empty parts skipped, so "" means no
    // flags. "unplaced" means no menu and no tool bar holds the action.
    const char *flags; // checkable, checked, unplaced
};

// The form's actions in member order.
const ActionRow kActions[] = {
    {"action1", "监视变量", "Element Monitor", nullptr, ":/icon/变量监控.ico", nullptr, "监视变量", "Element Monitor", ""},
    {"newProject", "新建工程(&N)...", "New Project(&N)...", "Ctrl+N", ":/icon/新建.ico", nullptr, "新建工程", "New Project", ""},
    {"openProject", "打开工程(&O)...", "Open Project(&O)...", "Ctrl+O", ":/icon/打开.ico", nullptr, "打开工程", "Open Project", ""},
    {"saveAs", "另存为", "Save As", nullptr, nullptr, nullptr, "另存为", "Save As", ""},
    {"save", "保存工程(&S)", "Save Project(&S)", "Ctrl+S", ":/icon/保存.ico", nullptr, "保存工程", "Save Project", ""},
    {"closeProject", "关闭工程(&Q)", "Close Project(&Q)", nullptr, nullptr, nullptr, "关闭工程", "Close Project", ""},
    {"cut", "剪切(&X)", nullptr, "Ctrl+X", ":/icon/剪切.ico", nullptr, "剪切", nullptr, ""},
    {"copy", "复制(&C)", "Copy(&C)", "Ctrl+C", ":/icon/复制.ico", nullptr, "复制", "Copy", ""},
    {"paste", "粘贴(&V)", nullptr, "Ctrl+V", ":/icon/黏贴.ico", nullptr, "粘贴", nullptr, ""},
    {"deleteLine", "行删除", "Delete Row", nullptr, nullptr, nullptr, "行删除", "Delete Row", ""},
    {"elementFind", "软元件查找/替换", "Find/Replace Element", "Ctrl+F", ":/icon/元件查找.ico", "软元件查找/替换", "软元件查找/替换", "Find/Replace Element", ""},
    {"orderFind", "指令查找", "Find Instruction", nullptr, ":/icon/指令查找.ico", nullptr, "指令查找", "Find Instruction", ""},
    {"pointFind", "触点线圈查找", "Find Contact/Coil", nullptr, ":/icon/触点线圈查找2.ico", nullptr, "触点线圈查找", "Find Contact/Coil", "unplaced"},
    {"noteFind", "注释查找", "Find Comment", nullptr, nullptr, nullptr, "注释查找", "Find Comment", "unplaced"},
    {"elementReplace", "软元件替换", "Replace Element", nullptr, nullptr, nullptr, "软元件替换", "Replace Element", "unplaced"},
    {"orderReplace", "指令替换", "Replace Instruction", nullptr, nullptr, nullptr, "指令替换", "Replace Instruction", "unplaced"},
    {"elementUseList", "触点线圈使用列表", "Contact/Coil Use List", nullptr, nullptr, nullptr, "触点线圈使用列表", "Contact/Coil Use List", "unplaced"},
    {"declareDisplay", "声明显示", "Declaration Display", nullptr, nullptr, nullptr, "声明显示", "Declaration Display", "checkable,unplaced"},
    {"annotationDisplay", "注解显示", "Annotations Display", nullptr, nullptr, nullptr, "注解显示", "Annotations Display", "checkable,unplaced"},
    {"aliasDisplay", "别名显示", "Alias Display", nullptr, nullptr, nullptr, "别名显示", "Alias Display", "checkable,unplaced"},
    {"statusDisplay", "状态栏", "Status Bar", nullptr, nullptr, nullptr, "状态栏", "Status Bar", "checkable,unplaced"},
    {"toolsDisplay", "工具栏", "Toolbar", nullptr, nullptr, nullptr, "工具栏", "Toolbar", ""},
    {"transferSetting", "传输设置", "Transfer Settings", nullptr, ":/icon/传输设置.ico", nullptr, "传输设置", "Transfer Settings", ""},
    {"PLCRead", "PLC上载", "PLC Upload", "Ctrl+U", ":/icon/PLC读出.ico", "PLC上载", "PLC读取", "PLC Read", ""},
    {"PLCWrite", "PLC下载", "PLC Download", "Ctrl+D", ":/icon/PLC写入1.ico", "PLC下载", "PLC写入", "PLC Write", ""},
    {"checkPLC", "PLC校验", "PLC Check", nullptr, ":/icon/PLC校验.ico", nullptr, "PLC校验", "PLC Check", ""},
    {"userDataRead", "读取", "Read", nullptr, nullptr, nullptr, "读取", "Read", ""},
    {"userDataWrite", "导入", "Import", nullptr, nullptr, nullptr, "导入", "Import", ""},
    {"userDataDelete", "删除", "Delete", nullptr, nullptr, nullptr, "删除", "Delete", ""},
    {"PLCDataDelete", "PLC数据删除", "PLC Data Delete", nullptr, nullptr, nullptr, "PLC数据删除", "PLC Data Delete", ""},
    {"watch", "监视", "Monitor", nullptr, nullptr, nullptr, "监视", "Monitor", "unplaced"},
    {"debug", "调试", "Debug", nullptr, nullptr, nullptr, "调试", "Debug", ""},
    {"track", "采样跟踪", "Sampling Trace", nullptr, nullptr, nullptr, "采样跟踪", "Sampling Trace", ""},
    {"programCheck", "程序检查", "Program Check", nullptr, ":/icon/程序检查.ico", nullptr, "程序检查", "Program Check", ""},
    {"mergData", "数据合并", "Data Merge", nullptr, nullptr, nullptr, "数据合并", "Data Merge", ""},
    {"parameterCheck", "参数检查", "Parameter Check", nullptr, ":/icon/参数检查.ico", nullptr, "参数检查", "Parameter Check", "unplaced"},
    {"readOut", "读出", "Read Out", nullptr, nullptr, nullptr, "读出", "Read Out", ""},
    {"writeIn", "写入", "Write", nullptr, nullptr, nullptr, "写入", "Write", ""},
    {"check", "校验", "Check", nullptr, nullptr, nullptr, "校验", "Check", ""},
    {"writeFile", "写入文件", "Write to File", nullptr, nullptr, nullptr, "写入文件", "Write to File", ""},
    {"removeNotes", "删除未使用元件注释", "Delete Unused Comments", nullptr, nullptr, nullptr, "删除未使用元件注释", "Delete Unused Comments", ""},
    {"option", "系统设置", "System Settings", nullptr, ":/icon/系统设置.ico", "系统设置", "选项", "Options", ""},
    {"geminationDisplay", "重叠显示", "Cascade", nullptr, nullptr, nullptr, "重叠显示", "Cascade", "unplaced"},
    {"leftToRightDisplay", "左右并列显示", "Tile Side by Side", nullptr, nullptr, nullptr, "左右并列显示", "Tile Side by Side", "unplaced"},
    {"upToLowDisplay", "上下并列显示", "Tile Top to Bottom", nullptr, nullptr, nullptr, "上下并列显示", "Tile Top to Bottom", "unplaced"},
    {"closeAllWindow", "关闭所有窗口", "Close All Windows", nullptr, nullptr, nullptr, "关闭所有窗口", "Close All Windows", "unplaced"},
    {"help", "帮助", "Help", nullptr, nullptr, nullptr, "帮助", "Help", ""},
    {"about", "关于", "About", nullptr, nullptr, nullptr, "关于", "About", ""},
    {"Chinese", "中文", "Chinese", nullptr, ":/icon/中文.ico", nullptr, "中文", "Chinese", "checkable"},
    {"English", "英文", "English", nullptr, ":/icon/英文.ico", nullptr, "英文", "English", "checkable"},
    {"openContact", "常开触点", "Normally Open Contact", "F2", ":/cursor/curse/i1.ico", nullptr, "常开触点", "Normally Open Contact", ""},
    {"parallelOpenContact", "并联常开", "Parallel Normally Open", nullptr, ":/cursor/curse/oropen.ico", nullptr, "并联常开", "Parallel Normally Open", "unplaced"},
    {"closedContact", "常闭", "Normally Closed", "F3", ":/cursor/curse/i3.ico", nullptr, "常闭", "Normally Closed", ""},
    {"parallelClosedContact", "并联常闭", "Parallel Normally Closed", nullptr, ":/cursor/curse/orclose.ico", nullptr, "并联常闭", "Parallel Normally Closed", "unplaced"},
    {"coil", "线圈", "Coil", "F8", ":/cursor/curse/i10.ico", nullptr, "线圈", "Coil", ""},
    {"underlined", "横线", "Horizontal Line", "F9", ":/cursor/curse/i12.ico", nullptr, "横线", "Horizontal Line", ""},
    {"drawVerticalLine", "竖线", "Vertical Line", "F10", ":/cursor/curse/i13.ico", nullptr, "竖线", "Vertical Line", ""},
    {"deleteDash", "横线删除", "Delete Horizontal Line", "Shift+F9", ":/cursor/curse/i15.ico", nullptr, "横线删除", "Delete Horizontal Line", ""},
    {"deleteVerticalLine", "竖线删除", "Delete Vertical Line", "Shift+F10", ":/cursor/curse/i14.ico", nullptr, "竖线删除", "Delete Vertical Line", ""},
    {"RisingPulse", "上升沿脉冲", "Rising Edge", "F5", ":/cursor/curse/i5.ico", nullptr, "上升沿脉冲", "Rising Edge", ""},
    {"parallelRisingPulse", "并联上升沿脉冲", "Parallel Rising Edge", nullptr, ":/cursor/curse/orrisingedge.ico", nullptr, "并联上升沿脉冲", "Parallel Rising Edge", "unplaced"},
    {"fallingPulse", "下降沿脉冲", "Falling Edge", "F6", ":/cursor/curse/i6.ico", nullptr, "下降沿脉冲", "Falling Edge", ""},
    {"parallelFallingPulse", "并联下降沿脉冲", "Parallel Falling Edge", nullptr, ":/cursor/curse/orfaillingedge.ico", nullptr, "并联下降沿脉冲", "Parallel Falling Edge", "unplaced"},
    {"notesEditor", "注释编辑", "Comment Editor", nullptr, nullptr, nullptr, "注释编辑", "Comment Editor", "unplaced"},
    {"declarationEditor", "声明编辑", "Declaration Editor", nullptr, ":/icon/声明编辑.ico", nullptr, "声明编辑", "Declaration Editor", "unplaced"},
    {"commentItemEditor", "注解项编辑", "Annotation Item Editor", nullptr, ":/icon/注解顶编辑.ico", nullptr, "注解项编辑", "Annotation Item Editor", "unplaced"},
    {"ladderMonitor", "梯形图登陆监视", "Ladder Monitor", nullptr, ":/icon/梯形图登录监视.ico", nullptr, "梯形图登陆监视", "Ladder Monitor", "unplaced"},
    {"programEdit", "程序块编辑", "Block Editor", nullptr, nullptr, nullptr, "程序块编辑", "Block Editor", "unplaced"},
    {"systemSetting", "PLC设置", "PLC Settings", nullptr, ":/icon/更改PLC状态.ico", "PLC设置", "系统设置", "System Settings", ""},
    {"switchDisplay", "梯形图/指令表显示切换", "Ladder/Instruction List", nullptr, ":/icon/梯形.ico", nullptr, "梯形图/指令表显示切换", "Ladder/Instruction List", ""},
    {"readoutMode", "读出模式", "Read Mode", nullptr, ":/icon/写入模式.ico", nullptr, "读出模式", "Read Mode", "unplaced"},
    {"writeMode", "写入模式", "Write Mode", nullptr, ":/icon/写入模式.ico", nullptr, "写入模式", "Write Mode", ""},
    {"watchMode", "监视模式", "Monitor Mode", "F12", ":/icon/监视模式.ico", nullptr, "监视模式", "Monitor Mode", ""},
    {"action_Note_Edit", "注释编辑模式", "Comment Edit Mode", nullptr, ":/icon/注释编辑.ico", "注释编辑模式", "注释编辑模式", "Comment Edit Mode", ""},
    {"action_ResultAnti", "运算结果取反", "Invert Result", "F7", ":/cursor/curse/i9.ico", "运算结果取反", nullptr, nullptr, ""},
    {"action_A_INPUTIMME", "立即常开", "Immediate Normally Open", "Shift+F2", ":/cursor/curse/i2.ico", "立即常开", nullptr, nullptr, ""},
    {"action_B_INPUTIMME", "立即常闭", "Immediate Normally Closed", "Shift+F3", ":/cursor/curse/i4.ico", "立即常闭", nullptr, nullptr, ""},
    {"Normal_cursor", "鼠标", "Mouse", nullptr, ":/cursor/curse/normal.ico", nullptr, "鼠标", "Mouse", ""},
    {"action_ChangeToOrder", "生成指令表", "Convert to Instruction List", "F4", ":/icon/梯形图编译.ico", nullptr, nullptr, nullptr, ""},
    {"action_MEP", "运算结果上升沿化", "MEP", "Shift+F5", ":/cursor/curse/i8.ico", "运算结果上升沿化", nullptr, nullptr, ""},
    {"action_MEF", "运算结果下降沿化", "MEF", "Shift+F6", ":/cursor/curse/i7.ico", "运算结果下降沿化", nullptr, nullptr, ""},
    {"action_OCOIL_IMME", "立即输出线圈", "Immediate Output Coil", "Shift+F8", ":/cursor/curse/i11.ico", "立即输出线圈", nullptr, nullptr, ""},
    {"action_PLC_Status", "更改PLC状态", "Change PLC State", nullptr, ":/icon/PLC设置.ico", nullptr, nullptr, nullptr, ""},
    {"orderAction", "指令窗口", "Instruction List Window", nullptr, nullptr, "指令窗口", nullptr, nullptr, "checkable"},
    {"ladderAction", "梯形图窗口", "Ladder Window", nullptr, nullptr, "梯形图窗口", nullptr, nullptr, "checkable"},
    {"orderCompAction", "指令比较窗口", "Instruction Compare Window", nullptr, nullptr, "指令比较窗口", nullptr, nullptr, "checkable"},
    {"actionELemUse", "软元件使用列表", "Element Use List", nullptr, ":/icon/软元件使用列表.ico", "软元件使用列表", nullptr, nullptr, ""},
    {"action", "向前插入", "Insert Before", nullptr, nullptr, nullptr, nullptr, nullptr, ""},
    {"action_2", "向后插入", "Insert After", nullptr, nullptr, nullptr, nullptr, nullptr, ""},
    {"action_3", "末尾追加", "Append", nullptr, nullptr, nullptr, nullptr, nullptr, ""},
    {"action_appendSUB", "添加子程序", "Add subroutine", nullptr, ":/icon/添加子程序.ico", "添加子程序", nullptr, nullptr, ""},
    {"action_insertINT", "添加中断程序", "Add interrupt program", nullptr, ":/icon/添加中断程序.ico", "添加中断程序", nullptr, nullptr, ""},
    {"action_MonitorWrite", "监视写入模式", "Monitor Write Mode", nullptr, ":/icon/监视写入模式.ico", nullptr, nullptr, nullptr, ""},
    {"action_InsertLine", "行插入", "Insert Row", nullptr, ":/icon/行插入.ico", "行插入", nullptr, nullptr, ""},
    {"action_DelelteLine", "行删除", "Delete Row", nullptr, ":/icon/行删除.ico", "行删除", nullptr, nullptr, ""},
    {"action_NetWorkInsert", "网络插入", "Insert Network", nullptr, ":/icon/网络插入.ico", "网络插入", nullptr, nullptr, ""},
    {"action_NetWorkDelete", "网络删除", "Delete Network", nullptr, ":/icon/网络删除.ico", "网络删除", nullptr, nullptr, ""},
    {"action_NetSerch", "网络查找", "Find Network", nullptr, nullptr, "网络查找", nullptr, nullptr, ""},
    {"action_ElemNote", "元件注释", "Element Comments", nullptr, ":/icon/元件注释表.ico", nullptr, nullptr, nullptr, ""},
    {"action_ElemInit", "软元件初始化", "Element Initialization", nullptr, ":/icon/软元件初始化.ico", "软元件初始化", nullptr, nullptr, ""},
    {"action_BatchReplacement", "软元件批量替换", "Element Batch Replace", nullptr, nullptr, "软元件批量替换", nullptr, nullptr, ""},
    {"action_pro", "工程管理窗口", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "checkable,checked"},
    {"action_edit", "函数功能块编辑", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "checkable"},
    {"action_complie", "功能块编译信息", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "checkable"},
    {"action_PulsePlane", "脉冲平面", nullptr, nullptr, nullptr, "脉冲平面", nullptr, nullptr, ""},
    {"action_GraphImport", "图形导入", nullptr, nullptr, nullptr, "图形导入", nullptr, nullptr, ""},
    {"action_GraphTransform", "图形转换", nullptr, nullptr, nullptr, "图形转换", nullptr, nullptr, ""},
    {"action_extension", "查看扩展模块", nullptr, nullptr, nullptr, "查看扩展模块", nullptr, nullptr, ""},
};

// The menu bar's style sheet, compared as one whole string, so every space and newline must match.
// It is read with fromLatin1, which works because the text is all ASCII.
const char kMenuBarStyle[] =
    "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0.118644 "
    "rgba(239, 247, 254, 255), stop:0.80226 rgba(239, 247, 254, 255));\n"
    "selection-color: rgb(0, 0, 0);\n"
    "selection-background-color: rgb(217, 255, 236);\n"
    "border-color: rgb(0, 0, 0);";

// A nullptr becomes a null QString, which is also empty. The isEmpty() checks in the tests
// therefore treat missing and empty table entries the same way.
QString text(const char *s)
{
    return s ? QString::fromUtf8(s) : QString();
}

// What a window names an entry of a menu or a tool bar: separator, submenu or action.
QStringList entries(const QList<QAction *> &actions)
{
    QStringList names;
    // A submenu is named by its menu's object name, so a menu's contents compare as one flat list.
    // For example, the edit menu lists "menu_8" for its row-insert submenu.
    for (QAction *a : actions)
        names << (a->isSeparator() ? QStringLiteral("separator")
                  : a->menu()      ? a->menu()->objectName()
                                   : a->objectName());
    return names;
}

// An action counts as placed only when a menu or a tool bar holds it. Any other kind of object
// associated with the action is ignored.
bool placed(QAction *action)
{
    for (QObject *o : action->associatedObjects())
        if (qobject_cast<QMenu *>(o) || qobject_cast<QToolBar *>(o))
            return true;
    return false;
}

// Asks the icon for a 32 x 32 pixmap and converts it to ARGB32, so it shares a format with the
// file picture it is compared against.
QImage picture(const QIcon &icon)
{
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

// An icon's pixmap is kept premultiplied, which rounds the colour of half-transparent pixels
// (differently on each SIMD path of the machine): the file's picture takes the same way.
QImage asPixmapKeepsIt(const QImage &drawn)
{
    // The round trip through premultiplied ARGB rounds half-transparent pixels the way the pixmap
    // did. Fully opaque and fully clear pixels come through unchanged, so an exact comparison
    // still holds.
    return drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied).convertToFormat(QImage::Format_ARGB32);
}

// A window with the form, holding slots that the form connects by name.
class FormHost : public QMainWindow
{
    Q_OBJECT
public:
    // The form's members, filled by setupUi in the constructor. The tests reach actions, menus and
    // tool bars through them.
    Ui_MainWindow ui;
    // The slot calls in the order they happened. slotsByName clears it first and then compares it.
    QStringList calls;

    // uic's setupUi ends by connecting slots by name. The slots below must therefore exist as
    // slots of this class before construction ends, and they do, since they are declared in it.
    FormHost() { ui.setupUi(this); }

public slots:
    // The name on_copy_triggered matches the "copy" action's triggered signal, so a click on its
    // tool button lands here.
    void on_copy_triggered() { calls << QStringLiteral("copy"); }
    void on_action_DelelteLine_triggered() { calls << QStringLiteral("action_DelelteLine"); }
    // triggered(bool) passes the checked state, and arg(bool) prints it as 1 or 0. That is why a
    // click that checks the action records "action_edit 1".
    void on_action_edit_triggered(bool on) { calls << QStringLiteral("action_edit %1").arg(on); }
    // Matches the "English" action, reached through the language menu in slotsByName.
    void on_English_triggered() { calls << QStringLiteral("English"); }
};

// The embedded English translation, installed for the scope and applied to the form.
class English
{
public:
    // The order matters. retranslateUi looks its texts up through tr, so the translator must
    // already be installed for the English texts to appear.
    English(Ui_MainWindow &ui, QMainWindow &window) : ui(ui), window(window)
    {
        // If loading fails, loaded stays false. The translator is installed anyway and changes
        // nothing, so tests check loaded before they compare texts.
        loaded = translator.load(QStringLiteral(":/language/language/En.qm"));
        QCoreApplication::installTranslator(&translator);
        // Applies the installed translation to every text, tool tip, status tip and title that the
        // form sets.
        ui.retranslateUi(&window);
    }
    // Runs at the end of the scope. The tests then check that the Chinese texts are back.
    ~English()
    {
        // Removal comes before retranslating, so retranslateUi falls back to the source texts. It
        // also comes before the translator member is destroyed, which happens only after this body
        // has run.
        QCoreApplication::removeTranslator(&translator);
        // Without this call the form would keep showing English after the translator is gone.
        ui.retranslateUi(&window);
    }
    // Whether the embedded .qm file loaded, checked by actionsInEnglish.
    bool loaded = false;

private:
    // Owned here and installed only while this object lives.
    QTranslator translator;
    // Held by reference: the form and the window must outlive this object.
    Ui_MainWindow &ui;
    QMainWindow &window;
};

} // namespace

// One shown host serves every test function. A test that toggles a checkable action sets it back,
// so later rows still see the flags as the form set them.
class tst_mainwindowform : public QObject
{
    Q_OBJECT

    FormHost *host = nullptr;

    // Searches all of the host's descendants by object name. It returns nullptr when nothing has
    // that name.
    QAction *action(const QString &name) { return host->findChild<QAction *>(name); }

private slots:
    // The host must be shown and active. Key sequences are sent to it, and window-context
    // shortcuts fire only in the active window.
    void initTestCase()
    {
        host = new FormHost;
        host->show();
        QVERIFY(QTest::qWaitForWindowActive(host));
    }

    // Deleting the host also deletes its form's children.
    void cleanupTestCase() { delete host; }

    // Checks the window-level settings on a fresh window, so no translator or toggled state from
    // the shared host can affect them.
    void window()
    {
        // The form holds its 108 actions, the central widget, the menu bar, fourteen menus,
        // three tool bars and the status bar, and nothing else.
        static_assert(sizeof(Ui_MainWindow) == 128 * sizeof(void *));
        // A window of its own. setupUi parents every form object to it, and they are all destroyed
        // when the function returns.
        QMainWindow plain;
        Ui_MainWindow ui;
        ui.setupUi(&plain);
        QCOMPARE(plain.objectName(), QStringLiteral("MainWindow"));
        // The form's window size, which pictures() also expects in its screenshot.
        QCOMPARE(plain.size(), QSize(1223, 654));
        QCOMPARE(plain.windowTitle(), QStringLiteral("TORVANE Developer"));
        QCOMPARE(plain.toolTip(), QString());
        QVERIFY(!plain.hasMouseTracking());
        QCOMPARE(plain.windowOpacity(), 1.0);
        QVERIFY(!plain.windowIcon().isNull());
        // Here the icon file goes through a plain ARGB32 conversion only. The premultiplied round
        // trip used for the actions is not applied.
        QCOMPARE(picture(plain.windowIcon()), QImage(QStringLiteral(":/icon/TOvane.ico")).convertToFormat(QImage::Format_ARGB32));
        // The form's central widget, menu bar and status bar must be the ones the window actually
        // installed.
        QCOMPARE(plain.centralWidget(), ui.centralWidget);
        QCOMPARE(plain.menuBar(), ui.menuBar);
        QCOMPARE(plain.statusBar(), ui.statusBar);
        // Mouse tracking is on for the menu bar, while the window itself has it off.
        QVERIFY(ui.menuBar->hasMouseTracking());
        QCOMPARE(ui.menuBar->styleSheet(), QString::fromLatin1(kMenuBarStyle));
        // The form puts no message on the status bar.
        QVERIFY(ui.statusBar->currentMessage().isEmpty());

        // A name the window already has is kept.
        QMainWindow named;
        // uic's setupUi sets the object name only when the window has none, so a preset name
        // survives.
        named.setObjectName(QStringLiteral("Other"));
        Ui_MainWindow again;
        again.setupUi(&named);
        QCOMPARE(named.objectName(), QStringLiteral("Other"));
    }

    // index counts rows in table order. actions() compares it with the action's position among the
    // host's direct children, which follows creation order.
    void actions_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("statusTip");
        QTest::addColumn<QString>("englishStatusTip");
        QTest::addColumn<QStringList>("flags");
        // Row 0 is the first entry of the table, and each following row adds one.
        int index = 0;
        for (const ActionRow &r : kActions)
            QTest::newRow(r.name) << index++ << text(r.text) << text(r.english) << text(r.shortcut)
                                  << text(r.icon) << text(r.toolTip) << text(r.statusTip)
                                  << text(r.englishStatusTip)
                                  << QString::fromLatin1(r.flags).split(QLatin1Char(','), Qt::SkipEmptyParts);
    }

    // Each action in its place, with its texts, icon and flags; its shortcut triggers it.
    void actions()
    {
        // Only the fields this test uses are fetched. english and englishStatusTip are left to
        // actionsInEnglish.
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(QString, shortcut);
        QFETCH(QString, icon);
        QFETCH(QString, toolTip);
        QFETCH(QString, statusTip);
        QFETCH(QStringList, flags);

        // Only direct children are listed. A menu's own menu action and a tool bar's view action
        // belong to the menu or tool bar, so only the form's actions are counted.
        const QList<QAction *> all = host->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
        // The count must equal the number of table rows, so one action added to or removed from
        // the form fails every row.
        QCOMPARE(all.size(), int(std::size(kActions)));
        // The position in this list is the creation order, which the table's member order has to
        // match.
        QAction *a = all.at(index);
        // The data tag is the row's name, so the action at this position must carry that name.
        QCOMPARE(a->objectName(), QString::fromLatin1(QTest::currentDataTag()));
        QCOMPARE(a->parent(), host);
        QCOMPARE(a->text(), text);
        // Rows with no tool tip skip this comparison.
        if (!toolTip.isEmpty())
            QCOMPARE(a->toolTip(), toolTip);
        QCOMPARE(a->statusTip(), statusTip);
        // An empty string gives an empty sequence, so an action with no listed shortcut must have
        // none.
        QCOMPARE(a->shortcut(), QKeySequence(shortcut));
        // A listed icon must be non-null, and no listed icon means a null icon.
        QCOMPARE(a->icon().isNull(), icon.isEmpty());
        if (!icon.isEmpty()) {
            // Loads the same resource file the form used for the icon.
            const QImage drawn(icon);
            QVERIFY2(!drawn.isNull(), qPrintable(icon));
            // The premultiplied round trip on the file's side matches the rounding the pixmap
            // already went through.
            QCOMPARE(picture(a->icon()), asPixmapKeepsIt(drawn));
        }
        // Each flag is checked both ways: present in the row means set on the action, absent means
        // not set.
        QCOMPARE(a->isCheckable(), flags.contains(QLatin1String("checkable")));
        QCOMPARE(a->isChecked(), flags.contains(QLatin1String("checked")));
        // An "unplaced" row must sit in no menu or tool bar. Every other row must sit in at least
        // one.
        QCOMPARE(placed(a), !flags.contains(QLatin1String("unplaced")));
        QVERIFY(a->isEnabled());
        QVERIFY(a->isVisible());

        // Only actions with a shortcut get the key-press check.
        if (!shortcut.isEmpty()) {
            QVERIFY(placed(a)); // a shortcut of an action offered nowhere would be a hidden command
            QSignalSpy triggered(a, &QAction::triggered);
            // The keys go to the active host. One press must fire the action's triggered signal
            // exactly once.
            QTest::keySequence(host, QKeySequence(shortcut));
            QCOMPARE(triggered.size(), 1);
            // A trigger toggles a checkable action. No checkable row has a shortcut today, but the
            // branch would put the flag back if one did.
            if (a->isCheckable())
                a->toggle(); // leave the flag as the form set it
        }
    }

    // Reuses the same rows, so both tests cover every action in the table.
    void actionsInEnglish_data() { actions_data(); }

    void actionsInEnglish()
    {
        QFETCH(QString, text);
        QFETCH(QString, english);
        QFETCH(QString, shortcut);
        QFETCH(QString, toolTip);
        QFETCH(QString, statusTip);
        QFETCH(QString, englishStatusTip);

        // Looked up by name on the shared host, which the English scope below retranslates.
        QAction *a = action(QString::fromLatin1(QTest::currentDataTag()));
        {
            // The translation applies only inside this block. The destructor restores Chinese
            // before the checks after it.
            English en(host->ui, *host);
            // If the file failed to load, every English comparison below would be meaningless, so
            // the test stops here.
            QVERIFY(en.loaded);
            // A text without English keeps its Chinese form.
            QCOMPARE(a->text(), english.isEmpty() ? text : english);
            // In every row that sets a tool tip, the tool tip equals the text, so under
            // translation it is expected to equal the English text too.
            if (!toolTip.isEmpty())
                QCOMPARE(a->toolTip(), english.isEmpty() ? text : english);
            // A null English status tip means the Chinese status tip stays, as text() turns the
            // nullptr into an empty string.
            QCOMPARE(a->statusTip(), englishStatusTip.isEmpty() ? statusTip : englishStatusTip);
            // Translation must not change the key sequence.
            QCOMPARE(a->shortcut(), QKeySequence(shortcut));
        }
        // After the scope the Chinese texts are back, so the next row starts from the form's own
        // state.
        QCOMPARE(a->text(), text);
        QCOMPARE(a->statusTip(), statusTip);
    }

    void menus_data()
    {
        // The object name of the menu's QObject parent: either the menu bar or the menu that holds
        // it as a submenu.
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QStringList>("contents");
        // In member order.
        QTest::newRow("menu") << "menuBar" << "工程(&F)" << "Project(&F)" << QStringList{"newProject", "openProject", "separator", "save", "saveAs", "separator", "closeProject"};
        QTest::newRow("menu_2") << "menuBar" << "编辑(&E)" << "Edit(&E)" << QStringList{"cut", "copy", "paste", "menu_8", "deleteLine"};
        QTest::newRow("menu_8") << "menu_2" << "行插入" << "Insert Row" << QStringList{"action", "action_2", "action_3"};
        QTest::newRow("menu_3") << "menuBar" << "查找/替换(&S)" << "Find/Replace(&S)" << QStringList{"elementFind", "action_BatchReplacement", "orderFind", "action_NetSerch", "separator", "action_ElemNote", "action_ElemInit", "actionELemUse"};
        QTest::newRow("menu_4") << "menuBar" << "变换(&C)" << "Transform(&C)" << QStringList{"action_ChangeToOrder"};
        QTest::newRow("menu_5") << "menuBar" << "显示(&V)" << "Display(&V)" << QStringList{"toolsDisplay"};
        QTest::newRow("menu_6") << "menuBar" << "在线(&D)" << "Online(&D)" << QStringList{"transferSetting", "PLCRead", "PLCWrite", "checkPLC", "userData", "PLCDataDelete", "action1", "debug", "track", "action_PLC_Status", "action_extension"};
        QTest::newRow("userData") << "menu_6" << "PLC用户数据" << "PLC User Data" << QStringList{"userDataRead", "userDataWrite", "userDataDelete"};
        QTest::newRow("menu_7") << "menuBar" << "工具(&T)" << "Tools(&T)" << QStringList{"programCheck", "mergData", "ROMSend", "removeNotes", "option"};
        QTest::newRow("ROMSend") << "menu_7" << "ROM传送" << "ROM Transmit" << QStringList{"readOut", "writeIn", "check", "writeFile"};
        QTest::newRow("menu_10") << "menuBar" << "语言(&L)" << "Language(&L)" << QStringList{"Chinese", "English"};
        QTest::newRow("menu_W") << "menuBar" << "窗口(&W)" << "Window(&W)" << QStringList{"action_pro", "orderAction", "ladderAction", "orderCompAction", "action_edit", "action_complie"};
        QTest::newRow("menu_11") << "menuBar" << "帮助(&H)" << "Help(&H)" << QStringList{"help", "about"};
        // Its English is empty, so its title must stay Chinese under translation.
        QTest::newRow("menu_9") << "menuBar" << "脉冲配置(&P)" << QString() << QStringList{"action_PulsePlane", "action_GraphImport", "action_GraphTransform"};
    }

    void menus()
    {
        QFETCH(QString, parent);
        QFETCH(QString, title);
        QFETCH(QString, english);
        QFETCH(QStringList, contents);

        // The data tag is the menu's object name.
        QMenu *menu = host->findChild<QMenu *>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(menu);
        // Checks where the menu hangs: on the menu bar or inside another menu.
        QCOMPARE(menu->parent()->objectName(), parent);
        QCOMPARE(menu->title(), title);
        // Separators and submenus appear as the words entries() gives them, so their positions are
        // checked too.
        QCOMPARE(entries(menu->actions()), contents);
        {
            English en(host->ui, *host);
            // An empty English value means the title stays the Chinese one.
            QCOMPARE(menu->title(), english.isEmpty() ? title : english);
        }
        // The title is back to Chinese once the translator is removed.
        QCOMPARE(menu->title(), title);
    }

    void menuBarAndMemberOrder()
    {
        // The order on the bar differs from the creation order checked below. For example,
        // "menu_W" and "menu_9" come before "menu_10" on the bar.
        QCOMPARE(entries(host->ui.menuBar->actions()),
                 QStringList({"menu", "menu_2", "menu_3", "menu_4", "menu_5", "menu_6", "menu_7",
                              "menu_W", "menu_9", "menu_10", "menu_11"}));
        // Menus are made in member order: their creation order among the window's descendants.
        QStringList made;
        // findChildren walks each child and then its own children, so a submenu follows the menu
        // that holds it, as "menu_8" follows "menu_2".
        for (QMenu *m : host->findChildren<QMenu *>())
            if (!m->objectName().isEmpty()) // not the tool bars' own overflow menus
                made << m->objectName();
        // The same order in which the form creates its menus.
        QCOMPARE(made, QStringList({"menu", "menu_2", "menu_8", "menu_3", "menu_4", "menu_5", "menu_6",
                                    "userData", "menu_7", "ROMSend", "menu_10", "menu_W", "menu_11",
                                    "menu_9"}));
    }

    void toolBars_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QStringList>("contents");
        // Separators count as entries, so their positions are part of the expected list.
        QTest::newRow("toolBar_4") << "标准工具栏" << "Standard Toolbar" << QStringList{"newProject", "openProject", "save", "cut", "copy", "paste", "separator", "elementFind", "orderFind", "separator", "actionELemUse", "separator", "transferSetting", "checkPLC", "action1", "action_PLC_Status", "option", "separator", "action_appendSUB", "action_insertINT", "action_InsertLine", "action_DelelteLine", "separator", "action_NetWorkInsert", "action_NetWorkDelete", "separator", "action_ElemNote", "action_ElemInit"};
        QTest::newRow("toolBar") << "梯形图工具栏" << "Ladder Toolbar" << QStringList{"Normal_cursor", "openContact", "action_A_INPUTIMME", "closedContact", "action_B_INPUTIMME", "RisingPulse", "fallingPulse", "action_MEP", "action_MEF", "action_ResultAnti", "coil", "action_OCOIL_IMME", "underlined", "drawVerticalLine", "deleteDash", "deleteVerticalLine"};
        QTest::newRow("toolBar_3") << "程序工具栏" << "Program Toolbar" << QStringList{"action_ChangeToOrder", "switchDisplay", "separator", "PLCRead", "PLCWrite", "separator", "writeMode", "action_Note_Edit", "watchMode", "action_MonitorWrite", "separator", "systemSetting"};
    }

    void toolBars()
    {
        QFETCH(QString, title);
        QFETCH(QString, english);
        QFETCH(QStringList, contents);

        // The data tag is the tool bar's object name.
        QToolBar *bar = host->findChild<QToolBar *>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(bar);
        // All three tool bars start in the top area.
        QCOMPARE(host->toolBarArea(bar), Qt::TopToolBarArea);
        // Matches the 32 x 32 pictures the icon checks compare against.
        QCOMPARE(bar->iconSize(), QSize(32, 32));
        QCOMPARE(bar->windowTitle(), title);
        // The tool bar's buttons, separators included, in order.
        QCOMPARE(entries(bar->actions()), contents);
        {
            English en(host->ui, *host);
            // Every tool bar row has an English title, so here it is compared directly with no
            // fallback.
            QCOMPARE(bar->windowTitle(), english);
        }
        // The title is Chinese again after the scope.
        QCOMPARE(bar->windowTitle(), title);
    }

    // The standard tool bar fills the first row; the ladder tool bar starts the second and the
    // program tool bar follows it there.
    void toolBarRows()
    {
        // The shared host is used because its window is shown, so its tool bars have real
        // geometry.
        const Ui_MainWindow &ui = host->ui;
        QVERIFY(!host->toolBarBreak(ui.toolBar_4));
        // A break before the ladder tool bar is what starts the second row.
        QVERIFY(host->toolBarBreak(ui.toolBar));
        QVERIFY(!host->toolBarBreak(ui.toolBar_3));
        // The first row ends above the second row's top edge.
        QVERIFY(ui.toolBar_4->geometry().bottom() < ui.toolBar->geometry().top());
        // The program tool bar shares the ladder tool bar's row.
        QCOMPARE(ui.toolBar_3->geometry().top(), ui.toolBar->geometry().top());
        // It sits to the ladder tool bar's right on that row.
        QVERIFY(ui.toolBar_3->geometry().left() > ui.toolBar->geometry().right());
        // The ladder tool bar starts the second row at the same left edge as the first row.
        QCOMPARE(ui.toolBar->geometry().left(), ui.toolBar_4->geometry().left());
        // The standard tool bar is enabled, runs left to right and does not fill its own
        // background.
        QVERIFY(ui.toolBar_4->isEnabled());
        QCOMPARE(ui.toolBar_4->layoutDirection(), Qt::LeftToRight);
        QVERIFY(!ui.toolBar_4->autoFillBackground());
    }

    // Slots named after an object and its signal are reached by a user's clicks.
    void slotsByName()
    {
        // The calls are cleared first, so the comparison below sees only this test's clicks.
        Ui_MainWindow &ui = host->ui;
        host->calls.clear();

        // widgetForAction returns the action's tool button, and a left click on it triggers the
        // action.
        QTest::mouseClick(ui.toolBar_4->widgetForAction(ui.copy), Qt::LeftButton);
        QTest::mouseClick(ui.toolBar_4->widgetForAction(ui.action_DelelteLine), Qt::LeftButton);

        // Clicking the menu's title on the bar opens its popup. QTRY waits until the popup is
        // visible.
        QTest::mouseClick(ui.menuBar, Qt::LeftButton, {}, ui.menuBar->actionGeometry(ui.menu_W->menuAction()).center());
        QTRY_VERIFY(ui.menu_W->isVisible());
        // Clicking the entry triggers it and closes the menu, which the next line waits for.
        QTest::mouseClick(ui.menu_W, Qt::LeftButton, {}, ui.menu_W->actionGeometry(ui.action_edit).center());
        QTRY_VERIFY(!ui.menu_W->isVisible());

        // The same two-step path, this time through the language menu.
        QTest::mouseClick(ui.menuBar, Qt::LeftButton, {}, ui.menuBar->actionGeometry(ui.menu_10->menuAction()).center());
        QTRY_VERIFY(ui.menu_10->isVisible());
        QTest::mouseClick(ui.menu_10, Qt::LeftButton, {}, ui.menu_10->actionGeometry(ui.English).center());
        QTRY_VERIFY(!ui.menu_10->isVisible());

        // The order of the calls shows that each click reached its own slot once.
        QCOMPARE(host->calls, QStringList({"copy", "action_DelelteLine", "action_edit 1", "English"}));
        QVERIFY(ui.action_edit->isChecked()); // a click toggles a checkable action before its slot runs
        QVERIFY(ui.English->isChecked());
        // Both actions are unchecked again, as the form had them, so later tests on the shared
        // host see the original flags.
        ui.action_edit->setChecked(false);
        ui.English->setChecked(false);
    }

    // Every picture of the resources loads at 32 x 32; a sheet of them, enlarged, for people to
    // look at.
    void pictureSheet()
    {
        // Collects the resource pictures directory by directory, in a fixed order.
        QStringList files;
        // The three resource folders whose pictures go on the sheet.
        for (const char *dir : {":/icon", ":/cursor/curse", ":/tree/treeicon"}) {
            QDirIterator it(QString::fromUtf8(dir), QDir::Files);
            QStringList names;
            while (it.hasNext())
                names << it.next();
            // QDirIterator gives no set order, so each directory's names are sorted to keep the
            // sheet the same from run to run.
            names.sort();
            files << names;
        }
        // Fewer than 90 files would mean whole resource folders failed to register.
        QVERIFY(files.size() >= 90);
        const int cell = 96, columns = 10;
        // The row count rounds up. For example, 95 files give (95 + 9) / 10 = 10 rows, a sheet 960
        // x 960 pixels.
        QImage sheet(columns * cell, int((files.size() + columns - 1) / columns) * cell, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        // The captions use a 7-point font.
        p.setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 7));
        for (int i = 0; i < files.size(); ++i) {
            const QImage image(files.at(i));
            // Every file must load as a picture before its size is checked.
            QVERIFY2(!image.isNull(), qPrintable(files.at(i)));
            // Every resource picture must be exactly 32 x 32.
            QCOMPARE(image.size(), QSize(32, 32));
            // The cell's box. For example, i = 23 gives column 3 and row 2, so the box starts at
            // (288, 192).
            const QRect box((i % columns) * cell, (i / columns) * cell, cell, cell);
            // A double-size copy, 64 pixels wide, starting 16 pixels in, so it is centred in the
            // 96-pixel cell: 16 + 64 + 16.
            p.drawImage(QRect(box.left() + 16, box.top() + 4, 64, 64), image);
            // A smoothly scaled 16 x 16 copy in the cell's top-left corner, drawn after the large
            // copy and so on top of it.
            p.drawImage(QRect(box.left() + 4, box.top() + 4, 16, 16), image.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            // The caption starts 70 pixels down, below the large copy. mid(2) drops the leading
            // ":/" of the resource path.
            p.drawText(box.adjusted(2, 70, -2, 0), Qt::AlignHCenter | Qt::TextWrapAnywhere,
                       files.at(i).mid(2));
        }
        // Painting ends before the image is written, so every stroke is in the file.
        p.end();
        // Saved under the app's artefact folder.
        QVERIFY(writePngArtefact(sheet, QDir(artefactDir(QStringLiteral("app"))).filePath(QStringLiteral("icons.png"))));
    }

    // The form in both languages, for people to look at.
    void pictures_data()
    {
        // Each row renders the form in one language.
        QTest::addColumn<bool>("english");
        QTest::newRow("chinese") << false;
        QTest::newRow("english") << true;
    }

    void pictures()
    {
        QFETCH(bool, english);
        QMainWindow window;
        Ui_MainWindow ui;
        ui.setupUi(&window);
        // For the Chinese row the pointer stays empty. It is declared after the window and the
        // form, so it is destroyed first, while both still exist for the destructor's
        // retranslation.
        std::unique_ptr<English> en(english ? new English(ui, window) : nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // grab renders the shown window into a pixmap, converted here to an image.
        const QImage shot = window.grab().toImage();
        // The screenshot has the form's size, 1223 x 654.
        QCOMPARE(shot.size(), QSize(1223, 654));
        // The file name takes the data tag, for example mainwindow_form_english.png.
        const QString file = QDir(artefactDir(QStringLiteral("app")))
                                 .filePath(QStringLiteral("mainwindow_form_%1.png").arg(QTest::currentDataTag()));
        // Fails the row if the picture cannot be written.
        QVERIFY(writePngArtefact(shot, file));
    }
};

// Creates the application object the widgets need, then runs every private slot above in order.
QTEST_MAIN(tst_mainwindowform)
#include "tst_mainwindowform.moc"
