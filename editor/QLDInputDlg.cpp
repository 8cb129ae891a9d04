/*
 * Shows the instruction entry window and follows the user's typing. The constructor builds the
 * form around a TLineEdit, then either shows the first operand of an existing element or replays
 * the key press that opened it into the line. Each text change, with comment editing on,
 * normalises the line and sends its words to the hint popup. It also parses the operands for
 * display and keeps one address-and-comment pair per operand, two pairs per row. OK splits the
 * line into an instruction name and operand texts (in symbol mode the name comes from the combo
 * box) and passes them to applyInstruction. The hint popup follows the dialog when it moves.
 */
#include "editor/QLDInputDlg.h"

#include <QCompleter>
#include <QGroupBox>
#include <QLineEdit>
#include <QMoveEvent>
#include <QRegularExpression>
#include <QTimer>

#include "app/DialogLook.h"
#include "app/HelpTopic.h"
#include "app/MainWindow.h"
#include "common/AddrCheckBinder.h"
#include "common/DataRoot.h"
#include "common/PromptService.h"
#include "editor/InstructionHints.h"
#include "editor/InstructionKeywords.h"
#include "editor/LongestOperand.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "editor/TLineEdit.h"
#include "editor/TWidget.h"
#include "editor/TypedInstruction.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/OperandText.h"
#include "ui_QLDInputDlg.h"

namespace {

// The comment area holds at most this many operands.
constexpr int kMaxCommentOperands = 5;

// The pairs of the comment area: an address field at least this wide, the gap to its comment
// field, and the width of a column from the address field's left to the comment field's right.
constexpr int kAddressFieldWidth = 41;
// For example, an address field 60 wide in column 0 puts the comment field at 10 + 60 + 9 = 79,
// with width 10 + 221 − 79 = 152. The largest address width is 221 − 9 − 80 = 132.
constexpr int kFieldGap = 9;
constexpr int kColumnWidth = 221;
// The comment field keeps at least 80 px of its column.
constexpr int kLargestAddressFieldWidth = kColumnWidth - kFieldGap - 80;

// The popup goes up and right of the dialog's position (TWidget::moveNear).
void placeHints(TWidget *hints, const QWidget *dialog)
{
    hints->moveNear(dialog->pos().x(), dialog->pos().y());
}

// An operand text parsed for display; unset when it does not parse or the library is missing.
stGraphIOElemVar parseForDisplay(QString text)
{
    stGraphIOElemVar operand;
    // The parse result is ignored; without the library, a default-constructed operand comes back.
    if (g_pStrToAddr3)
        g_pStrToAddr3(&operand, &text, false, &g_varTable);
    return operand;
}

} // namespace

QLDInputDlg::QLDInputDlg(GraphIOElemBase *element, QWidget *parent, QKeyEvent *key,
                         GraphIOElemBase *replaced)
    : QDialog(parent), ui(new Ui::QLDInputDlg)
{
    // The line exists before the form connects the slots by name: its textChanged reaches
    // on_eleEdit_textChanged like the signals of the form's own widgets.
    m_eleEdit = new TLineEdit(this);
    m_eleEdit->setObjectName(QStringLiteral("eleEdit"));
    ui->setupUi(this);
    ui->horizontalLayout_2->addWidget(m_eleEdit);
    // Moving the cursor changes which hint word is emphasised.
    connect(m_eleEdit, &QLineEdit::cursorPositionChanged, this,
            &QLDInputDlg::on_cursorPositionChang);

    // The popup is a child of the main window, not of the dialog, and the destructor deletes it
    // explicitly.
    m_hintWidget = new TWidget(g_mainWindow);

    QPalette palette = this->palette();
    palette.setColor(QPalette::All, QPalette::Window, QColor(224, 237, 254));
    setPalette(palette);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    // drawUnit gets a receiver only if the main window has a current program with a canvas at
    // construction time.
    if (g_mainWindow && g_mainWindow->currentProgram && g_mainWindow->currentProgram->canvas())
        connect(this, &QLDInputDlg::drawUnit, g_mainWindow->currentProgram->canvas(),
                &QPaintrArea::paintUnit);

    // Focus is set on OK and then on the line, so the line ends up focused.
    ui->ptn_ok->setFocus();
    m_eleEdit->setFocus();

    m_targetElement = replaced ? replaced : element;
    // This is the height with no comment area; the dialog returns to it when the line is emptied
    // or has no operands.
    m_initialHeight = height();
    readInstructionHints();
    m_addressFields.clear();
    m_commentFields.clear();

    // Without g_pStrToAddr3 the constructor stops here: no combo preset, no completer, no replayed
    // key and no shown operand.
    if (!g_pStrToAddr3)
        return;
    const int entry = element ? contactCodeIndex(quint32(element->code())) : 0;
    // A contactCodeIndex of 0 or less leaves the combo unchanged.
    if (entry > 0)
        ui->comboBox->setCurrentIndex(entry);
    // A completer is set up only for an empty cell; an element with operands shows its first
    // operand instead.
    if (!element || element->elemVars.isEmpty()) {
        setupCompleter();
        if (key) {
            // The caller's event is not owned, so a copy is kept and replayed into the line by a 1
            // ms timer after the constructor returns.
            m_pendingKey.reset(key->clone());
            m_keyTimer = new QTimer(this);
            connect(m_keyTimer, &QTimer::timeout, this, &QLDInputDlg::on_setkeyevent);
            m_keyTimer->start(1);
        }
    } else {
        m_eleEdit->setText(operandText(element->elemVars.first()));
    }
}

QLDInputDlg::~QLDInputDlg()
{
    if (m_keyTimer) {
        m_keyTimer->stop();
        delete m_keyTimer;
    }
    delete m_hintWidget;
    delete ui;
}

QComboBox *QLDInputDlg::comboBox() const
{
    return ui->comboBox;
}

bool QLDInputDlg::symbolMode() const
{
    return ui->comboBox->currentIndex() != 0;
}

void QLDInputDlg::warn(const QString &text)
{
    showMessage(this, QMessageBox::Warning, tr("TORVANE Developer"), text);
}

QStringList QLDInputDlg::keywordList()
{
    if (g_keywordList.isEmpty())
        g_keywordList = buildKeywordList(g_mainWindow ? g_mainWindow->orderMap
                                                      : standardOrderMap());
    return g_keywordList;
}

void QLDInputDlg::setupCompleter()
{
    m_completer = new QCompleter(keywordList(), this);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_eleEdit->setCompleter(m_completer);
}

void QLDInputDlg::readInstructionHints()
{
    if (!g_instructionHints.isEmpty())
        return;
    switch (readInstructionHintFile(dataFilePath(instructionHintFileName()), g_instructionHints)) {
    case HintFileResult::Missing:
        showMessage(this, QMessageBox::Warning, tr("警告"), tr("参数配置文件未找到"));
        break;
    case HintFileResult::Unreadable:
        showMessage(this, QMessageBox::Warning, tr("警告"), tr("参数配置文件无法打开"));
        break;
    case HintFileResult::Read:
        break;
    }
}

void QLDInputDlg::on_setkeyevent()
{
    // The timer is stopped at its first timeout, so the key is replayed only once.
    if (m_keyTimer && m_keyTimer->isActive())
        m_keyTimer->stop();
    if (m_pendingKey)
        m_eleEdit->keyPressEvent(m_pendingKey.get());
}

int QLDInputDlg::cursorWordIndex() const
{
    const QString left = m_eleEdit->text().left(m_eleEdit->cursorPosition());
    // The index counts the spaces in the normalised text left of the cursor. For "ADD D0 D1" with
    // single spaces and the cursor inside D1, that count is 2.
    return int(normaliseEntryText(left).count(QLatin1Char(' ')));
}

void QLDInputDlg::findComment(const stGraphIOElemVar &operand, QString &comment) const
{
    if (g_mainWindow)
        g_mainWindow->findElemComment(&operand, &comment);
}

void QLDInputDlg::on_eleEdit_textChanged(const QString &text)
{
    // With comment editing off, nothing below runs, including the hint popup update.
    if (!g_bCommentEditing)
        return;
    if (text.isEmpty()) {
        if (m_commentBox)
            m_commentBox->hide();
        resize(width(), m_initialHeight);
        return;
    }

    const QString normalised = normaliseEntryText(text);
    QStringList parts = normalised.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    for (QString &part : parts)
        part = part.toUpper();
    // The popup gets the uppercased words and the number of separators, which is the index of the
    // last word.
    m_hintWidget->setHints(parts, ushort(normalised.count(QLatin1Char(' '))));
    placeHints(m_hintWidget, this);

    QVector<stGraphIOElemVar> operands;
    int cursorOperand = 0;
    if (!symbolMode()) {
        // Word 0 is the mnemonic, so operands start at word 1 and the cursor's operand is one less
        // than its word. A cursor on the mnemonic gives −1, which matches no operand.
        for (int i = 1; i < parts.size(); ++i)
            operands << parseForDisplay(parts.at(i));
        cursorOperand = cursorWordIndex() - 1;
    } else {
        // In symbol mode only the first word is parsed, as the single operand.
        operands << parseForDisplay(parts.first());
        cursorOperand = cursorWordIndex();
    }
    // More than five operands leave the comment area exactly as it was last built.
    if (operands.size() > kMaxCommentOperands)
        return;

    if (!m_commentBox) {
        m_commentBox = new QGroupBox(tr("注释编辑"), this);
        m_commentBox->setObjectName(QStringLiteral("groupBox"));
        // The area is created on first need at zero height; layoutFieldPair gives it its size.
        m_commentBox->setGeometry(10, 44, 480, 0);
    }
    if (operands.isEmpty()) {
        m_commentBox->hide();
        resize(width(), m_initialHeight);
        return;
    }

    // Pairs are removed from the end or added until they match the operand count, so text in the
    // kept comment fields survives.
    while (m_addressFields.size() > operands.size()) {
        delete m_addressFields.takeLast();
        delete m_commentFields.takeLast();
    }
    while (m_addressFields.size() < operands.size()) {
        auto *address = new QLineEdit(m_commentBox);
        auto *comment = new QLineEdit(m_commentBox);
        address->setVisible(true);
        comment->setVisible(true);
        m_addressFields << address;
        m_commentFields << comment;
    }
    for (int i = 0; i < operands.size(); ++i) {
        m_addressFields[i]->setReadOnly(true);
        m_addressFields[i]->setText(operandText(operands.at(i)));
        m_addressFields[i]->setCursorPosition(0); // a name longer than its field shows its start
        QString comment;
        findComment(operands.at(i), comment);
        // A comment typed in a field is kept unless its operand holds the cursor; that operand and
        // empty fields get the stored comment.
        if (m_commentFields[i]->text().isEmpty() || i == cursorOperand)
            m_commentFields[i]->setText(comment);
    }
    // All address fields share one width, so the comment fields of a column line up.
    const int addressWidth = addressFieldWidth(operands);
    for (int i = 0; i < operands.size(); ++i)
        layoutFieldPair(i, addressWidth);
    m_commentBox->show();
}

int QLDInputDlg::addressFieldWidth(const QVector<stGraphIOElemVar> &operands) const
{
    int width = kAddressFieldWidth;
    for (int i = 0; i < operands.size(); ++i) {
        const QLineEdit *field = m_addressFields.at(i);
        width = qMax(width, lineEditWidthFor(field, longestOfKind(operands.at(i))));
    }
    // For example, if the longest operand needs 150 px, the width is capped at 132.
    return qMin(width, kLargestAddressFieldWidth);
}

void QLDInputDlg::layoutFieldPair(int i, int addressWidth)
{
    // Pairs go two to a row. For i = 3 that is row 1, column 1, y = 53, left 250.
    const int row = i / 2;
    const int column = i % 2;
    const int y = 17 + 36 * row;
    const int left = column == 0 ? 10 : 250;
    // The comment field keeps its right end and gives the address field the room it needs.
    const int commentLeft = left + addressWidth + kFieldGap;
    QLineEdit *address = m_addressFields[i];
    address->setGeometry(left, y, addressWidth, 20);
    // A text longer than any box of the column (a long variable name) is whole in its tip.
    address->setToolTip(lineEditWidthFor(address, address->text()) > addressWidth ? address->text()
                                                                                  : QString());
    m_commentFields[i]->setGeometry(commentLeft, y, left + kColumnWidth - commentLeft, 20);
    // Only the first pair of each row resizes, so the last row sets the sizes. With five operands
    // the last row is 2, giving a 125 px area and a 180 px dialog.
    if (column == 0) {
        m_commentBox->resize(480, 40 * row + 45);
        resize(width(), 40 * row + 100);
    }
}

void QLDInputDlg::on_cursorPositionChang(int, int)
{
    m_hintWidget->SetEmphasis(ushort(cursorWordIndex()));
}

void QLDInputDlg::on_comboxReg_currentIndexChanged(const QString &)
{
    on_eleEdit_textChanged(m_eleEdit->text());
}

void QLDInputDlg::on_ptn_ok_clicked()
{
    QString text = m_eleEdit->text().trimmed();
    // In symbol mode an empty line passes: the name comes from the combo and there are no operand
    // texts.
    if (text.isEmpty() && !symbolMode()) {
        warn(tr("软元件设置不正确!"));
        return;
    }
    static const QRegularExpression whiteRuns(QStringLiteral("\\s+"));
    // Runs of whitespace become single spaces; only the mnemonic is uppercased, and the operand
    // texts stay as typed.
    text.replace(whiteRuns, QStringLiteral(" "));
    QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString name;
    if (!symbolMode()) {
        if (parts.isEmpty()) {
            warn(tr("软元件设置不正确!"));
            return;
        }
        name = parts.takeFirst().toUpper();
    } else {
        name = ui->comboBox->currentText();
    }
    // On a refusal the dialog stays open with the line unchanged.
    if (applyInstruction(name, parts))
        accept();
}

void QLDInputDlg::on_ptn_cancel_clicked()
{
    reject();
}

void QLDInputDlg::on_ptn_help_clicked()
{
    const QString key = symbolMode()
        ? ui->comboBox->currentText()
        : m_eleEdit->text().toUpper().split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
    const OrderMap &map = g_mainWindow ? g_mainWindow->orderMap : standardOrderMap();
    // A name not in the map gives code 0; without g_pGetElemHelp the fixed general topic is
    // opened.
    const quint32 code = quint32(map.value(key, 0));
    const QString topic = g_pGetElemHelp
        ? g_pGetElemHelp(code, qint32((code & 0xFFFF) / 50), code >> 16)
        : QStringLiteral("::/OrderSys.htm");
    openHelpTopic(topic, this);
}

void QLDInputDlg::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    // The popup is moved after the base handling, so it follows the dialog's new position.
    placeHints(m_hintWidget, this);
}
