/*
 * Builds the comment entry dialog in code: a text edit plus OK and Cancel buttons at fixed
 * positions. The buttons are named ptn_ok and ptn_cancel so that connectSlotsByName wires them to
 * the on_..._clicked slots. OK emits enterComment with the plain text and then accepts the dialog;
 * Cancel only rejects it.
 */
#include "editor/QNoteIntputDlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>

#include "app/DialogLook.h"
#include "app/MainWindow.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"

QNoteIntputDlg::QNoteIntputDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("QNoteIntputDlg"));
    resize(305, 213);
    setWindowTitle(tr("注释输入"));
    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("textEdit_2"));
    m_text->setGeometry(5, 6, 291, 161);
    auto *buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("horizontalLayoutWidget"));
    buttons->setGeometry(141, 169, 158, 41);
    auto *layout = new QHBoxLayout(buttons);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_ok = new QPushButton(tr("确定"), buttons);
    m_ok->setObjectName(QStringLiteral("ptn_ok"));
    m_cancel = new QPushButton(tr("取消"), buttons);
    m_cancel->setObjectName(QStringLiteral("ptn_cancel"));
    layout->addWidget(m_ok);
    layout->addWidget(m_cancel);
    // This must run after the buttons have their object names; run earlier, no slot would be
    // connected.
    QMetaObject::connectSlotsByName(this);

    setFixedSize(size());
    setDialogBackground(this);
    // The text goes to the canvas being edited, which is the current program's.
    if (g_mainWindow && g_mainWindow->currentProgram && g_mainWindow->currentProgram->canvas())
        connect(this, &QNoteIntputDlg::enterComment, g_mainWindow->currentProgram->canvas(),
                &QPaintrArea::commentsInput);
    m_text->setFocus();
}

QNoteIntputDlg::~QNoteIntputDlg() = default;

void QNoteIntputDlg::on_ptn_cancel_clicked()
{
    reject();
}

void QNoteIntputDlg::on_ptn_ok_clicked()
{
    // Same-thread connections deliver the signal immediately, so commentsInput has finished before
    // accept closes the dialog.
    emit enterComment(m_text->document()->toPlainText());
    accept();
}
