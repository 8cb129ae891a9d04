/*
 * Edits the six operands of a PID box: loop, mode, the base register of the parameter block,
 * input, output and target. The form is built by setupUi, and setupBlockTable lays out an
 * eleven-row table for the block. The constructor copies the operands into the fields, and each
 * change to the base text recomputes the address column. The keypad buttons edit working copies,
 * and only their text reaches the fields. OK validates the fields in sequence, stores into the
 * caller's vector and, inside a PID program, renumbers that program together with its tree item,
 * registry entry and tab captions.
 */
#include "funcblocks/QPidEditDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidgetItem>

#include <iterator>

#include "app/DialogLook.h"
#include "app/FormWidgets.h"
#include "app/HelpTopic.h"
#include "app/MainWindow.h"
#include "common/AddrCheckBinder.h"
#include "common/ModelMemoryConfig.h"
#include "common/PromptService.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "editor/QkeyDialog.h"
#include "ladder/OperandText.h"
#include "ladder/ProgramRegistry.h"
#include "ladder/ZelPLCLadder.h"
#include "project/ProjectModified.h"

namespace {

// Operation code passed to the variable checker so it applies the PID box's operand rules.
constexpr quint32 kPidOp = 10450;
// A PID program's number is this base plus its loop, for example 203 for loop 3; loopTaken and
// renumberProgram both rely on that.
constexpr int kPidNumberBase = 200;

// Columns 1 to 3 of the parameter-block table: parameter, direction of use, value range.
struct BlockRow
{
    const char *parameter;
    const char *use;
    const char *range;
};
// One entry per table row, in register order from the base; registersOfRow gives how many
// registers each row takes.
constexpr BlockRow kBlockRows[QPidEditDlg::kBlockRows] = {
    {QT_TRANSLATE_NOOP("QPidEditDlg", "比例增益KP"), QT_TRANSLATE_NOOP("QPidEditDlg", "输入"),
     QT_TRANSLATE_NOOP("QPidEditDlg", "32位浮点数")},
    {QT_TRANSLATE_NOOP("QPidEditDlg", "积分时间TI（ms）"), QT_TRANSLATE_NOOP("QPidEditDlg", "输入"),
     QT_TRANSLATE_NOOP("QPidEditDlg", "32位浮点数")},
    {QT_TRANSLATE_NOOP("QPidEditDlg", "微分时间TD（ms）"), QT_TRANSLATE_NOOP("QPidEditDlg", "输入"),
     QT_TRANSLATE_NOOP("QPidEditDlg", "32位浮点数")},
    {QT_TRANSLATE_NOOP("QPidEditDlg", "PID控制死区"), QT_TRANSLATE_NOOP("QPidEditDlg", "输入"),
     QT_TRANSLATE_NOOP("QPidEditDlg", "32位浮点数")},
    {QT_TRANSLATE_NOOP("QPidEditDlg", "采样时间(ms)"), QT_TRANSLATE_NOOP("QPidEditDlg", "输入"),
     QT_TRANSLATE_NOOP("QPidEditDlg", "32位浮点数")},
    {QT_TRANSLATE_NOOP("QPidEditDlg", "给定值低限"), QT_TRANSLATE_NOOP("QPidEditDlg", "输入"),
     QT_TRANSLATE_NOOP("QPidEditDlg", "32位浮点数")},
    {QT_TRANSLATE_NOOP("QPidEditDlg", "给定值高限"), QT_TRANSLATE_NOOP("QPidEditDlg", "输入"),
     QT_TRANSLATE_NOOP("QPidEditDlg", "32位浮点数")},
    {QT_TRANSLATE_NOOP("QPidEditDlg", "方向设置"), QT_TRANSLATE_NOOP("QPidEditDlg", "输入"), "[0 - 1]"},
    {QT_TRANSLATE_NOOP("QPidEditDlg", "自整定状态"), QT_TRANSLATE_NOOP("QPidEditDlg", "输入/输出"),
     "[0 - 2]"},
    {QT_TRANSLATE_NOOP("QPidEditDlg", "整定采样点数"), QT_TRANSLATE_NOOP("QPidEditDlg", "输入"),
     QT_TRANSLATE_NOOP("QPidEditDlg", "16位正整数")},
    {QT_TRANSLATE_NOOP("QPidEditDlg", "PID输出量"), QT_TRANSLATE_NOOP("QPidEditDlg", "输出"),
     QT_TRANSLATE_NOOP("QPidEditDlg", "16位整数")},
};

// Rows 0 to 6 are 32-bit values over two registers, the others one register each.
int registersOfRow(int row)
{
    // Seven rows of 2 plus four rows of 1 give the 18 registers of kBlockRegisters. Base d100
    // therefore covers d100 to d117, and the last row sits at base + 17.
    return row < 7 ? 2 : 1;
}

// The parameter-block table: headers, the texts of columns 1 to 3, no scroll bars.
void setupBlockTable(QTableWidget *table)
{
    table->setRowCount(QPidEditDlg::kBlockRows);
    table->setColumnCount(4);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->horizontalHeader()->setDefaultSectionSize(80);
    table->verticalHeader()->setDefaultSectionSize(20);
    // The eleven rows of the designed height do not fit under the header in every font, and
    // the scroll bars are off: the rows shrink until the whole block shows.
    QHeaderView *rows = table->verticalHeader();
    // Height left for the rows inside the frame and below the header. For example, a 231-pixel
    // table with a 1-pixel frame and a 25-pixel header leaves 204, so each row gets min(20, 204 /
    // 11) = 18.
    const int room = table->height() - 2 * table->frameWidth()
        - table->horizontalHeader()->sizeHint().height();
    const int rowHeight = qMin(rows->defaultSectionSize(), room / QPidEditDlg::kBlockRows);
    // The minimum is lowered first, because the header would not take a default size below its
    // minimum section size.
    rows->setMinimumSectionSize(qMin(rows->minimumSectionSize(), rowHeight));
    rows->setDefaultSectionSize(rowHeight);
    const char *const headers[] = {QT_TRANSLATE_NOOP("QPidEditDlg", "地址"),
                                   QT_TRANSLATE_NOOP("QPidEditDlg", "参数"),
                                   QT_TRANSLATE_NOOP("QPidEditDlg", "变量类型"),
                                   QT_TRANSLATE_NOOP("QPidEditDlg", "取值范围")};
    for (int c = 0; c < 4; ++c)
        table->setHorizontalHeaderItem(c, new QTableWidgetItem(QPidEditDlg::tr(headers[c])));
    for (int r = 0; r < QPidEditDlg::kBlockRows; ++r) {
        // Empty vertical header items keep row numbers from showing.
        table->setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
        const BlockRow &row = kBlockRows[r];
        table->setItem(r, 1, new QTableWidgetItem(QPidEditDlg::tr(row.parameter)));
        table->setItem(r, 2, new QTableWidgetItem(QPidEditDlg::tr(row.use)));
        table->setItem(r, 3, new QTableWidgetItem(QPidEditDlg::tr(row.range)));
    }
}

QString pidCaption(int loop)
{
    // The tree and tab caption of a loop: loop 3 gives "PID_3(PID3)". renumberProgram matches
    // existing captions by this exact text.
    return pidProgramName(QString::number(loop)) + QStringLiteral("(PID") + QString::number(loop)
        + QLatin1Char(')');
}

} // namespace

void Ui_QPidEditDlg::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("QPidEditDlg"));
    dialog->resize(705, 465);
    const QRect field(20, 20, 81, 20);
    const QRect keypad(110, 20, 21, 23);
    auto group = [](QWidget *parent, const QString &name, const QString &title, const QRect &rect) {
        auto *box = formChild<QGroupBox>(parent, name, rect);
        box->setTitle(title);
        return box;
    };

    groupBox = group(dialog, QStringLiteral("groupBox"), QPidEditDlg::tr("PID回路"), {20, 10, 361, 51});
    nLoop = formChild<QSpinBox>(groupBox, QStringLiteral("nLoop"), {20, 20, 81, 22});
    // The range matches the ten loops 0 to 9 that loopTaken and renumberProgram map onto program
    // numbers 200 to 209.
    nLoop->setRange(0, 9);
    label = formLabel(groupBox, QStringLiteral("label"),
                      QPidEditDlg::tr("此处设置选中哪一个回路,范围为(0-9)"), {120, 10, 231, 41});

    groupBox_2 = group(dialog, QStringLiteral("groupBox_2"), QPidEditDlg::tr("模式"), {20, 70, 361, 51});
    nModel = formChild<QComboBox>(groupBox_2, QStringLiteral("nModel"), {20, 20, 111, 22});
    nModel->addItem(QPidEditDlg::tr("手动模式"));
    nModel->addItem(QPidEditDlg::tr("模糊PID"));

    groupBox_3 = group(dialog, QStringLiteral("groupBox_3"), QPidEditDlg::tr("过程变量"), {20, 130, 361, 291});
    nPass = formLineEdit(groupBox_3, QStringLiteral("nPass"), field);
    // This text goes through textChanged, so the address column reads from d0 until fillFields
    // replaces it.
    nPass->setText(QStringLiteral("d0"));
    btnPass = formKeypadButton(groupBox_3, QStringLiteral("btnPass"), keypad);
    tableWidget = formChild<QTableWidget>(groupBox_3, QStringLiteral("tableWidget"), {10, 50, 341, 231});
    setupBlockTable(tableWidget);

    groupBox_6 = group(dialog, QStringLiteral("groupBox_6"), QString(), {390, 20, 301, 101});

    groupBox_7 = group(dialog, QStringLiteral("groupBox_7"), QPidEditDlg::tr("输入"), {390, 130, 301, 80});
    nIn = formLineEdit(groupBox_7, QStringLiteral("nIn"), field);
    btnIn = formKeypadButton(groupBox_7, QStringLiteral("btnIn"), keypad);
    label_5 = formLabel(groupBox_7, QStringLiteral("label_5"), QString(), {20, 50, 271, 21});

    groupBox_5 = group(dialog, QStringLiteral("groupBox_5"), QPidEditDlg::tr("输出"), {390, 220, 301, 91});
    nOut = formLineEdit(groupBox_5, QStringLiteral("nOut"), field);
    btnOut = formKeypadButton(groupBox_5, QStringLiteral("btnOut"), keypad);
    label_4 = formLabel(groupBox_5, QStringLiteral("label_4"), QString(), {20, 50, 281, 41});

    groupBox_4 = group(dialog, QStringLiteral("groupBox_4"), QPidEditDlg::tr("目标值"), {390, 320, 301, 91});
    nPVSV = formLineEdit(groupBox_4, QStringLiteral("nPVSV"), field);
    btnPVSV = formKeypadButton(groupBox_4, QStringLiteral("btnPVSV"), keypad);
    label_2 = formLabel(groupBox_4, QStringLiteral("label_2"), QString(), {20, 50, 111, 21});

    OK = formButton(dialog, QStringLiteral("OK"), QPidEditDlg::tr("确定"), {450, 430, 75, 23});
    OK->setDefault(true);
    CANCEL = formButton(dialog, QStringLiteral("CANCEL"), QPidEditDlg::tr("取消"), {530, 430, 75, 23});
    HELP = formButton(dialog, QStringLiteral("HELP"), QPidEditDlg::tr("帮助"), {610, 430, 75, 23});

    // Each widget is chained to the next, which sets the tab order; the table and the input field
    // are not in the chain.
    QWidget *const order[] = {nLoop, nModel, nPass, nPVSV, nOut, btnPass, btnPVSV, btnOut, OK, CANCEL, HELP};
    for (int i = 1; i < int(std::size(order)); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    dialog->setWindowTitle(QStringLiteral("Dialog"));
    QMetaObject::connectSlotsByName(dialog);
}

QString pidProgramName(const QString &n)
{
    return QStringLiteral("PID_") + n;
}

void showFieldWarning(QWidget *parent, QLineEdit *field, const QString &text)
{
    showMessage(parent, QMessageBox::Warning, PromptService::productTitle(), text, QMessageBox::Ok);
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

QPidEditDlg::QPidEditDlg(QVector<stGraphIOElemVar> *operands, QWidget *parent)
    : QDialog(parent), ui(new Ui_QPidEditDlg), m_operands(operands), m_keypadVars(4)
{
    ui->setupUi(this);
    // With no vector or fewer than six operands the fields keep their designed defaults, and the
    // size, title and column setup below are skipped.
    if (!m_operands || m_operands->size() < 6)
        return; // the form stays as designed
    for (int k = 0; k < 4; ++k)
        m_keypadVars[k] = m_operands->at(k + 2);
    fillFields();
    // Read back from the spin box after filling, so a stored loop outside 0 to 9 is already
    // clamped. OK compares against this value to tell a loop change.
    m_oldLoop = ui->nLoop->value();

    setFixedSize(705, 465);
    setDialogBackground(this);
    setWindowTitle(tr("PID指令编辑"));
    // The address column holds "ERROR" and five-digit registers; the range column gives it room.
    // The widths are the design's: a text cut short in a larger font reads in full as its tool
    // tip.
    const int widths[] = {50, 110, 60, 100};
    for (int c = 0; c < 4; ++c)
        ui->tableWidget->setColumnWidth(c, widths[c]);
    // Columns 1 to 3 get their full text as a tool tip.
    tipWholeTexts(ui->tableWidget, {1, 2, 3});
    ui->tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QPidEditDlg::~QPidEditDlg()
{
    delete ui;
}

void QPidEditDlg::fillFields()
{
    const QVector<stGraphIOElemVar> &ops = *m_operands;
    ui->nLoop->setValue(ops.at(0).nAddr);
    ui->nModel->setCurrentIndex(ops.at(1).nAddr);
    ui->nPass->setText(operandText(ops.at(2))); // fills the address column
    ui->nIn->setText(operandText(ops.at(3)));
    ui->nOut->setText(operandText(ops.at(4)));
    ui->nPVSV->setText(operandText(ops.at(5)));
}

void QPidEditDlg::on_nPass_textChanged(const QString &text)
{
    stGraphIOElemVar base;
    QString copy = text; // the parser upper-cases its text
    // Text that does not parse, or that names a register other than D, leaves the address column
    // as it was.
    if (!g_pStrToAddr || !g_pStrToAddr(&base, &copy, false) || base.eRegType != REG_D)
        return;
    for (int row = 0; row < kBlockRows; ++row) {
        QTableWidgetItem *cell = ui->tableWidget->item(row, 0);
        if (!cell) {
            cell = new QTableWidgetItem;
            ui->tableWidget->setItem(row, 0, cell);
        }
        // Each row is checked on its own, so near the end of D memory the rows past the limit read
        // "ERROR" while the earlier ones still show addresses.
        const bool inside = base.nAddr < qint32(g_modelMemory.D_SIZE);
        cell->setText(inside ? operandText(base) : QStringLiteral("ERROR"));
        cell->setToolTip(cell->text());
        base.nAddr += registersOfRow(row);
    }
}

void QPidEditDlg::pickAddress(int k, QLineEdit *field)
{
    QkeyDialog keypad(&m_keypadVars[k], this);
    if (runDialog(&keypad) == QDialog::Accepted)
        field->setText(keypad.resultText);
}

void QPidEditDlg::on_btnPass_clicked()
{
    pickAddress(0, ui->nPass);
}

void QPidEditDlg::on_btnIn_clicked()
{
    pickAddress(1, ui->nIn);
}

void QPidEditDlg::on_btnOut_clicked()
{
    pickAddress(2, ui->nOut);
}

void QPidEditDlg::on_btnPVSV_clicked()
{
    pickAddress(3, ui->nPVSV);
}

void QPidEditDlg::on_CANCEL_clicked()
{
    reject();
}

void QPidEditDlg::on_HELP_clicked()
{
    openHelpTopic(QStringLiteral("::/PID.htm"), this);
}

bool QPidEditDlg::parseField(const QLineEdit *field, stGraphIOElemVar *operand)
{
    QString text = field->text();
    // A missing parser counts as a field that does not parse.
    return g_pStrToAddr && g_pStrToAddr(operand, &text, false);
}

void QPidEditDlg::warn(const QString &text)
{
    showMessage(this, QMessageBox::Warning, PromptService::productTitle(), text, QMessageBox::Ok);
}

bool QPidEditDlg::loopTaken(int loop) const
{
    // Without a main window no loop counts as taken.
    if (!g_mainWindow)
        return false;
    for (const QLadderMain *window : std::as_const(g_mainWindow->programWindows)) {
        const ZelPLCLadder *program = window && window->canvas() ? window->canvas()->ladder() : nullptr;
        // This compares the numbers of the open program windows, not registry entries; OK calls it
        // only for a changed loop, so the box's own program does not block it.
        if (program && program->info.number == kPidNumberBase + loop)
            return true;
    }
    return false;
}

void QPidEditDlg::on_OK_clicked()
{
    const QString badAddress = tr("请输入正确的地址！");
    const int newLoop = ui->nLoop->value();
    if (newLoop != m_oldLoop && loopTaken(newLoop)) {
        warn(tr("该回路已被占用，请更改为其他回路！"));
        return;
    }
    // Slots 0 to 3 follow the field order base, input, output, target, which is the order the
    // checker reports a failing index in.
    QVector<stGraphIOElemVar> checks(4);
    if (!parseField(ui->nPass, &checks[0])) {
        showFieldWarning(this, ui->nPass, badAddress);
        return;
    }
    // The whole block, base + 17 included, lies below D_SIZE.
    if (checks[0].nAddr + kBlockRegisters - 1 >= qint32(g_modelMemory.D_SIZE)) {
        warn(tr("过程变量值超出限定范围！"));
        return;
    }
    QLineEdit *const fields[] = {ui->nPass, ui->nIn, ui->nOut, ui->nPVSV};
    for (int i = 1; i < 4; ++i) {
        if (!parseField(fields[i], &checks[i])) {
            showFieldWarning(this, fields[i], badAddress);
            return;
        }
    }
    QString allowed;
    // Result -1 means every field passed and 0 to 3 names the failing field; -2 stands in when no
    // checker is set, so that case ends in the update-files warning below.
    const qint32 failing = g_pCheckVarlist ? g_pCheckVarlist(&checks, kPidOp, &allowed) : -2;
    if (failing >= 0 && failing <= 3) {
        const QGroupBox *const groups[] = {ui->groupBox_3, ui->groupBox_7, ui->groupBox_5,
                                           ui->groupBox_4};
        showFieldWarning(this, fields[failing],
                         groups[failing]->title() + tr(" 处变量只能为如下：") + allowed);
        return;
    }
    if (failing != -1) {
        warn(tr("地址检测错误，请更新相应文件！"));
        return;
    }

    QVector<stGraphIOElemVar> &ops = *m_operands;
    // Only the register type, address and index of operands 2 to 5 are replaced; the operands'
    // other members keep their values.
    for (int i = 0; i < 4 && i + 2 < ops.size(); ++i) {
        stGraphIOElemVar &op = ops[i + 2];
        op.eRegType = checks[i].eRegType;
        op.nAddr = checks[i].nAddr;
        op.eIndexType = checks[i].eIndexType;
        op.nIndexNo = checks[i].nIndexNo;
    }
    // Runs before operand 0 takes the new loop, and it still reads m_oldLoop, so the old number
    // and captions can be found.
    renumberProgram(newLoop);
    if (!ops.isEmpty())
        ops[0].nAddr = newLoop;
    if (ops.size() > 1)
        ops[1].nAddr = ui->nModel->currentIndex();
    accept();
    markProjectModified();
}

void QPidEditDlg::renumberProgram(int newLoop)
{
    MainWindow *main = g_mainWindow;
    QLadderMain *window = main ? main->currentProgram : nullptr;
    ZelPLCLadder *program = window && window->canvas() ? window->canvas()->ladder() : nullptr;
    // Only a PID program follows its box's loop: a box placed elsewhere leaves its program be.
    if (!program || program->info.kind != PLCPRG_PID)
        return;
    // The numbers are stored as 16 bits; loops 0 to 9 give 200 to 209.
    const quint16 oldNumber = quint16(kPidNumberBase + m_oldLoop);
    const quint16 newNumber = quint16(kPidNumberBase + newLoop);
    const QString newName = pidProgramName(QString::number(newLoop));
    program->info.number = newNumber;
    program->setProgramName(newName, false); // refused when the name is already there

    const QString oldCaption = pidCaption(m_oldLoop);
    const QString newCaption = pidCaption(newLoop);
    // Only the first tree item with the old caption is renamed.
    if (QTreeWidgetItem *group = main->pidGroupItem) {
        for (int i = 0; i < group->childCount(); ++i) {
            if (group->child(i)->text(0) == oldCaption) {
                group->child(i)->setText(0, newCaption);
                break;
            }
        }
    }
    // The registry keeps the plain program name ("PID_3"), not the caption.
    for (PRG_INFO &entry : g_programRegistry) {
        // Every registry entry with the old number is renumbered and takes the program's current
        // name, even if setProgramName refused the new one.
        if (entry.number == oldNumber) {
            entry.number = newNumber;
            entry.name = program->info.name;
        }
    }
    if (main->programTab) {
        for (QLadderMain *w : std::as_const(main->programWindows)) {
            // Every window whose caption still reads the old one has its tab retitled; the current
            // page also gets the new caption as its icon text.
            if (w && w->caption() == oldCaption) {
                const int tab = main->programTab->indexOf(w);
                if (tab >= 0)
                    main->programTab->setTabText(tab, newCaption);
            }
        }
        if (QWidget *page = main->programTab->currentWidget())
            page->setWindowIconText(newCaption);
    }
    window->setCaption(newCaption);
}
