/*
 * Builds five find-and-replace windows entirely in code and turns their controls into signals.
 * Each window's constructor creates its Ui_ object, whose setupUi places every child at a fixed
 * rectangle, calls retranslateUi for the texts, then lets finishForm size the form and bind the
 * on_<object>_<signal> slots by object name. Radio-button slots store small integer codes in the
 * window's fields. The action buttons read the current combo and line-edit texts and emit them
 * with those codes, so the search itself happens wherever the signal is received. A language
 * change reruns retranslateUi through the callback given to onLanguageChange.
 */
#include "tools/FindParameterDialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "app/DialogLook.h"
#include "app/LanguageFollower.h"
#include "common/PromptService.h"

namespace {

// Creates a child of any widget type under the parent. The text goes to setText for labels and
// buttons and to setTitle for group boxes, and is dropped for every other type. The parent owns
// the new widget under Qt's parent-child rule, so the Ui_ object only holds the pointer.
template <class T, class P>
T *make(P *parent, const char *name, const QRect &geometry, const QString &text = QString())
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(geometry);
    if constexpr (std::is_base_of_v<QLabel, T> || std::is_base_of_v<QAbstractButton, T>)
        w->setText(text);
    if constexpr (std::is_base_of_v<QGroupBox, T>)
        w->setTitle(text);
    return w;
}

QComboBox *makeCombo(QWidget *parent, const char *name, const QRect &geometry, bool editable)
{
    auto *box = make<QComboBox>(parent, name, geometry);
    box->setEditable(editable);
    return box;
}

void finishForm(QWidget *form, const char *name, QSize size)
{
    // A name the form already has is kept; only an unnamed form gets the default.
    if (form->objectName().isEmpty())
        form->setObjectName(QLatin1String(name));
    // The constructors then call setFixedSize(size()), so this size becomes the window's fixed
    // size.
    form->resize(size);
    // This must come after every child exists and is named, because slots such as
    // on_findButton_clicked bind only to objects present at this point with the matching name.
    QMetaObject::connectSlotsByName(form);
}

} // namespace

// ---------------------------------------------------------------- contact/coil find

void Ui_QPointFind::setupUi(QWidget *form)
{
    label = make<QLabel>(form, "label", QRect(10, 12, 80, 20));
    // The type box is editable, so a type missing from the list can be typed; the name box below
    // is a plain pick list.
    nElementType = makeCombo(form, "nElementType", QRect(90, 11, 120, 22), true);
    label_2 = make<QLabel>(form, "label_2", QRect(10, 42, 80, 20));
    nElementName = makeCombo(form, "nElementName", QRect(90, 41, 120, 22), false);
    findButton = make<QPushButton>(form, "findButton", QRect(220, 10, 80, 24));
    cancel = make<QPushButton>(form, "cancel", QRect(220, 40, 80, 24));
    // Texts are set before the slots are bound, and retranslateUi is their only source, so a
    // language change can rewrite all of them.
    retranslateUi(form);
    finishForm(form, "QPointFind", QSize(312, 76));
}

void Ui_QPointFind::retranslateUi(QWidget *)
{
    label->setText(tr("元件类型:"));
    label_2->setText(tr("元件名称:"));
    findButton->setText(tr("查找"));
    cancel->setText(tr("关闭"));
}

QPointFind::QPointFind(QWidget *parent) : QWidget(parent), ui(new Ui_QPointFind)
{
    ui->setupUi(this);
    // The callback reruns retranslateUi on this window's Ui_ object whenever the language changes.
    onLanguageChange(this, [this] { ui->retranslateUi(this); });
    // Runs after setupUi, whose resize has already set the size to 312 by 76.
    setFixedSize(size());
}

QPointFind::~QPointFind()
{
    // Deletes only the holder of pointers; the child widgets belong to this window and are
    // destroyed with it.
    delete ui;
}

void QPointFind::on_findButton_clicked()
{
    // The values are stored in the fields before emitting, so a receiver may also read them back
    // from the window.
    elementType = ui->nElementType->currentText();
    elementName = ui->nElementName->currentText();
    emit pointFind(elementType, elementName);
}

void QPointFind::on_cancel_clicked()
{
    close();
}

// ---------------------------------------------------------------- instruction replace

void Ui_QOrderReplace::setupUi(QWidget *form)
{
    label = make<QLabel>(form, "label", QRect(10, 12, 104, 20));
    nOldOrderName = makeCombo(form, "nOldOrderName", QRect(114, 11, 126, 22), true);
    label_2 = make<QLabel>(form, "label_2", QRect(10, 42, 104, 20));
    sOldElementName = make<QLineEdit>(form, "sOldElementName", QRect(114, 41, 126, 22));
    label_3 = make<QLabel>(form, "label_3", QRect(10, 72, 104, 20));
    nNewOrderName = makeCombo(form, "nNewOrderName", QRect(114, 71, 126, 22), true);
    label_4 = make<QLabel>(form, "label_4", QRect(10, 102, 104, 20));
    sNewElementName = make<QLineEdit>(form, "sNewElementName", QRect(114, 101, 126, 22));
    groupBox = make<QGroupBox>(form, "groupBox", QRect(10, 130, 230, 110));
    // The three radio buttons share groupBox as their parent, so Qt's auto-exclusivity lets only
    // one of them be checked.
    beginButton = make<QRadioButton>(groupBox, "beginButton", QRect(10, 20, 200, 20));
    // Checked to match the initial direction of 0. The clicked slots run only on user clicks, so
    // the field and the check agree at start only through this default.
    beginButton->setChecked(true);
    downButton = make<QRadioButton>(groupBox, "downButton", QRect(10, 44, 200, 20));
    areaButton = make<QRadioButton>(groupBox, "areaButton", QRect(10, 68, 90, 20));
    area0 = makeCombo(groupBox, "area0", QRect(100, 68, 55, 22), true);
    // The dash label's pointer is not kept, and its text is fixed rather than translated.
    make<QLabel>(groupBox, "label_5", QRect(158, 70, 10, 20), QStringLiteral("-"));
    area1 = makeCombo(groupBox, "area1", QRect(170, 68, 55, 22), true);
    findButton = make<QPushButton>(form, "findButton", QRect(250, 10, 90, 24));
    replaceButton = make<QPushButton>(form, "replaceButton", QRect(250, 40, 90, 24));
    allButton = make<QPushButton>(form, "allButton", QRect(250, 70, 90, 24));
    cancel = make<QPushButton>(form, "cancel", QRect(250, 100, 90, 24));
    retranslateUi(form);
    finishForm(form, "QOrderReplace", QSize(350, 250));
}

void Ui_QOrderReplace::retranslateUi(QWidget *)
{
    label->setText(tr("旧指令名称:"));
    label_2->setText(tr("旧元件名称:"));
    label_3->setText(tr("新指令名称:"));
    label_4->setText(tr("新元件名称:"));
    groupBox->setTitle(tr("查找的方向"));
    beginButton->setText(tr("从起始位置开始查找"));
    downButton->setText(tr("从光标位置向下查找"));
    areaButton->setText(tr("范围指定"));
    findButton->setText(tr("查找下一个"));
    replaceButton->setText(tr("替换"));
    allButton->setText(tr("全部替换"));
    cancel->setText(tr("关闭"));
}

QOrderReplace::QOrderReplace(QWidget *parent) : QWidget(parent), ui(new Ui_QOrderReplace)
{
    ui->setupUi(this);
    onLanguageChange(this, [this] { ui->retranslateUi(this); });
    setFixedSize(size());
    setDialogBackground(this);
}

QOrderReplace::~QOrderReplace()
{
    delete ui;
}

void QOrderReplace::on_beginButton_clicked() { direction = 0; }
void QOrderReplace::on_downButton_clicked() { direction = 1; }
void QOrderReplace::on_areaButton_clicked() { direction = 2; }

void QOrderReplace::on_findButton_clicked()
{
    const QString order = ui->nOldOrderName->currentText();
    const QString element = ui->sOldElementName->text();
    // Only the range direction sends the two range texts, through findOrder1; directions 0 and 1
    // go through findOrder without them.
    if (direction == 2)
        emit findOrder1(2, order, element, ui->area0->currentText(), ui->area1->currentText());
    else
        emit findOrder(direction, order, element);
}

void QOrderReplace::on_replaceButton_clicked()
{
    // Sends the current direction code with both the old and the new texts; the range boxes are
    // not passed, even when direction is 2.
    emit replaceOrder(direction, ui->nOldOrderName->currentText(), ui->sOldElementName->text(),
                      ui->nNewOrderName->currentText(), ui->sNewElementName->text());
}

void QOrderReplace::on_allButton_clicked() {}

void QOrderReplace::on_cancel_clicked()
{
    close();
}

// ---------------------------------------------------------------- contact/coil use list

void Ui_QElementUseList::setupUi(QWidget *form)
{
    label = make<QLabel>(form, "label", QRect(10, 12, 80, 20));
    elementBox = makeCombo(form, "elementBox", QRect(90, 11, 120, 22), true);
    label_2 = make<QLabel>(form, "label_2", QRect(10, 42, 80, 20));
    findBox = makeCombo(form, "findBox", QRect(90, 41, 120, 22), true);
    label_3 = make<QLabel>(form, "label_3", QRect(10, 140, 80, 20));
    ElementUseList = make<QTableWidget>(form, "ElementUseList", QRect(10, 162, 560, 200));
    // Six columns, matching the six header labels that retranslateUi sets.
    ElementUseList->setColumnCount(6);
    // The two group boxes form two independent exclusive sets: the search option here and the
    // display object below.
    groupBox = make<QGroupBox>(form, "groupBox", QRect(230, 4, 160, 96));
    nothingButton = make<QRadioButton>(groupBox, "nothingButton", QRect(10, 20, 120, 20));
    // Matches the initial findOption of 3.
    nothingButton->setChecked(true);
    bitButton = make<QRadioButton>(groupBox, "bitButton", QRect(10, 44, 120, 20));
    byteButton = make<QRadioButton>(groupBox, "byteButton", QRect(10, 68, 120, 20));
    groupBox_2 = make<QGroupBox>(form, "groupBox_2", QRect(400, 4, 170, 96));
    noteButton = make<QRadioButton>(groupBox_2, "noteButton", QRect(10, 20, 140, 20));
    viewButton = make<QRadioButton>(groupBox_2, "viewButton", QRect(10, 44, 140, 20));
    // Matches the initial display of 1.
    viewButton->setChecked(true);
    // "FB" is fixed text that retranslateUi never touches.
    fbButton = make<QRadioButton>(groupBox_2, "fbButton", QRect(10, 68, 140, 20), QStringLiteral("FB"));
    runButton = make<QPushButton>(form, "runButton", QRect(300, 108, 80, 24));
    cancel = make<QPushButton>(form, "cancel", QRect(390, 108, 80, 24));
    pushButton_3 = make<QPushButton>(form, "pushButton_3", QRect(480, 108, 80, 24));
    label_4 = make<QLabel>(form, "label_4", QRect(10, 372, 76, 20));
    noteEdit = make<QLineEdit>(form, "noteEdit", QRect(86, 370, 484, 22));
    retranslateUi(form);
    finishForm(form, "QElementUseList", QSize(580, 400));
}

void Ui_QElementUseList::retranslateUi(QWidget *)
{
    label->setText(tr("查找软元件:"));
    label_2->setText(tr("查找范围:"));
    label_3->setText(tr("元件列表："));
    // The header labels are set here, so the column titles follow the language as well.
    ElementUseList->setHorizontalHeaderLabels({tr("块"), tr("步"),
                                               tr("顺控程序步"), tr("指令"),
                                               tr("位置"), tr("程序名")});
    groupBox->setTitle(tr("查找选项"));
    nothingButton->setText(tr("无"));
    bitButton->setText(tr("位"));
    byteButton->setText(tr("多个字"));
    groupBox_2->setTitle(tr("对象"));
    noteButton->setText(tr("标签显示"));
    viewButton->setText(tr("软元件显示"));
    runButton->setText(tr("执行"));
    cancel->setText(tr("关闭"));
    pushButton_3->setText(tr("退出"));
    label_4->setText(tr("注释："));
}

QElementUseList::QElementUseList(QWidget *parent) : QWidget(parent), ui(new Ui_QElementUseList)
{
    ui->setupUi(this);
    onLanguageChange(this, [this] { ui->retranslateUi(this); });
    setFixedSize(size());
}

QElementUseList::~QElementUseList()
{
    delete ui;
}

// Display codes are 0 to 2 and search-option codes are 3 to 5, so the two kinds of code never
// share a value.
void QElementUseList::on_noteButton_clicked() { display = 0; }
void QElementUseList::on_viewButton_clicked() { display = 1; }
void QElementUseList::on_fbButton_clicked() { display = 2; }
void QElementUseList::on_nothingButton_clicked() { findOption = 3; }
void QElementUseList::on_bitButton_clicked() { findOption = 4; }
void QElementUseList::on_byteButton_clicked() { findOption = 5; }

void QElementUseList::on_runButton_clicked()
{
    elementText = ui->elementBox->currentText();
    rangeText = ui->findBox->currentText();
    // Emits the two codes with the element and range texts; the table and the note edit are not
    // read here.
    emit useList(display, findOption, elementText, rangeText);
}

void QElementUseList::on_cancel_clicked()
{
    close();
}

// ---------------------------------------------------------------- comment find

void Ui_QnoteFind::setupUi(QWidget *form)
{
    label = make<QLabel>(form, "label", QRect(10, 12, 80, 20));
    noteBox = makeCombo(form, "noteBox", QRect(90, 11, 200, 22), true);
    groupBox = make<QGroupBox>(form, "groupBox", QRect(10, 42, 280, 96));
    beginButton = make<QRadioButton>(groupBox, "beginButton", QRect(10, 20, 250, 20));
    beginButton->setChecked(true);
    downButton = make<QRadioButton>(groupBox, "downButton", QRect(10, 44, 250, 20));
    upButton = make<QRadioButton>(groupBox, "upButton", QRect(10, 68, 250, 20));
    groupBox_2 = make<QGroupBox>(form, "groupBox_2", QRect(10, 144, 280, 76));
    label_2 = make<QLabel>(groupBox_2, "label_2", QRect(10, 20, 60, 20));
    // "MAIN" is fixed text that retranslateUi leaves alone.
    label_3 = make<QLabel>(groupBox_2, "label_3", QRect(70, 20, 100, 20), QStringLiteral("MAIN"));
    label_4 = make<QLabel>(groupBox_2, "label_4", QRect(10, 46, 60, 20));
    stepEdit = make<QLineEdit>(groupBox_2, "stepEdit", QRect(70, 44, 100, 22));
    findButton = make<QPushButton>(form, "findButton", QRect(300, 10, 90, 24));
    cancel = make<QPushButton>(form, "cancel", QRect(300, 40, 90, 24));
    pushButton_3 = make<QPushButton>(form, "pushButton_3", QRect(300, 70, 90, 24));
    retranslateUi(form);
    finishForm(form, "QnoteFind", QSize(400, 230));
}

void Ui_QnoteFind::retranslateUi(QWidget *)
{
    label->setText(tr("查找注释："));
    groupBox->setTitle(tr("查找方向"));
    beginButton->setText(tr("从起始位置开始查找"));
    downButton->setText(tr("从光标位置向下查找"));
    upButton->setText(tr("从光标位置向上查找"));
    groupBox_2->setTitle(tr("查找状态"));
    label_2->setText(tr("程序名："));
    label_4->setText(tr("对象步"));
    findButton->setText(tr("查找下一个"));
    cancel->setText(tr("关闭"));
    pushButton_3->setText(tr("取消"));
}

QnoteFind::QnoteFind(QWidget *parent) : QWidget(parent), ui(new Ui_QnoteFind)
{
    ui->setupUi(this);
    onLanguageChange(this, [this] { ui->retranslateUi(this); });
    setFixedSize(size());
}

QnoteFind::~QnoteFind()
{
    delete ui;
}

void QnoteFind::on_beginButton_clicked() { direction = 0; }
void QnoteFind::on_downButton_clicked() { direction = 1; }
void QnoteFind::on_upButton_clicked() { direction = 2; }

void QnoteFind::on_findButton_clicked()
{
    // The step text goes out as typed, with no check that it is a number.
    emit noteFind(direction, ui->noteBox->currentText(), ui->stepEdit->text());
}

void QnoteFind::on_cancel_clicked()
{
    // Hides the window instead of closing it; the entered note and step stay in place for the next
    // show.
    hide();
}

// ---------------------------------------------------------------- element find

void Ui_QElementFind::setupUi(QWidget *form)
{
    nFindOption = make<QGroupBox>(form, "nFindOption", QRect(10, 44, 120, 96));
    nothingButton = make<QRadioButton>(nFindOption, "nothingButton", QRect(10, 20, 100, 20));
    nothingButton->setChecked(true);
    bitButton = make<QRadioButton>(nFindOption, "bitButton", QRect(10, 44, 100, 20));
    byteButton = make<QRadioButton>(nFindOption, "byteButton", QRect(10, 68, 100, 20));
    nDirection = make<QGroupBox>(form, "nDirection", QRect(140, 44, 200, 96));
    beginButton = make<QRadioButton>(nDirection, "beginButton", QRect(10, 20, 180, 20));
    beginButton->setChecked(true);
    downButton = make<QRadioButton>(nDirection, "downButton", QRect(10, 44, 180, 20));
    upButton = make<QRadioButton>(nDirection, "upButton", QRect(10, 68, 180, 20));
    label = make<QLabel>(form, "label", QRect(10, 12, 70, 20));
    sElementName = makeCombo(form, "sElementName", QRect(80, 11, 160, 22), true);
    findButton = make<QPushButton>(form, "findButton", QRect(350, 10, 90, 24));
    cancel = make<QPushButton>(form, "cancel", QRect(350, 40, 90, 24));
    retranslateUi(form);
    finishForm(form, "QElementFind", QSize(450, 150));
}

void Ui_QElementFind::retranslateUi(QWidget *)
{
    nFindOption->setTitle(tr("查找的选项"));
    nothingButton->setText(tr("无"));
    bitButton->setText(tr("位"));
    byteButton->setText(tr("多字"));
    nDirection->setTitle(tr("查找的方向"));
    beginButton->setText(tr("从起始位置开始查找"));
    downButton->setText(tr("从光标位置向下查找"));
    upButton->setText(tr("从光标位置向上查找"));
    label->setText(tr("元件名称:"));
    findButton->setText(tr("查找下一个"));
    cancel->setText(tr("关闭"));
}

QElementFind::QElementFind(QWidget *parent) : QWidget(parent), ui(new Ui_QElementFind)
{
    ui->setupUi(this);
    onLanguageChange(this, [this] { ui->retranslateUi(this); });
    setFixedSize(size());
    setDialogBackground(this);
    // Focus goes to the element box, so typing can start at once.
    ui->sElementName->setFocus();
    // Qt's default-button behaviour works only inside a QDialog; because this is a plain QWidget,
    // keyPressEvent below supplies the Enter handling.
    ui->findButton->setDefault(true);
}

QElementFind::~QElementFind()
{
    delete ui;
}

bool QElementFind::isElementText(const QString &text)
{
    // An empty text fails here, before at(0) is read.
    if (text.isEmpty())
        return false;
    if (text.contains(QLatin1Char(' ')))
        return true;
    const QChar first = text.at(0);
    // Only a lower-case a to z may open a name: "x12" passes, while "X12" and "12" fail.
    if (first < QLatin1Char('a') || first > QLatin1Char('z'))
        return false;
    // Every following character must be a digit. A lone letter such as "x" passes, because the
    // loop does not run.
    for (int i = 1; i < text.size(); ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Uses the same option codes 3 to 5 as QElementUseList and the same direction codes 0 to 2 as
// QnoteFind.
void QElementFind::on_nothingButton_clicked() { findOption = 3; }
void QElementFind::on_bitButton_clicked() { findOption = 4; }
void QElementFind::on_byteButton_clicked() { findOption = 5; }
void QElementFind::on_beginButton_clicked() { direction = 0; }
void QElementFind::on_downButton_clicked() { direction = 1; }
void QElementFind::on_upButton_clicked() { direction = 2; }

void QElementFind::on_findButton_clicked()
{
    elementText = ui->sElementName->currentText();
    // A rejected text stops here with a warning and nothing is emitted, although elementText
    // already holds it.
    if (!isElementText(elementText)) {
        showMessage(this, QMessageBox::Warning, tr("警告"), tr("软元件设置不正确"));
        return;
    }
    emit findNext(direction, findOption, elementText);
}

void QElementFind::on_cancel_clicked()
{
    close();
}

void QElementFind::keyPressEvent(QKeyEvent *event)
{
    // Return and the keypad Enter both run the same check and emission as the find button; other
    // keys go to QWidget's own handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        on_findButton_clicked();
    else
        QWidget::keyPressEvent(event);
}
