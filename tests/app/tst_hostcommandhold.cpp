// Host commands that arrive while a dialog, box or modal window works on the open project. A
// table: every such dialog, opened where a user opens it (a double click or a letter key on the
// canvas, a menu, the project tree), × the host's commands ZEL1, ZEL2, ZEL3, ZEL6, ZEL7 and ZEL8
// written one by one into a pipe that a real reader thread hands to the main window while the
// dialog is open; then the dialog accepted and, in another row, cancelled. The commands wait
// for it and run in their order afterwards; the edit lands on the cell the user opened, or
// nowhere when the project was replaced; the host gets every answer, in order. The find window
// that stays open without holding the commands forgets the cells a compile replaced. SIGTERM
// with an open operand dialog, in a child process: "ZELC", "ENDZEL", exit code 0.

#include <QtTest>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

#include "app/HostLinkWriter.h"
#include "app/MainWindow.h"
#include "app/MainWindowForm.h"
#include "app/ProcessCommunicationReadThread.h"
#include "app/ProgramStart.h"
#include "app/QNewProject.h"
#include "app/QNewProjectForm.h"
#include "common/CellMetrics.h"
#include "common/DataRoot.h"
#include "common/ModalOperation.h"
#include "common/PlcModels.h"
#include "common/PromptService.h"
#include "editor/QElemEditDlg.h"
#include "editor/QLDInputDlg.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "editor/TLineEdit.h"
#include "funcblocks/FunctionBlockRecord.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/NetworkText.h"
#include "ladder/OperandText.h"
#include "ladder/OperandUses.h"
#include "ladder/ZelPLCLadder.h"
#include "motion/PulseTableData.h"
#include "online/QelementMoniter.h"
#include "settings/ModbusTableList.h"
#include "support/DialogDriver.h"
#include "support/EditorFixture.h"
#include "support/HostChild.h"
#include "support/LadderFixture.h"
#include "support/MainWindowDriver.h"
#include "support/ModelConfig.h"
#include "support/TreeDriver.h"
#include "tools/ElemCommentTable.h"
#include "tools/ElemInitData.h"
#include "tools/QElemBatchReplaceDlg.h"
#include "tools/QElemInit.h"
#include "tools/QElementReplace.h"

using namespace ladder_test;

namespace {

// The fixture projects' main programs. Network 1 is the coil of the jam lamp (its operand
// dialog is the one the host used to crash). The second project adds, in networks 3 to 9, an
// instruction of each special dialog (PID, MBUS, SEND, CALLM, BLOCK, KEYPF, TBL); their operands
// are left open, so it does not compile.
const QString kMainProgram = QStringLiteral(
    "LD:X000 |LDI:X001 - - - - - - - OUT:Y000\n"
    "LD:Y000 .         . . . . . . . .\n"
    "\n"
    "LD:T0 - - - - - - - - OUT:Y001\n"
    "\n"
    "LD:Y000 LDI:X002 - - - - - - - TON:TV0,K100");
const QString kSpecialNetworks = QStringLiteral(
    "LD:M8000 - - - - - - - - #10450\n"
    "\n"
    "LD:M8000 - - - - - - - - #10400:K0,K0,D100\n"
    "\n"
    "LD:M8000 - - - - - - - - #10651\n"
    "\n"
    "LD:M8000 - - - - - - - - #10206\n"
    "\n"
    "LD:M8000 - - - - - - - - #10532:K0,M5\n"
    "\n"
    "LD:M8000 - - - - - - - - #10541\n"
    "\n"
    "LD:M8000 - - - - - - - - #10527");

const QString kProject = QStringLiteral("holds");
const QString kSpecials = QStringLiteral("specials");
const QString kBlocks = QStringLiteral("blocks"); // the plain program and the C function block Fun0
const QString kOther = QStringLiteral("other");
const QByteArray kModel("HMK102");
const QByteArray kOtherModel("HMK201");

// Where the user opened a dialog: network, row, column of the main program.
struct Place
{
    int network = 0, row = 0, column = 0;
};

// One dialog or window of the table.
struct DialogCase
{
    enum Kind {
        Dialog, // run modally through the prompt service
        Box,    // a message box of the prompt service
        Kept,   // shown and left open; the user goes on with it later
    };
    QString name;
    Kind kind = Dialog;
    QString project = kProject; // the fixture it opens on
    bool holds = true; // false: open without holding the commands
    // The user's way to it. A Dialog or Box case runs to its end inside.
    std::function<void()> open;
    // Works the open window and accepts (or cancels) it, as the user does; a Box is answered
    // by the scripted answers instead.
    std::function<void(QWidget *)> accept;
    std::function<void(QWidget *)> cancel;
    // What the dialog changes, as text; equal before and after a cancel, `accepted` after an
    // accept when the project stays.
    std::function<QString()> state;
    QString accepted;
    // A Kept window that is not modal: where to find it.
    std::function<QWidget *()> window;
    QMessageBox::StandardButton yes = QMessageBox::Yes, no = QMessageBox::No;
};

// A command block for the host.
QByteArray commandOf(const QByteArray &code, const QString &root)
{
    if (code == "ZEL1")
        return hostBlock("ZEL1", {QDir(root).filePath(kOther + ".bin").toLocal8Bit(), kModel});
    if (code == "ZEL6")
        return hostBlock("ZEL6", {kOtherModel});
    if (code == "ZEL7")
        return hostBlock("ZEL7", {"made"});
    return code;
}

// Codes of the messages sent, "ZEL9" (the project became modified) left out: no command asks
// for it.
QList<QByteArray> answerCodes(const QList<QByteArray> &messages)
{
    QList<QByteArray> codes;
    for (const QByteArray &m : messages) {
        const QByteArray code = m.startsWith("ZELC") ? QByteArray("ZELC") : m;
        if (code != "ZEL9")
            codes << code;
    }
    return codes;
}

// The host's end of a pipe read by a real reader thread whose blocks go to the main window as
// the program's own reader's do.
class HostPipe
{
public:
    ~HostPipe()
    {
        if (m_reader)
            m_reader->stop();
        for (int fd : m_fds)
            if (fd >= 0)
                ::close(fd);
    }

    bool start(MainWindow *main, QObject *context)
    {
        if (::pipe2(m_fds, O_CLOEXEC) != 0)
            return false;
        m_reader = std::make_unique<ProcessCommunicationReadThread>(nullptr, m_fds[0]);
        QObject::connect(m_reader.get(), &ProcessCommunicationReadThread::ProcessReadData, main,
                         &MainWindow::readdataOfServer);
        // Queued after the window's own slot: once counted, the window has taken the block.
        QObject::connect(m_reader.get(), &ProcessCommunicationReadThread::ProcessReadData,
                         context, [this] { ++m_taken; });
        m_reader->running = true;
        m_reader->start();
        return true;
    }

    // Writes one command and waits until the main window has taken it.
    bool send(const QByteArray &command)
    {
        const int before = m_taken;
        if (::write(m_fds[1], command.constData(), size_t(command.size())) != command.size())
            return false;
        return QTest::qWaitFor([&] { return m_taken > before; }, 20000);
    }

private:
    int m_fds[2] = {-1, -1};
    std::unique_ptr<ProcessCommunicationReadThread> m_reader;
    int m_taken = 0;
};

// Types the comment into the row of the element in the comment table's list, filtered by it.
bool typeComment(QWidget *dialog, const QString &element, const QString &comment)
{
    retype(child<QLineEdit>(dialog, "comboBox"), element.left(1));
    auto *view = dialog->findChild<QTableView *>();
    for (int r = 0; view && r < view->model()->rowCount(); ++r) {
        if (view->model()->index(r, 0).data().toString() == element)
            return typeIntoCell(view, view->model()->index(r, 1), comment);
    }
    return false;
}

QString commentOf(ePLCRegType kind, int number)
{
    const ElemCommentEntry *row = commentRowOf(std::as_const(g_elemCommentTable), kind, number);
    return row ? row->comment : QString();
}

// A transfer started without a PLC: it fails, the dialog gives its controls back and is closed.
std::function<void(QWidget *)> startTransfer(const QString &start, const QString &close)
{
    return [start, close](QWidget *d) {
        auto *button = child<QPushButton>(d, start);
        QVERIFY(clickChild(d, start));
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 60000);
        QVERIFY(clickChild(d, close));
    };
}

// The new-project dialog's PLC model: one the data root's configuration knows.
bool chooseModel(QComboBox *models)
{
    const int index = models->findText(modelNameFromCode(3));
    if (index < 0)
        return false;
    chooseItem(models, index);
    return models->currentIndex() == index;
}

// The operand texts of one network of the main program, as the text form writes them.
QString networkOf(MainWindow *main, int index)
{
    const ZelPLCLadder *program = main->programLadders.value(0);
    const LadNetworkNode *net = program ? program->networkAt(index * 1000) : nullptr;
    return net ? networkText(net) : QString();
}

const char kChildArgument[] = "--operand-dialog-child";

// Reports on standard error when the operand dialog shows and how it ends.
class OperandDialogReport : public QObject
{
public:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *dialog = qobject_cast<QElemEditDlg *>(object);
        if (dialog && event->type() == QEvent::Show)
            report("operand dialog open");
        else if (dialog && event->type() == QEvent::Hide)
            report(dialog->result() == QDialog::Accepted ? "operand dialog accepted"
                                                         : "operand dialog rejected");
        return false;
    }

private:
    static void report(const char *line)
    {
        std::fprintf(stderr, "%s\n", line);
        std::fflush(stderr);
    }
};

// The child of the SIGTERM test: the program's interactive start as its entry point makes it
// (data root, window, termination signals, the project, the window shown, the event loop,
// the writer drained), with the project marked modified and the operand dialog of the coil
// opened by a double click once the loop runs. Standard output is the host link.
int runOperandDialogChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[2]);
    QDir::setCurrent(root);
    setDataRoot(root);
    if (!bindAddressLibrary())
        return 3;
    int result = 0;
    {
        MainWindow window;
        closeOnTerminationSignals(&window);
        window.selectHmiModel(QString::fromLatin1(kModel));
        if (!window.openProjectFile(projectPathOf(kProject), true, true))
            return 4;
        window.showMaximized();
        if (!QTest::qWaitForWindowExposed(&window))
            return 5;
        OperandDialogReport report;
        app.installEventFilter(&report);
        QTimer::singleShot(0, &window, [&window] {
            const ZelPLCLadder *program = window.programLadders.value(0);
            const LadNetworkNode *net = program ? program->networkAt(1000) : nullptr;
            const LineHeadNode *row = net ? net->rowAt(0) : nullptr;
            const GraphIOElemBase *coil = row ? row->cellAt(9) : nullptr;
            if (!coil || !window.currentProgram)
                return;
            const QPoint at(coil->posX + int(g_cellWidth) / 2, coil->posY + int(g_cellHeight) / 2);
            QTest::mouseClick(window.currentProgram->canvas(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(window.currentProgram->canvas(), Qt::LeftButton, {}, at);
        });
        result = app.exec();
        HostLinkWriter::current().drain(60000);
    }
    return result;
}

} // namespace

class tst_hostcommandhold : public QObject
{
    Q_OBJECT

    EditorFixture m_fix;
    RecordingHostLinkWriter m_host;
    QTemporaryDir m_root;
    HostPipe m_pipe;
    QList<DialogCase> m_cases;

    MainWindow *main() const { return m_fix.main(); }
    QString projectFile(const QString &name) const
    {
        return name == kOther ? m_root.filePath(name + ".bin")
                              : m_root.filePath("ladder/" + name + ".bin");
    }

    // ---- what a user does ----

    void clickCell(const Place &p)
    {
        QTest::mouseClick(m_fix.canvas(), Qt::LeftButton, {},
                          m_fix.cellPoint(p.network, p.row, p.column));
    }
    void doubleClickCell(const Place &p)
    {
        const QPoint at = m_fix.cellPoint(p.network, p.row, p.column);
        QTest::mouseClick(m_fix.canvas(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(m_fix.canvas(), Qt::LeftButton, {}, at);
    }
    void typeOnCell(const Place &p, Qt::Key key)
    {
        clickCell(p);
        QTest::keyClick(m_fix.canvas(), key);
    }

    // ---- the table ----

    // A right click on the program's tree item choosing the menu entry.
    void programMenu(const QString &caption, const QString &entry)
    {
        for (QTreeWidgetItem *item : std::as_const(main()->programItems)) {
            if (item->text(0) == caption) {
                m_fix.prompt.menuChoices << entry;
                clickTreeItem(main()->projectTree, item, Qt::RightButton);
                return;
            }
        }
        QFAIL(qPrintable("no program " + caption));
    }
    void treeItem(QTreeWidgetItem *item)
    {
        QVERIFY(item);
        doubleClickTreeItem(main()->projectTree, item);
    }
    // An action as a user reaches it; one the main window keeps hidden, triggered.
    void action(QAction *a)
    {
        if (a->isVisible())
            useAction(main(), a);
        else
            a->trigger();
    }

    // Fields typed over ("name=text"), then the button of that name.
    static std::function<void(QWidget *)> typeAndPress(const QStringList &typed,
                                                       const QString &button)
    {
        return [typed, button](QWidget *d) {
            for (const QString &t : typed)
                retype(child<QLineEdit>(d, t.section(QLatin1Char('='), 0, 0)),
                       t.section(QLatin1Char('='), 1));
            QVERIFY2(clickChild(d, button), qPrintable(button));
        };
    }
    // The buttons of those names, one after the other.
    static std::function<void(QWidget *)> press(const QStringList &buttons)
    {
        return [buttons](QWidget *d) {
            for (const QString &b : buttons)
                QVERIFY2(clickChild(d, b), qPrintable(b));
        };
    }

    // A row of the table; a dialog without its own cancel is left with Escape.
    DialogCase &addCase(const QString &name, DialogCase::Kind kind, std::function<void()> open,
                        std::function<void(QWidget *)> accept,
                        std::function<QString()> state = {}, const QString &accepted = QString(),
                        std::function<void(QWidget *)> cancel = {})
    {
        DialogCase c;
        c.name = name;
        c.kind = kind;
        c.open = std::move(open);
        c.accept = std::move(accept);
        c.cancel = std::move(cancel);
        c.state = std::move(state);
        c.accepted = accepted;
        m_cases << c;
        return m_cases.last();
    }

    void buildCases()
    {
        const Place coil{1, 0, 9};
        const Place contact{1, 0, 0};
        const auto network = [this](int n) { return [this, n] { return networkOf(main(), n); }; };
        const auto output = [](int n) { return Place{n, 0, 9}; };
        // A motion instruction's last operand is the id of its table, drawn at random: shown
        // as whether the project has that table.
        const auto motion = [this](int n) {
            return [this, n] {
                const GraphIOElemBase *cell = m_fix.cell(n, 0, 9);
                if (!cell || cell->elemVars.isEmpty())
                    return QString();
                QString text = networkOf(main(), n);
                const int id = cell->elemVars.constLast().nAddr;
                const QString shown = operandText(cell->elemVars.constLast());
                text.chop(shown.size());
                return text + (pulseTableIdMap.contains(id) ? "<table>" : "<none>");
            };
        };

        // ---- the canvas ----
        addCase("operand dialog", DialogCase::Dialog, [=] { doubleClickCell(coil); },
                typeAndPress({"OUTAddr=Y5"}, "OK"), network(1),
                "LD:T0 - - - - - - - - OUT:Y005");
        addCase("instruction entry", DialogCase::Dialog, [=] { typeOnCell(contact, Qt::Key_L); },
                [](QWidget *d) {
                    retype(static_cast<QLDInputDlg *>(d)->eleEdit(), "LD X7");
                    QVERIFY(clickChild(d, "ptn_ok"));
                },
                network(1), "LD:X007 - - - - - - - - OUT:Y001");
        addCase("PID", DialogCase::Dialog, [=] { doubleClickCell(output(3)); },
                typeAndPress({"nPass=D0", "nIn=D20", "nOut=D30", "nPVSV=K5"}, "OK"), network(3),
                "LD:M8000 - - - - - - - - PID:?,?,D0,D20,D30,K5")
            .project = kSpecials;
        addCase("MBUS", DialogCase::Dialog, [=] { doubleClickCell(output(4)); },
                typeAndPress({"Addr=D200"}, "OK"), network(4),
                "LD:M8000 - - - - - - - - MBUS:K0,K0,D200")
            .project = kSpecials;
        addCase("free port", DialogCase::Dialog, [=] { doubleClickCell(output(5)); },
                typeAndPress({"freedomstart=D0", "sendlen=K10"}, "OKpushButton"), network(5),
                "LD:M8000 - - - - - - - - SEND:K0,D0,K10")
            .project = kSpecials;
        addCase("CALLM", DialogCase::Dialog, [=] { doubleClickCell(output(6)); },
                typeAndPress({"sIN1=D0", "sIN2=M0"}, "OK"), network(6),
                "LD:M8000 - - - - - - - - CALLM:K0,D0,M0")
            .project = kSpecials;
        // Without an imported graphic OK is refused with a box; the dialog is then cancelled.
        addCase("BLOCK", DialogCase::Dialog, [=] { doubleClickCell(output(7)); },
                press({"btn_OK", "btn_Cancel"}), network(7))
            .project = kSpecials;
        addCase("key points", DialogCase::Dialog, [=] { doubleClickCell(output(8)); },
                typeAndPress({"edit_Speed=K15", "edit_ace=D7", "edit_slow=K40"}, "btn_Ok"),
                motion(8), "LD:M8000 - - - - - - - - KEYPF:K0,K0,<table>")
            .project = kSpecials;
        addCase("motion table", DialogCase::Dialog, [=] { doubleClickCell(output(9)); },
                [](QWidget *d) {
                    retype(child<QSpinBox>(d, "TBL_ADDR"), "100");
                    retype(child<QLineEdit>(d, "TBL_OUTPUT"), "y1");
                    retype(child<QLineEdit>(d, "TBL_DIRECTION"), "M10");
                    QVERIFY(clickChild(d, "btn_OK"));
                },
                motion(9), "LD:M8000 - - - - - - - - TBL:D100,Y001,M10,<table>")
            .project = kSpecials;
        addCase("network comment", DialogCase::Dialog,
                [this] {
                    const LadNetworkNode *net = m_fix.program()->networks().at(1);
                    QTest::mouseDClick(m_fix.canvas(), Qt::LeftButton, {}, QPoint(100, net->y + 2));
                },
                [](QWidget *d) {
                    typeText(child<QTextEdit>(d, "textEdit_2"), "jam lamp");
                    QVERIFY(clickChild(d, "ptn_ok"));
                },
                [this] { return m_fix.program()->networks().at(1)->comment; }, "jam lamp");

        // ---- the menus and the project tree ----
        Ui_MainWindow *form = main()->ui;
        addCase("initial values", DialogCase::Dialog, [this] { treeItem(main()->elemInitItem); },
                [](QWidget *d) {
                    retype(child<QLineEdit>(d, "lineEdit_2"), "D0");
                    retype(child<QLineEdit>(d, "lineEdit"), "8");
                    QVERIFY(clickChild(d, "pushButton"));
                    QTableWidget *t = static_cast<QElemInit *>(d)->valueTable();
                    QVERIFY(typeIntoCell(t, t->model()->index(0, 1), "7"));
                    QVERIFY(clickChild(d, "pushButton_2"));
                },
                [this] {
                    const ElemInitData &data = main()->elemInitData;
                    return QStringLiteral("%1 %2 %3").arg(data.startAddress).arg(data.wordCount)
                        .arg(QString::fromLatin1(data.values.toHex()));
                },
                "0 8 07000000000000000000000000000000");
        addCase("comment table", DialogCase::Dialog, [this] { treeItem(main()->commentTableItem); },
                [](QWidget *d) {
                    QVERIFY(typeComment(d, "X1", "count"));
                    QVERIFY(clickChild(d, "ok"));
                    QVERIFY(clickChild(d, "ok_2"));
                },
                [] { return commentOf(REG_X, 1); }, "count", press({"ok_2"}));
        addCase("find and replace", DialogCase::Kept,
                [this, form] {
                    delete main()->elemReplaceDlg;
                    action(form->elementReplace);
                },
                [](QWidget *d) {
                    auto *dialog = static_cast<QElementReplace *>(d);
                    retype(dialog->ui->sOldElementName, "Y1");
                    retype(dialog->ui->sNewElementName, "Y5");
                    QVERIFY(clickChild(d, "allReplaceButton"));
                    QTest::keyClick(d, Qt::Key_Escape);
                },
                network(1), "LD:T0 - - - - - - - - OUT:Y005");
        // Left open without holding the commands: its walk forgets the cells a compile or a new
        // project took away, and the next find starts again.
        DialogCase &find = addCase(
            "find, left open", DialogCase::Kept,
            [this, contact, form] {
                delete main()->elemReplaceDlg;
                clickCell(contact);
                action(form->elementFind);
                QElementReplace *d = main()->elemReplaceDlg;
                QVERIFY(d);
                retype(d->ui->sOldElementName, "Y1");
                QVERIFY(clickChild(d, "beginButton"));
                QVERIFY(clickChild(d, "findButton"));
            },
            [](QWidget *d) {
                QVERIFY(clickChild(d, "findButton"));
                QTest::keyClick(d, Qt::Key_Escape);
            },
            [this] {
                return main()->findState.searchFound && m_fix.canvas()
                    ? EditorFixture::placeOf(m_fix.canvas()->currentElement())
                    : QStringLiteral("not found");
            },
            "1,0,9");
        find.holds = false;
        find.window = [this] { return main()->elemReplaceDlg.data(); };
        addCase("batch replace", DialogCase::Kept,
                [this, form] { action(form->action_BatchReplacement); },
                [](QWidget *d) {
                    QTableWidget *t = static_cast<QElemBatchReplaceDlg *>(d)->table;
                    QVERIFY(typeIntoCell(t, t->model()->index(0, 0), "Y1"));
                    QVERIFY(typeIntoCell(t, t->model()->index(0, 1), "Y5"));
                    QVERIFY(typeIntoCell(t, t->model()->index(0, 2), "0"));
                    QVERIFY(clickChild(d, "pushButton"));
                    QVERIFY(clickChild(d, "pushButton_2"));
                },
                network(1), "LD:T0 - - - - - - - - OUT:Y005", press({"pushButton_2"}));
        addCase("usage list", DialogCase::Dialog, [this] { treeItem(main()->useTableItem); },
                press({"pushButton", "pushButton_2"}), {}, {}, press({"pushButton_2"}));
        addCase("program properties", DialogCase::Dialog,
                [this] { programMenu("SBR_0(SBR0)", QStringLiteral("属性")); },
                typeAndPress({"lineEdit=Belt"}, "okButton"),
                [this] { return main()->programLadders.value(1)->info.name; }, "Belt",
                press({"cancelButton"}));
        addCase("program check", DialogCase::Dialog, [this, form] { action(form->programCheck); },
                press({"m_executeBtn", "m_closeBtn"}), {}, {}, press({"m_closeBtn"}));
        addCase("variable table", DialogCase::Dialog, [this] { treeItem(main()->varTableItem); },
                press({"qcodetable_OK"}), {}, {}, press({"qcodetable_cancel"}));
        addCase("PLC parameters", DialogCase::Dialog, [this, form] { action(form->systemSetting); },
                press({"ptn_over"}), {}, {}, press({"ptn_cancel"}));
        addCase("transfer settings", DialogCase::Dialog,
                [this, form] { action(form->transferSetting); }, press({"OK"}), {}, {},
                press({"Cancel"}));
        addCase("download", DialogCase::Dialog, [this, form] { action(form->PLCWrite); },
                startTransfer("DownLoadBtn", "cancel"), {}, {}, press({"cancel"}));
        addCase("upload", DialogCase::Dialog, [this, form] { action(form->PLCRead); },
                startTransfer("UpLoadBtn", "Cancel"), {}, {}, press({"Cancel"}));
        addCase("element monitor row", DialogCase::Dialog,
                [this, form] {
                    action(form->action1);
                    QVERIFY(main()->elementMonitor);
                    QVERIFY(clickChild(main()->elementMonitor, "AddElement"));
                },
                typeAndPress({"nRegaddr=D0"}, "OK"),
                [this] {
                    auto *monitor = qobject_cast<QelementMoniter *>(main()->elementMonitor);
                    return QString::number(monitor ? monitor->rows.size() : 0);
                },
                "1");
        addCase("new project", DialogCase::Kept, [this, form] { action(form->newProject); },
                [](QWidget *d) {
                    auto *form = static_cast<QNewProject *>(d)->ui;
                    QVERIFY(chooseModel(form->sPLCModelIndex));
                    // The tick gives the name field free.
                    QTest::mouseClick(form->checkBox, Qt::LeftButton, {},
                                      QPoint(6, form->checkBox->height() / 2));
                    retype(form->sProjectName, "Pump");
                    QTest::mouseClick(form->okBtn, Qt::LeftButton);
                },
                [this] { return main()->projectName; }, "Pump", press({"cancelBtn"}));
        // ---- the function blocks ----
        const auto blockNames = [] {
            QStringList names;
            for (const FunctionBlockRecord &block : std::as_const(g_functionBlocks))
                names << block.name;
            return names.join(' ');
        };
        addCase("function-block name", DialogCase::Dialog,
                [this] {
                    QVERIFY(!main()->macroItems.isEmpty());
                    m_fix.prompt.menuChoices << QStringLiteral("修改函数名称");
                    clickTreeItem(main()->projectTree, main()->macroItems.first(), Qt::RightButton);
                },
                typeAndPress({"lineEdit=Belt"}, "pushButton"), blockNames, "Belt",
                press({"pushButton_2"}))
            .project = kBlocks;
        addCase("library functions", DialogCase::Dialog,
                [this] {
                    m_fix.prompt.menuChoices << QStringLiteral("添加库函数");
                    clickTreeItem(main()->projectTree, main()->macroRootItem, Qt::RightButton);
                },
                press({"pushButton"}), blockNames, "Fun0 CACI(圆面积的计算[整数])")
            .project = kBlocks;

        addCase("message box", DialogCase::Box,
                [this] { programMenu("SBR_0(SBR0)", QStringLiteral("删除程序")); }, {},
                [this] {
                    QStringList captions;
                    for (const QTreeWidgetItem *item : std::as_const(main()->programItems))
                        captions << item->text(0);
                    return captions.join(' ');
                },
                "Main(OB0) INTR_0(INTR0)");
    }

    // ---- one row ----

    void openFixture(const QString &name)
    {
        main()->selectHmiModel(QString::fromLatin1(kModel));
        QVERIFY(main()->openProjectFile(projectFile(name), true, false));
        main()->ladderSubWindow->showMaximized();
        QCoreApplication::processEvents();
        m_host.clear();
    }

    // Sends the command and then "ZEL2" while the window is open: with a hold both wait,
    // nothing is answered yet.
    void sendWhileOpen(const DialogCase &c, const QByteArray &code)
    {
        m_host.clear();
        QVERIFY(m_pipe.send(commandOf(code, m_root.path())));
        QVERIFY(m_pipe.send("ZEL2"));
        if (!c.holds)
            return;
        QVERIFY(ModalOperation::isOpen());
        QCOMPARE(ModalOperation::waitingCount(), 2);
        QCOMPARE(m_host.messages(), QList<QByteArray>());
    }

    void finish(const DialogCase &c, QWidget *window, bool accept)
    {
        if (!window) // a box: answered by the script
            return;
        if (accept && c.accept)
            c.accept(window);
        else if (c.cancel)
            c.cancel(window);
        else
            QTest::keyClick(window, Qt::Key_Escape);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        QVERIFY(QDir().mkpath(m_root.filePath("ladder")));
        QVERIFY(QDir().mkpath(m_root.filePath("compile")));
        QVERIFY(writeModelConfig(m_root.path(), {0, 3, 0x204}));
        // The function-block build's folders and the library functions' sources.
        for (const char *folder : {"macro/bin", "macro/temp", "C_Lib"})
            QVERIFY(QDir().mkpath(m_root.filePath(folder)));
        const QDir library(qEnvironmentVariable("LADDER_BIN_DIR") + "/C_Lib");
        for (const QString &name : library.entryList(QDir::Files))
            QVERIFY(QFile::copy(library.filePath(name), m_root.filePath("C_Lib/" + name)));
        QVERIFY(QDir::setCurrent(m_root.path()));
        setDataRoot(m_root.path());
        HostLinkWriter::install(&m_host);
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
        main()->resize(1400, 900);
        main()->show();
        QVERIFY(QTest::qWaitForWindowExposed(main()));

        // The fixture projects, written by the project writer.
        main()->createProject(kProject);
        QVERIFY2(setProgramText(main()->programLadders.value(0), kMainProgram, &error),
                 qPrintable(error));
        QVERIFY(main()->saveProjectFile(projectFile(kProject)));
        main()->createProject(kSpecials);
        QVERIFY2(setProgramText(main()->programLadders.value(0),
                                kMainProgram + "\n\n" + kSpecialNetworks, &error),
                 qPrintable(error));
        // The MBUS instruction names a table of the project.
        modbusTables = {ModbusTable()};
        modbusTables.first().name = QStringLiteral("T");
        QVERIFY(main()->saveProjectFile(projectFile(kSpecials)));
        main()->createProject(kBlocks);
        QVERIFY2(setProgramText(main()->programLadders.value(0), kMainProgram, &error),
                 qPrintable(error));
        main()->newMarcoSlot();
        QVERIFY(main()->saveProjectFile(projectFile(kBlocks)));
        main()->createProject(kOther);
        QVERIFY(main()->saveProjectFile(projectFile(kOther)));
        main()->closeProjectData();
        QVERIFY(m_pipe.start(main(), this));
        buildCases();
    }

    void cleanupTestCase()
    {
        main()->closeProjectData();
        HostLinkWriter::install(nullptr);
        setDataRoot(QString());
    }


    void cleanup()
    {
        // What a failed row left open goes, so the next row starts with nothing held.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w != main() && w->isVisible() && w->isModal())
                w->close();
        }
        QTRY_VERIFY(!ModalOperation::isOpen() && ModalOperation::waitingCount() == 0);
        main()->closeProjectData();
        m_fix.reset();
        m_host.clear();
    }

    // SIGTERM while the operand dialog is open closes the window as the user does: the dialog is
    // rejected first, then the project goes to the host and the program ends with 0.
    void terminationRejectsTheDialogFirst()
    {
        HostChild child;
        QStringList env = QProcessEnvironment::systemEnvironment().toStringList();
        env.removeIf([](const QString &e) { return e.startsWith("LADDER_PROMPT_ANSWERS="); });
        env << "QT_QPA_PLATFORM=offscreen";
        QVERIFY(child.start(QCoreApplication::applicationFilePath(),
                            {QString::fromLatin1(kChildArgument), m_root.path()}, env,
                            m_root.filePath("child-stderr.txt")));
        QTRY_VERIFY_WITH_TIMEOUT(child.standardError().contains("operand dialog open"), 120000);
        child.terminate();
        const QByteArray out = child.readToEnd();
        QCOMPARE(child.finish(), 0);
        QVERIFY2(out.startsWith(QByteArray("ZELC\x78\x56\x34\x12", 8)),
                 out.left(16).toHex().constData());
        QVERIFY(out.endsWith("ENDZEL"));
        const QByteArray log = child.standardError();
        QVERIFY2(log.contains("operand dialog rejected"), log.right(2000).constData());
        QVERIFY(!log.contains("AddressSanitizer"));
    }

    void commandsWaitForTheDialog_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<bool>("accept");
        for (int i = 0; i < m_cases.size(); ++i) {
            for (const char *code : {"ZEL1", "ZEL2", "ZEL3", "ZEL6", "ZEL7", "ZEL8"}) {
                for (bool accept : {true, false}) {
                    QTest::addRow("%s, %s, %s", qPrintable(m_cases.at(i).name), code,
                                  accept ? "accepted" : "cancelled")
                        << i << QByteArray(code) << accept;
                }
            }
        }
    }

    void commandsWaitForTheDialog()
    {
        QFETCH(int, index);
        QFETCH(QByteArray, code);
        QFETCH(bool, accept);
        const DialogCase &c = m_cases.at(index);
        openFixture(c.project);
        QString before = c.state ? c.state() : QString();
        bool opened = false;
        // The issue's own case leaves its pictures: the dialog while the compile waits, the
        // program after it.
        const bool pictures = index == 0 && code == "ZEL3" && accept;
        const auto whileOpen = [&](QWidget *window) {
            opened = true;
            sendWhileOpen(c, code);
            if (pictures)
                QVERIFY(!writePicture(window, "app", "hold_operand_dialog").isEmpty());
            finish(c, window, accept);
        };
        if (c.kind == DialogCase::Dialog) {
            m_fix.prompt.drivers << whileOpen;
        } else if (c.kind == DialogCase::Box) {
            m_fix.prompt.whileAsked << [&](const PromptMessage &) { whileOpen(nullptr); };
            m_fix.prompt.answers << PromptAnswer::standardButton(accept ? c.yes : c.no);
        }
        c.open();
        if (c.kind == DialogCase::Kept) {
            QWidget *window = c.window ? c.window() : QApplication::activeModalWidget();
            QVERIFY(window);
            // The menu gave the keys back to the main window; the user turns to the dialog.
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            if (c.state) // what the user has done in it so far
                before = c.state();
            whileOpen(window);
        }
        QVERIFY2(opened, "the dialog did not open");
        QTRY_VERIFY(!ModalOperation::isOpen() && ModalOperation::waitingCount() == 0);

        // Every answer, in the order of the commands.
        const bool replaced = code == "ZEL1" || code == "ZEL7" || code == "ZEL8";
        QList<QByteArray> expected;
        if (code == "ZEL2")
            expected << "ZELC" << "ZEL2";
        else if (code == "ZEL3" && c.project != kBlocks) // open operands fail the compile
            expected << (c.project == kSpecials ? "ZEL5" : "ZEL4");
        expected << (code == "ZEL8" ? QList<QByteArray>{"ZEL2"}
                                    : QList<QByteArray>{"ZELC", "ZEL2"});
        // A project with function blocks answers the compile when their build has ended.
        if (code == "ZEL3" && c.project == kBlocks)
            expected << "ZEL4";
        QTRY_COMPARE_WITH_TIMEOUT(answerCodes(m_host.messages()), expected, 120000);

        // The edit went where the user made it, before the project was compiled, replaced or
        // handed over.
        if (code == "ZEL1")
            QCOMPARE(main()->projectName, kOther);
        else if (code == "ZEL7")
            QCOMPARE(main()->projectName, QStringLiteral("made"));
        else if (code == "ZEL8")
            QVERIFY(!main()->projectItem);
        // (Under a window that does not hold, the commands ran while it was open: only what the
        // user does afterwards is its own.)
        if (!replaced && c.state && (accept || c.holds))
            QCOMPARE(c.state(), accept && !c.accepted.isNull() ? c.accepted : before);
        if (pictures)
            QVERIFY(!writePicture(main(), "app", "hold_after_compile").isEmpty());
    }
};

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], kChildArgument) == 0)
        return runOperandDialogChild(argc, argv);
    QApplication app(argc, argv);
    tst_hostcommandhold test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_hostcommandhold.moc"
