/*
 * A dialog that edits the operands of one ladder instruction and their comments. For the call and
 * attach codes it shows a program chooser (plus an event field for attach). For all other codes it
 * shows up to five rows, IN1 to IN4 and OUT, each with an address field, a keypad button and a
 * comment field. Slots are connected by object name, so each widget's objectName must match its
 * on_..._ slot. Editing an address looks up that address's comment, and editing a comment copies
 * it to every other row with the same address text.
 */
#include "editor/QElemEditDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "app/DialogLook.h"
#include "app/MainWindow.h"
#include "common/AddrCheckBinder.h"
#include "common/PromptService.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "editor/QkeyDialog.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/OperandText.h"
#include "ladder/PaintLabels.h"
#include "ladder/ZelPLCLadder.h"

namespace {

// Only the low 16 bits of an instruction code are compared with these values.
constexpr quint32 kCallCode = 10205;
constexpr quint32 kAtchCode = 10301;

// The object names are tied to the on_<name>_ slots by connectSlotsByName, so renaming one
// silently disconnects its slot.
const char *const kAddressNames[] = {"In1Addr", "In2Addr", "In3Addr", "In4Addr", "OUTAddr"};
const char *const kKeypadNames[] = {"In1PushBtn", "In2PushBtn", "In3PushBtn", "In4PushBtn",
                                    "OutPushBtn"};
const char *const kLabelNames[] = {"label", "label_2", "label_6", "label_7", "label_3"};
const char *const kLabelTexts[] = {"IN1:", "IN2:", "IN3:", "IN4:", "OUT:"};
// The comment fields of the rows IN1, IN2, IN3, IN4 and OUT, top to bottom.
const char *const kCommentNames[] = {"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_5",
                                     "lineEdit_4"};

QPushButton *makeKeypadButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setIcon(QIcon(QStringLiteral(":/icon/address.bmp")));
    button->setAutoDefault(false);
    button->setFixedSize(24, 22);
    return button;
}

// An address text (not a K or H constant) that the library reads, variable names included.
bool isRegisterText(const QString &text)
{
    // Texts starting with K or H count as constants. Returning false when the parse function is
    // not set also keeps addressChanged from calling it.
    if (text.startsWith(QLatin1Char('K'), Qt::CaseInsensitive)
        || text.startsWith(QLatin1Char('H'), Qt::CaseInsensitive) || !g_pStrToAddr3)
        return false;
    stGraphIOElemVar operand;
    QString copy = text;
    return g_pStrToAddr3(&operand, &copy, false, &g_varTable);
}

} // namespace

QElemEditDlg::QElemEditDlg(quint32 code, QVector<stGraphIOElemVar> *operands, QWidget *parent)
    : QDialog(parent), operandList(operands), instructionCode(code)
{
    // The widgets must exist, with their names set, before connectSlotsByName runs, or none of the
    // slots would connect.
    buildForm();
    QMetaObject::connectSlotsByName(this);
    setDialogBackground(this);
    setWindowTitle(tr("变量修改"));

    const quint32 low = code & 0xFFFF;
    if (low == kCallCode || low == kAtchCode)
        setupProgramChoice();
    else
        setupOperandRows();

    QStringList labels;
    QString title;
    // The label table's title replaces the title set above. When it yields 2 to 5 labels, they
    // overwrite the row labels, including the "OUT:" that setupOperandRows gives row IN2 for two
    // operands.
    paramLabels(labels, title, int(code)); // in this dialog's translation
    setWindowTitle(title);
    const int type = int(low / 50);
    if (type == ELEM_TIMER || type == ELEM_COUNTER || type == ELEM_HCOUNT)
        m_keypad[RowIn1]->hide();
    // Labels map to rows by count: 2 go to IN1 and IN2; 3 to IN1, IN2 and OUT; 4 to IN1, IN2, IN3
    // and OUT; 5 fill every row. The last label always goes to OUT once there are at least 3.
    if (labels.size() >= 2 && labels.size() <= 5) {
        m_label[RowIn1]->setText(labels.at(0));
        m_label[RowIn2]->setText(labels.at(1));
        if (labels.size() >= 4)
            m_label[RowIn3]->setText(labels.at(2));
        if (labels.size() == 5)
            m_label[RowIn4]->setText(labels.at(3));
        if (labels.size() >= 3)
            m_label[RowOut]->setText(labels.last());
    }

    // Only letters, digits, "-", "." and ":" are accepted. In a class, "-" placed after the range
    // 0-9 is literal.
    const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9-.:]+$"));
    // A single validator, owned by the dialog, is shared by the five address fields. The event
    // field gets none.
    auto *validator = new QRegularExpressionValidator(pattern, this);
    for (QLineEdit *field : m_address)
        field->setValidator(validator);

    QWidget *order[] = {m_address[RowIn1], m_address[RowIn2], m_address[RowIn3],
                        m_address[RowIn4], m_address[RowOut], m_comment[RowIn1],
                        m_comment[RowIn2], m_comment[RowIn3], m_comment[RowIn4],
                        m_comment[RowOut], m_ok, m_cancel, m_keypad[RowIn1],
                        m_keypad[RowIn2], m_keypad[RowIn3], m_keypad[RowIn4],
                        m_keypad[RowOut]};
    // Each widget is chained to the next, so Tab runs through the addresses, then the comments,
    // the buttons and the keypads.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    m_address[RowIn1]->setFocus();
}

QElemEditDlg::~QElemEditDlg() = default;

void QElemEditDlg::buildForm()
{
    setObjectName(QStringLiteral("QElemEditDlg"));
    resize(448, 239);

    m_operandGroup = new QGroupBox(tr("变量修改"), this);
    m_operandGroup->setObjectName(QStringLiteral("groupBox"));
    m_operandGroup->setGeometry(8, 6, 224, 192);
    auto *grid = new QGridLayout(m_operandGroup);
    m_noteGroup = new QGroupBox(tr("注释编辑"), this);
    m_noteGroup->setObjectName(QStringLiteral("gElemNoteEdit"));
    m_noteGroup->setGeometry(240, 6, 200, 192);
    auto *notes = new QGridLayout(m_noteGroup);
    // Each row's four widgets sit at the same index of their arrays, which is how showRow,
    // addressChanged and commentChanged find them.
    for (int row = 0; row < RowCount; ++row) {
        m_label[row] = new QLabel(QLatin1String(kLabelTexts[row]), m_operandGroup);
        m_label[row]->setObjectName(QLatin1String(kLabelNames[row]));
        m_address[row] = new QLineEdit(m_operandGroup);
        m_address[row]->setObjectName(QLatin1String(kAddressNames[row]));
        m_keypad[row] = makeKeypadButton(m_operandGroup, kKeypadNames[row]);
        grid->addWidget(m_label[row], row, 0);
        grid->addWidget(m_address[row], row, 1);
        grid->addWidget(m_keypad[row], row, 2);
        m_comment[row] = new QLineEdit(m_noteGroup);
        m_comment[row]->setObjectName(QLatin1String(kCommentNames[row]));
        notes->addWidget(m_comment[row], row, 0);
    }

    m_ok = new QPushButton(tr("确定"), this);
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setGeometry(30, 206, 80, 26);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(tr("取消"), this);
    m_cancel->setObjectName(QStringLiteral("Cancel"));
    m_cancel->setGeometry(128, 206, 80, 26);

    // The call box lies over the operand group's area, and only one of the two is left visible.
    m_callBox = new QGroupBox(tr("子程序选择"), this);
    m_callBox->setObjectName(QStringLiteral("callbox"));
    m_callBox->setGeometry(8, 6, 224, 110);
    auto *call = new QGridLayout(m_callBox);
    m_programLabel = new QLabel(QStringLiteral("INT:"), m_callBox);
    m_programLabel->setObjectName(QStringLiteral("label_5"));
    m_programs = new QComboBox(m_callBox);
    m_programs->setObjectName(QStringLiteral("nSubprogram"));
    m_eventLabel = new QLabel(QStringLiteral("EVNT:"), m_callBox);
    m_eventLabel->setObjectName(QStringLiteral("label_4"));
    m_event = new QLineEdit(m_callBox);
    m_event->setObjectName(QStringLiteral("EVNTAddr"));
    m_eventKeypad = makeKeypadButton(m_callBox, "EVNTAddrBtn");
    call->addWidget(m_programLabel, 0, 0);
    call->addWidget(m_programs, 0, 1, 1, 2);
    call->addWidget(m_eventLabel, 1, 0);
    call->addWidget(m_event, 1, 1);
    call->addWidget(m_eventKeypad, 1, 2);
}

void QElemEditDlg::showRow(int row, bool shown)
{
    m_label[row]->setVisible(shown);
    m_address[row]->setVisible(shown);
    m_keypad[row]->setVisible(shown);
    m_comment[row]->setVisible(shown);
}

void QElemEditDlg::setupOperandRows()
{
    m_callBox->hide();
    // The comment group is shown, at the wider size, only while comment editing is on.
    if (!g_bCommentEditing) {
        m_noteGroup->hide();
        setFixedSize(240, 240);
    } else {
        setFixedSize(448, 240);
    }
    const QVector<stGraphIOElemVar> &ops = *operandList;
    const int n = ops.size();
    // Rows shown for n operands, and the operand each shows.
    QVector<QPair<int, int>> rows; // row, operand index
    switch (n) {
    // A single operand is shown in the OUT row. Otherwise the last operand always goes to OUT and
    // the earlier ones fill IN1 onward; with exactly two operands, the second sits in IN2 and is
    // labelled as the output.
    case 1: rows = {{RowOut, 0}}; break;
    case 2: rows = {{RowIn1, 0}, {RowIn2, 1}}; break;
    case 3: rows = {{RowIn1, 0}, {RowIn2, 1}, {RowOut, 2}}; break;
    case 4: rows = {{RowIn1, 0}, {RowIn2, 1}, {RowIn3, 2}, {RowOut, 3}}; break;
    case 5: rows = {{RowIn1, 0}, {RowIn2, 1}, {RowIn3, 2}, {RowIn4, 3}, {RowOut, 4}}; break;
    // An empty list also ends here, so no rows are hidden or filled.
    default: return; // a longer list: every row stays, none is filled
    }
    for (int row = 0; row < RowCount; ++row)
        showRow(row, false);
    for (const auto &r : rows) {
        showRow(r.first, true);
        m_address[r.first]->setText(operandText(ops.at(r.second)));
    }
    if (n == 2)
        m_label[RowIn2]->setText(QStringLiteral("OUT:"));
}

void QElemEditDlg::setupProgramChoice()
{
    m_noteGroup->hide();
    m_operandGroup->hide();
    // Attach lists only interrupt programs and fills the event field from operand 1. Call lists
    // every program except the main one and hides the event row and the program label.
    const bool attach = (instructionCode & 0xFFFF) == kAtchCode;
    if (attach) {
        m_callBox->setTitle(tr("中断程序选择"));
        if (operandList->size() > 1)
            m_event->setText(operandText(operandList->at(1)));
    } else {
        m_event->hide();
        m_eventKeypad->hide();
        m_eventLabel->hide();
        m_programLabel->hide();
    }
    // With no operands, -1 is compared against every program number.
    const int wanted = operandList->isEmpty() ? -1 : operandList->first().nAddr;
    QString current;
    if (g_mainWindow) {
        for (QLadderMain *window : std::as_const(g_mainWindow->programWindows)) {
            const ZelPLCLadder *program = window && window->canvas() ? window->canvas()->ladder()
                                                                     : nullptr;
            if (!program)
                continue;
            const bool taken = attach ? program->info.kind == PLCPRG_INTERRUPT
                                      : program->info.kind != PLCPRG_MAIN;
            if (!taken)
                continue;
            // Programs are keyed by window caption, so two windows with the same caption share one
            // entry, and the later program number wins.
            programNumbers.insert(window->caption(), program->info.number);
            m_programs->addItem(window->caption());
            if (int(program->info.number) == wanted)
                current = window->caption();
        }
    }
    // When no program matches, index -1 leaves the combo box with no selection.
    m_programs->setCurrentIndex(current.isEmpty() ? -1 : m_programs->findText(current,
                                                         Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// ---------------------------------------------------------------- comment fields

void QElemEditDlg::addressChanged(int row, const QString &text)
{
    QLineEdit *comment = m_comment[row];
    // The comment field is disabled first. For text that is not an address (empty, a constant,
    // unparsed) it stays disabled and keeps its old text.
    comment->setEnabled(false);
    if (!isRegisterText(text))
        return;
    stGraphIOElemVar operand;
    QString copy = text;
    g_pStrToAddr3(&operand, &copy, false, &g_varTable);
    QString found;
    // Without a main window, the comment field is cleared but still enabled.
    if (g_mainWindow)
        g_mainWindow->findElemComment(&operand, &found);
    comment->setText(found);
    comment->setEnabled(true);
}

void QElemEditDlg::commentChanged(int row, const QString &text)
{
    const QString address = m_address[row]->text();
    for (int other = 0; other < RowCount; ++other) {
        // Matching uses the exact address text, so hidden rows and rows with equal or empty
        // addresses are kept in step too. The inequality check ends the chain: each setText fires
        // this handler for the other row, which then finds every row already equal.
        if (other != row && m_address[other]->text() == address
            && m_comment[other]->text() != text)
            m_comment[other]->setText(text);
    }
}

void QElemEditDlg::on_In1Addr_textChanged(const QString &text) { addressChanged(RowIn1, text); }
void QElemEditDlg::on_In2Addr_textChanged(const QString &text) { addressChanged(RowIn2, text); }
void QElemEditDlg::on_In3Addr_textChanged(const QString &text) { addressChanged(RowIn3, text); }
void QElemEditDlg::on_In4Addr_textChanged(const QString &text) { addressChanged(RowIn4, text); }
void QElemEditDlg::on_OUTAddr_textChanged(const QString &text) { addressChanged(RowOut, text); }
void QElemEditDlg::on_lineEdit_textChanged(const QString &text) { commentChanged(RowIn1, text); }
void QElemEditDlg::on_lineEdit_2_textChanged(const QString &text) { commentChanged(RowIn2, text); }
void QElemEditDlg::on_lineEdit_3_textChanged(const QString &text) { commentChanged(RowIn3, text); }
void QElemEditDlg::on_lineEdit_5_textChanged(const QString &text) { commentChanged(RowIn4, text); }
void QElemEditDlg::on_lineEdit_4_textChanged(const QString &text) { commentChanged(RowOut, text); }

// ---------------------------------------------------------------- keypad buttons

void QElemEditDlg::runKeypad(int index, QLineEdit *field)
{
    // Out-of-range indexes are ignored, so a row with no operand behind it opens no keypad.
    if (index < 0 || index >= operandList->size())
        return;
    QkeyDialog keypad(&(*operandList)[index], this);
    if (runDialog(&keypad) == QDialog::Accepted)
        field->setText(keypad.resultText);
}

void QElemEditDlg::on_In1PushBtn_clicked() { runKeypad(0, m_address[RowIn1]); }
void QElemEditDlg::on_In2PushBtn_clicked() { runKeypad(1, m_address[RowIn2]); }
void QElemEditDlg::on_In3PushBtn_clicked() { runKeypad(2, m_address[RowIn3]); }
void QElemEditDlg::on_In4PushBtn_clicked() { runKeypad(3, m_address[RowIn4]); }
// The OUT row always shows the last operand, so its keypad edits that operand.
void QElemEditDlg::on_OutPushBtn_clicked() { runKeypad(operandList->size() - 1, m_address[RowOut]); }
void QElemEditDlg::on_EVNTAddrBtn_clicked() { runKeypad(operandList->size() - 1, m_event); }

void QElemEditDlg::on_Cancel_clicked()
{
    reject();
}
