/*
 * Builds the address keypad by hand, fills the register list from the operand record and turns key
 * presses into text in the number field; OK parses that text back in the base the chosen kind
 * uses. Object names tie the parts together: connectSlotsByName links each on_<name>_clicked slot
 * to its key, and enableKeys finds keys by the same names, so a renamed key loses both its slot
 * and its enabling. The constructor's order matters: the form exists before the slots are
 * connected, and the slots are connected before the list is filled.
 */
#include "editor/QkeyDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/DialogLook.h"
#include "common/FloatBits.h"

namespace {

// The register list in its order, with the operand kind that selects each entry.
struct RegisterEntry
{
    const char *text;
    ePLCRegType kind;
};
// The entries' order is the list's order: initFromOperand adds them by index and selects the index
// whose kind matches, so list item i always stands for entry i.
constexpr RegisterEntry kRegisters[] = {
    {"X", REG_X},   {"Y", REG_Y},   {"M", REG_M},   {"S", REG_S},   {"D", REG_D},
    {"T", REG_T},   {"C", REG_C},   {"TV", REG_TV}, {"CV", REG_CV}, {"K", REG_K},
    {"H", REG_H},   {"AI", REG_AI}, {"AO", REG_AO}, {"V", REG_V},   {"Z", REG_Z}};

// X and Y numbers are octal: enableKeys turns off 8 and 9 for them, and both display and OK use
// base 8.
bool isOctalRegister(QChar first)
{
    return first == QLatin1Char('X') || first == QLatin1Char('Y');
}

} // namespace

QkeyDialog::QkeyDialog(stGraphIOElemVar *operand, QWidget *parent)
    : QDialog(parent), operand(operand)
{
    // The form comes first, because connectSlotsByName can only find children that already carry
    // their object names.
    buildForm();
    QMetaObject::connectSlotsByName(this);
    // Filling the list after the connection means its text signal already reaches
    // on_nRegIndex_currentTextChanged as the first item goes in.
    initFromOperand();
    // setCurrentIndex emits nothing when the chosen index is already current, so the keys are set
    // here for the final kind in any case.
    enableKeys(m_nRegIndex->currentText());
    setWindowTitle(tr("地址输入"));
    // Focus plus a full selection means the first key typed replaces the shown number instead of
    // adding to it.
    m_nAddr->setFocus();
    m_nAddr->selectAll();
}

QkeyDialog::~QkeyDialog() = default;

QPushButton *QkeyDialog::key(const char *name, const QString &text, int x, int y, int w)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    // Every key is 24 pixels high; w defaults to 26 for the character keys, and the command keys
    // pass 48.
    button->setGeometry(x, y, w, 24);
    // A key must not take the focus: the number field keeps its selection and cursor.
    button->setFocusPolicy(Qt::NoFocus);
    // Not an auto-default button, so no key can become the dialog's default button for Enter.
    button->setAutoDefault(false);
    return button;
}

void QkeyDialog::buildForm()
{
    setObjectName(QStringLiteral("QkeyDialog"));
    resize(207, 151);
    setDialogBackground(this);
    m_nRegIndex = new QComboBox(this);
    m_nRegIndex->setObjectName(QStringLiteral("nRegIndex"));
    // Fifteen visible items is the length of kRegisters, so the whole list opens without
    // scrolling.
    m_nRegIndex->setMaxVisibleItems(15);
    m_nRegIndex->setGeometry(8, 9, 60, 24);
    m_nAddr = new QLineEdit(this);
    m_nAddr->setObjectName(QStringLiteral("nAddr"));
    m_nAddr->setMaxLength(15);
    m_nAddr->setGeometry(74, 9, 125, 24);

    // Digits, letters and the point on a 5-column block; the commands on the right.
    const int col[] = {8, 36, 64, 92, 120};
    // Rows are 27 pixels apart for 24-pixel keys; character keys sit on columns 28 apart, and the
    // command keys sit at x 151.
    const int row[] = {40, 67, 94, 121};
    key("Btn1", QStringLiteral("1"), col[0], row[0]);
    key("Btn2", QStringLiteral("2"), col[1], row[0]);
    key("Btn3", QStringLiteral("3"), col[2], row[0]);
    key("Btn4", QStringLiteral("4"), col[3], row[0]);
    key("Clear", tr("清除"), 151, row[0], 48);
    // Keys are created out of layout order; each key's place comes only from its col and row
    // values, so the order of these calls changes nothing on screen.
    key("Btn8", QStringLiteral("8"), col[2], row[1]);
    key("Backspace", tr("后退"), 151, row[1], 48);
    key("Btn7", QStringLiteral("7"), col[1], row[1]);
    key("Btn5", QStringLiteral("5"), col[4], row[0]);
    key("Btn6", QStringLiteral("6"), col[0], row[1]);
    key("Btn0", QStringLiteral("0"), col[4], row[1]);
    key("Btn9", QStringLiteral("9"), col[3], row[1]);
    key("OK", tr("输入"), 151, row[2], 48);
    key("Cancel", tr("离开"), 151, row[3], 48);
    key("BtnB", QStringLiteral("B"), col[1], row[2]);
    key("BtnA", QStringLiteral("A"), col[0], row[2]);
    key("BtnE", QStringLiteral("E"), col[4], row[2]);
    key("BtnD", QStringLiteral("D"), col[3], row[2]);
    key("BtnC", QStringLiteral("C"), col[2], row[2]);
    key("BtnF", QStringLiteral("F"), col[0], row[3]);
    key("Btndot", QStringLiteral("."), col[1], row[3]);
}

void QkeyDialog::initFromOperand()
{
    // Entry 0 (X) stays selected when there is no operand or its kind is not in the list.
    int selected = 0;
    for (int i = 0; i < int(std::size(kRegisters)); ++i) {
        m_nRegIndex->addItem(QLatin1String(kRegisters[i].text));
        if (operand && operand->eRegType == kRegisters[i].kind)
            selected = i;
    }
    m_nRegIndex->setCurrentIndex(selected);
    if (!operand)
        return;
    // When the operand's kind is not listed, the list shows X and the number is written as X would
    // be: nAddr 10 then shows as "12" in octal.
    const ePLCRegType kind = kRegisters[selected].kind == operand->eRegType ? operand->eRegType
                                                                            : REG_X;
    QString number;
    switch (kind) {
    case REG_X:
    case REG_Y:
        // Base 8, so nAddr 15 shows as "17".
        number = QString::number(operand->nAddr, 8);
        break;
    case REG_H:
        // Through quint32 a negative value shows as its 32-bit pattern: -1 gives "FFFFFFFF", not
        // "-1".
        number = QString::number(quint32(operand->nAddr), 16).toUpper();
        break;
    case REG_K:
        // A float K constant holds the float's bits in nAddr; it is shown with at most 6
        // significant digits.
        number = operand->bFloat ? QString::number(double(floatFromBits(quint32(operand->nAddr))), 'g', 6)
                                 : QString::number(operand->nAddr);
        break;
    default:
        number = QString::number(operand->nAddr);
        break;
    }
    m_nAddr->setText(number);
}

void QkeyDialog::enableKeys(const QString &registerText)
{
    const QString upper = registerText.toUpper();
    // An empty register text gives a null character, which matches no kind: 8 and 9 stay on, and
    // the letters and point go off.
    const QChar first = upper.isEmpty() ? QChar() : upper.at(0);
    const bool octal = isOctalRegister(first);
    const bool hex = first == QLatin1Char('H');
    const bool decimalPoint = first == QLatin1Char('K');
    // The keys are found by object name, so buildForm must have made them first.
    for (const char *name : {"Btn8", "Btn9"})
        findChild<QPushButton *>(QLatin1String(name))->setEnabled(!octal);
    // The letters are only for H: "AI" starts with A, so it gets the decimal keys only.
    for (const char *name : {"BtnA", "BtnB", "BtnC", "BtnD", "BtnE", "BtnF"})
        findChild<QPushButton *>(QLatin1String(name))->setEnabled(hex);
    findChild<QPushButton *>(QStringLiteral("Btndot"))->setEnabled(decimalPoint);
}

void QkeyDialog::on_nRegIndex_currentTextChanged(const QString &text)
{
    enableKeys(text);
    // Taking the focus back after a choice in the list lets the next key replace the whole number.
    m_nAddr->setFocus();
    m_nAddr->selectAll();
}

void QkeyDialog::typeKey(const QString &key)
{
    // QLineEdit::insert replaces any selection and otherwise inserts at the cursor.
    m_nAddr->insert(key);
}

void QkeyDialog::on_Btn0_clicked() { typeKey(QStringLiteral("0")); }
void QkeyDialog::on_Btn1_clicked() { typeKey(QStringLiteral("1")); }
void QkeyDialog::on_Btn2_clicked() { typeKey(QStringLiteral("2")); }
void QkeyDialog::on_Btn3_clicked() { typeKey(QStringLiteral("3")); }
void QkeyDialog::on_Btn4_clicked() { typeKey(QStringLiteral("4")); }
void QkeyDialog::on_Btn5_clicked() { typeKey(QStringLiteral("5")); }
void QkeyDialog::on_Btn6_clicked() { typeKey(QStringLiteral("6")); }
void QkeyDialog::on_Btn7_clicked() { typeKey(QStringLiteral("7")); }
void QkeyDialog::on_Btn8_clicked() { typeKey(QStringLiteral("8")); }
void QkeyDialog::on_Btn9_clicked() { typeKey(QStringLiteral("9")); }
void QkeyDialog::on_BtnA_clicked() { typeKey(QStringLiteral("A")); }
void QkeyDialog::on_BtnB_clicked() { typeKey(QStringLiteral("B")); }
void QkeyDialog::on_BtnC_clicked() { typeKey(QStringLiteral("C")); }
void QkeyDialog::on_BtnD_clicked() { typeKey(QStringLiteral("D")); }
void QkeyDialog::on_BtnE_clicked() { typeKey(QStringLiteral("E")); }
void QkeyDialog::on_BtnF_clicked() { typeKey(QStringLiteral("F")); }
void QkeyDialog::on_Btndot_clicked() { typeKey(QStringLiteral(".")); }

void QkeyDialog::on_Backspace_clicked()
{
    QString text = m_nAddr->text();
    if (text.isEmpty())
        return;
    // Drops the last character of the text wherever the cursor is; an empty field is left as it
    // is.
    text.chop(1);
    m_nAddr->setText(text);
}

void QkeyDialog::on_Clear_clicked()
{
    m_nAddr->clear();
}

void QkeyDialog::on_OK_clicked()
{
    const QString reg = m_nRegIndex->currentText();
    // Without a register text, OK does nothing and the dialog stays open.
    if (reg.isEmpty())
        return;
    const QString number = m_nAddr->text();
    // resultText is set even without an operand record: "D" and "100" give "D100".
    resultText = reg + number;
    if (operand) {
        // The kind comes from g_mapElemType by the register text, and is 0 when the text is not in
        // it.
        operand->eRegType = ePLCRegType(g_mapElemType.value(reg, 0));
        const QChar first = reg.toUpper().at(0);
        bool ok = false;
        qint32 value = 0;
        if (isOctalRegister(first)) {
            // "17" reads as 15; "18" is no octal number, so ok stays false.
            value = number.toInt(&ok, 8);
        } else if (reg == QLatin1String("H")) {
            // Read unsigned and then cast, so "FFFFFFFF" stores -1, matching the hex display in
            // initFromOperand.
            value = qint32(number.toUInt(&ok, 16));
        } else if (reg == QLatin1String("K") && operand->bFloat) {
            const float f = number.toFloat(&ok);
            // The float is kept as its 32-bit pattern, the form initFromOperand reads back with
            // floatFromBits.
            value = qint32(floatToBits(f));
        } else {
            value = number.toInt(&ok, 10);
        }
        // Any failed parse, an empty field included, stores 0.
        operand->nAddr = ok ? value : 0;
    }
    accept();
}

void QkeyDialog::on_Cancel_clicked()
{
    reject();
}

void QkeyDialog::insertKeyText(const QString &key)
{
    // With "12345" and "23" selected (start 1), key "9" gives "1945"; with no selection
    // selectionStart is -1 and the key goes at the end.
    m_selectionStart = m_nAddr->selectionStart();
    m_cursorPosition = m_nAddr->cursorPosition();
    QString text = m_nAddr->text();
    if (text == QLatin1String("0")) {
        text = key;
    } else if (m_selectionStart < 0) {
        text += key;
    } else {
        text.remove(m_selectionStart, m_nAddr->selectedText().size());
        text.insert(m_selectionStart, key);
    }
    m_nAddr->setText(text);
}
