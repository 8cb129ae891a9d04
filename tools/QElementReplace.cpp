/*
 * Builds the find and replace form by hand, keeps the search options in public fields, and
 * forwards find, replace and replace-all to the current program's canvas. Any change to what or
 * where to search (old text, direction, program, network range, check boxes) calls restart, so the
 * canvas's next search begins anew. With the program box checked, a protected program window is
 * refused with a warning; any other is shown before the work. Return and Enter act as find, while
 * Escape and the close button only hide the widget, so prepare can refill it before the next
 * showing.
 */
#include "tools/QElementReplace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "app/DialogLook.h"
#include "app/LanguageFollower.h"
#include "app/MainWindow.h"
#include "common/PromptService.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/OperandText.h"
#include "tools/FindWalk.h"

using namespace findwalk;

void Ui_QElementReplace::setupUi(QWidget *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("QElementReplace"));
    form->setWindowModality(Qt::WindowModal);
    form->resize(444, 298);
    // make names a widget and sets its geometry, then returns the same pointer with its own type,
    // so the assignments need no cast.
    const auto make = [form](auto *w, const char *name, QRect geometry) {
        w->setObjectName(QLatin1String(name));
        w->setGeometry(geometry);
        return w;
    };
    sOldElementName = make(new QLineEdit(form), "sOldElementName", QRect(110, 14, 191, 22));
    sNewElementName = make(new QLineEdit(form), "sNewElementName", QRect(110, 46, 191, 22));
    nDirection = make(new QGroupBox(form), "nDirection", QRect(12, 110, 289, 100));
    beginButton = make(new QRadioButton(nDirection), "beginButton", QRect(16, 22, 260, 20));
    upButton = make(new QRadioButton(nDirection), "upButton", QRect(16, 46, 260, 20));
    downButton_2 = make(new QRadioButton(nDirection), "downButton_2", QRect(16, 70, 260, 20));
    // Downward search is checked to match the direction 2 that the constructor sets.
    downButton_2->setChecked(true);
    label = make(new QLabel(form), "label", QRect(14, 16, 94, 20));
    lable1 = make(new QLabel(form), "lable1", QRect(14, 48, 94, 20));
    findButton = make(new QPushButton(form), "findButton", QRect(322, 12, 108, 28));
    findButton->setCursor(Qt::ArrowCursor);
    replaceButton = make(new QPushButton(form), "replaceButton", QRect(322, 48, 108, 28));
    allReplaceButton = make(new QPushButton(form), "allReplaceButton", QRect(322, 84, 108, 28));
    cancel = make(new QPushButton(form), "cancel", QRect(322, 120, 108, 28));
    pointBox = make(new QSpinBox(form), "pointBox", QRect(110, 78, 71, 22));
    pointBox->setRange(1, 9999);
    pointBox->setValue(1);
    label_3 = make(new QLabel(form), "label_3", QRect(14, 80, 94, 20));
    checkBox = make(new QCheckBox(form), "checkBox", QRect(14, 222, 150, 20));
    comboBox = make(new QComboBox(form), "comboBox", QRect(14, 250, 150, 24));
    comboBox->setEnabled(false);
    checkBox_2 = make(new QCheckBox(form), "checkBox_2", QRect(190, 222, 160, 20));
    comboBox_2 = make(new QComboBox(form), "comboBox_2", QRect(190, 250, 70, 24));
    comboBox_3 = make(new QComboBox(form), "comboBox_3", QRect(284, 250, 70, 24));
    label_2 = make(new QLabel(form), "label_2", QRect(266, 252, 14, 20));
    checkout = make(new QCheckBox(form), "checkout", QRect(192, 80, 110, 20));
    retranslateUi(form);
    // Connection by name needs the object names set above. Each on_<name>_<signal> slot of
    // QElementReplace is wired here.
    QMetaObject::connectSlotsByName(form);
}

void Ui_QElementReplace::retranslateUi(QWidget *form)
{
    form->setWindowTitle(QElementReplace::tr("软元件替换"));
    nDirection->setTitle(QElementReplace::tr("查找的方向"));
    beginButton->setText(QElementReplace::tr("从起始位置开始查找"));
    upButton->setText(QElementReplace::tr("从光标位置开始向上"));
    downButton_2->setText(QElementReplace::tr("从光标位置开始向下"));
    label->setText(QElementReplace::tr("旧元件名称:"));
    lable1->setText(QElementReplace::tr("新元件名称:"));
    findButton->setText(QElementReplace::tr("查找下一个"));
    replaceButton->setText(QElementReplace::tr("替换"));
    allReplaceButton->setText(QElementReplace::tr("全部替换"));
    cancel->setText(QElementReplace::tr("关闭"));
    label_3->setText(QElementReplace::tr("替换点数："));
    checkBox->setText(QElementReplace::tr("指定程序对象"));
    checkBox_2->setText(QElementReplace::tr("网络范围指定"));
    // The separator between the two network lists is not translated.
    label_2->setText(QStringLiteral("~"));
    checkout->setText(QElementReplace::tr("查找/替换输出"));
}

QElementReplace::QElementReplace(QWidget *parent) : QWidget(parent), ui(new Ui_QElementReplace)
{
    ui->setupUi(this);
    setWindowModality(Qt::NonModal);
    setFixedSize(size());
    setWindowTitle(tr("软元件查找/替换"));
    // The flags give a dialog-style window whose frame has only a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setDialogBackground(this);
    onLanguageChange(this, [this] {
        ui->retranslateUi(this);
        // The title is set after retranslateUi because retranslateUi writes the shorter title
        // "软元件替换".
        setWindowTitle(tr("软元件查找/替换"));
    });
    direction = 2;
    outputsOnly = false;
    ui->findButton->setAutoDefault(true);
    prepare();
    // The network range controls start disabled, and on_checkBox_clicked enables them.
    ui->comboBox_2->setEnabled(false);
    ui->comboBox_3->setEnabled(false);
    ui->checkBox_2->setEnabled(false);
}

QElementReplace::~QElementReplace()
{
    delete ui;
}

void QElementReplace::restart()
{
    if (QPaintrArea *canvas = currentCanvas())
        canvas->resetSearchStart();
}

void QElementReplace::fillNetworkLists(int count)
{
    // The blockers stop the clearing and refilling from emitting index and text changes.
    const QSignalBlocker b2(ui->comboBox_2);
    const QSignalBlocker b3(ui->comboBox_3);
    ui->comboBox_2->clear();
    ui->comboBox_3->clear();
    // Network i is listed as its number, so count 3 gives "0", "1" and "2" in both lists.
    for (int i = 0; i < count; ++i) {
        ui->comboBox_2->addItem(QString::number(i));
        ui->comboBox_3->addItem(QString::number(i));
    }
}

void QElementReplace::prepare()
{
    QPaintrArea *canvas = currentCanvas();
    if (!canvas)
        return;
    restart();
    if (const GraphIOElemBase *cell = canvas->currentElement()) {
        // The first operand that is not a K or H constant decides. An empty text leaves the field
        // as it was, and the loop ends there either way.
        for (const stGraphIOElemVar &op : cell->elemVars) {
            if (op.eRegType == REG_K || op.eRegType == REG_H)
                continue;
            const QString text = operandText(op);
            if (!text.isEmpty())
                ui->sOldElementName->setText(text);
            break;
        }
    }
    // Refilling emits currentTextChanged, and on_comboBox_currentTextChanged acts on it only while
    // checkBox is checked.
    ui->comboBox->clear();
    for (const QLadderMain *w : std::as_const(g_mainWindow->programWindows))
        ui->comboBox->addItem(w->caption());
    fillNetworkLists(networkCount(g_mainWindow->currentProgram));
    programOnly = ui->checkBox->isChecked();
    useNetworkRange = ui->checkBox_2->isChecked();
    // The stored network range goes back to 0..0 until checkRange reads the lists.
    firstNetwork = lastNetwork = 0;
    ui->sOldElementName->setFocus();
    ui->sOldElementName->selectAll();
}

void QElementReplace::warnProtected()
{
    showMessage(this, QMessageBox::Warning, PromptService::productTitle(),
                tr("该程序有密码保护，请先到程序属性页面解锁之后再操作！"));
}

void QElementReplace::on_beginButton_clicked()
{
    direction = 0;
    restart();
}

void QElementReplace::on_upButton_clicked()
{
    direction = 1;
    restart();
}

void QElementReplace::on_downButton_2_clicked()
{
    direction = 2;
    restart();
}

void QElementReplace::on_checkBox_clicked(bool on)
{
    ui->comboBox->setEnabled(on);
    ui->checkBox_2->setEnabled(on);
    programOnly = on;
    // The network lists are usable only when both the program box and the range box are checked.
    const bool lists = on && ui->checkBox_2->isChecked();
    ui->comboBox_2->setEnabled(lists);
    ui->comboBox_3->setEnabled(lists);
    restart();
}

void QElementReplace::on_checkBox_2_clicked(bool on)
{
    useNetworkRange = on;
    ui->comboBox_2->setEnabled(on);
    ui->comboBox_3->setEnabled(on);
    restart();
}

void QElementReplace::on_checkout_clicked(bool on)
{
    outputsOnly = on;
}

void QElementReplace::on_comboBox_currentTextChanged(const QString &caption)
{
    if (!ui->checkBox->isChecked())
        return;
    // A protected program is hidden with a warning and the search start is left alone; an unknown
    // caption only restarts.
    if (QLadderMain *window = windowOfCaption(caption)) {
        if (isProtected(window)) {
            window->hide();
            warnProtected();
            return;
        }
        showWindow(window);
        window->canvas()->update();
        fillNetworkLists(networkCount(window));
    }
    restart();
}

bool QElementReplace::checkRange(bool restartOnChange)
{
    // Without both the program box and the range box, there is no range to check.
    if (!(programOnly && useNetworkRange))
        return true;
    const int first = ui->comboBox_2->currentText().toInt();
    const int last = ui->comboBox_3->currentText().toInt();
    // Find and replace restart when the range differs from the last check, while replace-all
    // passes false.
    if (restartOnChange && (first != firstNetwork || last != lastNetwork))
        restart();
    // The range is stored even when it is invalid. First 5 and last 3 give a warning now, and if
    // left unchanged they do not restart on the next check.
    firstNetwork = first;
    lastNetwork = last;
    if (lastNetwork < firstNetwork) {
        showMessage(this, QMessageBox::Warning, tr("提示"), tr("指定网络错误"));
        return false;
    }
    return true;
}

void QElementReplace::on_findButton_clicked()
{
    ui->findButton->setDefault(true);
    ui->replaceButton->setDefault(false);
    // The old text is compared upper-cased, and a change restarts the search before oldText takes
    // the new value.
    const QString old = ui->sOldElementName->text().toUpper();
    if (old != oldText)
        restart();
    oldText = old;
    if (!checkRange(true))
        return;
    if (ui->checkBox->isChecked()) {
        if (QLadderMain *window = windowOfCaption(ui->comboBox->currentText())) {
            if (isProtected(window)) {
                window->hide();
                warnProtected();
                return;
            }
            showWindow(window);
            if (g_mainWindow->mdiArea && g_mainWindow->ladderSubWindow)
                g_mainWindow->mdiArea->setActiveSubWindow(g_mainWindow->ladderSubWindow);
            window->canvas()->update();
        }
    }
    // The points are passed as the spin box's text, a value from 1 to 9999.
    pointsText = ui->pointBox->text();
    if (QPaintrArea *canvas = currentCanvas())
        canvas->findElement(direction, oldText, pointsText);
}

bool QElementReplace::takeReplaceTexts()
{
    newText = ui->sNewElementName->text().toUpper();
    pointsText = ui->pointBox->text();
    stGraphIOElemVar scratch;
    // Both texts must parse as operands, and the parsed value in scratch is discarded.
    if (!parseOperand(newText, &scratch) || !parseOperand(oldText, &scratch)) {
        showMessage(this, QMessageBox::Warning, tr("提示"), tr("替换元件设置错误"));
        return false;
    }
    return true;
}

void QElementReplace::on_replaceButton_clicked()
{
    ui->replaceButton->setDefault(true);
    ui->findButton->setDefault(false);
    const QString old = ui->sOldElementName->text().toUpper();
    if (old != oldText) {
        restart();
        oldText = old;
    }
    // The range is checked before the texts, so a range error shows only its own warning.
    if (!checkRange(true) || !takeReplaceTexts())
        return;
    if (QPaintrArea *canvas = currentCanvas())
        canvas->replaceCurrent(direction, ui->checkBox->isChecked(), ui->checkBox_2->isChecked(),
                               oldText, newText, pointsText, extraText);
}

void QElementReplace::on_allReplaceButton_clicked()
{
    // Replace-all checks the range without restarting and takes the old text without comparing it,
    // so it never calls restart itself.
    if (!checkRange(false))
        return;
    oldText = ui->sOldElementName->text().toUpper();
    if (!takeReplaceTexts())
        return;
    if (QPaintrArea *canvas = currentCanvas())
        canvas->replaceAll(direction, ui->checkBox->isChecked(), ui->checkBox_2->isChecked(),
                           oldText, newText, pointsText, extraText);
}

void QElementReplace::on_cancel_clicked()
{
    // The widget is only hidden, so the instance and its fields remain for the next prepare.
    hide();
}

void QElementReplace::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        on_findButton_clicked();
        break;
    case Qt::Key_Escape:
        hide();
        break;
    // Other keys are dropped without reaching QWidget::keyPressEvent.
    default:
        break;
    }
}
