/*
 * A small find window for instruction names. Find, Return or Enter emits orderFind with the
 * direction, the name sent before and the current name, then keeps the current name as the
 * previous one. Escape and cancel close the window.
 */
#include "tools/QOrderFind.h"

#include <QComboBox>
#include <QKeyEvent>

#include "app/DialogLook.h"
#include "app/LanguageFollower.h"
#include "common/PromptService.h"
#include "tools/QOrderFindForm.h"

QOrderFind::QOrderFind(QWidget *parent) : QWidget(parent), ui(new Ui_QOrderFind)
{
    ui->setupUi(this);
    setFixedSize(442, 44);
    followLanguage(this, [this] {
        ui->retranslateUi(this);
        setWindowTitle(tr("指令查找"));
    });
    setCloseButtonOnly(this);
    setDialogBackground(this);
    ui->sElementName->setInsertPolicy(QComboBox::InsertAtTop);
    ui->sElementName->setFocus();
}

QOrderFind::~QOrderFind()
{
    delete ui;
}

void QOrderFind::on_findButton_clicked()
{
    currentName = ui->sElementName->currentText();
    // An empty name is refused only when no name was sent before. An empty name after a non-empty
    // one is still emitted, so the receiver sees the change.
    if (previousName.isEmpty() && currentName.isEmpty()) {
        showMessage(this, QMessageBox::Warning, tr("警告"), tr("指令名不能为空"));
        return;
    }
    emit orderFind(direction, previousName, currentName);
    previousName = currentName;
}

void QOrderFind::on_cancel_clicked()
{
    close();
}

void QOrderFind::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        on_findButton_clicked();
        break;
    case Qt::Key_Escape:
        close();
        break;
    default:
        QWidget::keyPressEvent(event);
        break;
    }
}
