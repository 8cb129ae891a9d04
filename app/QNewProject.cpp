#include "app/QNewProject.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/PromptService.h"

QNewProject::QNewProject(QWidget *parent) : QDialog(parent)
{
    sPLCModelIndex = new QComboBox(this);
    sProjectName = new QLineEdit(this);
    sProjectPath = new QLineEdit(QStringLiteral("C:\\"), this);
    okButton = new QPushButton(tr("确定"), this);
    auto *form = new QFormLayout(this);
    form->addRow(tr("PLC型号"), sPLCModelIndex);
    form->addRow(tr("工程名称"), sProjectName);
    form->addRow(tr("存储路径"), sProjectPath);
    form->addRow(okButton);
    connect(okButton, &QPushButton::clicked, this, &QNewProject::onOk);
}

void QNewProject::onOk()
{
    const QString name = sProjectName->text();
    static const QString forbidden = QStringLiteral("*?:<>\"|\\/");
    for (const QChar c : name) {
        if (forbidden.contains(c)) {
            showMessage(this, QMessageBox::Warning, tr("警告"),
                        tr("文件名不能包含下列任意字符：*?:<>") + QStringLiteral("\"|\\/"));
            return;
        }
    }
    if (name.isEmpty() || sProjectPath->text().isEmpty()) {
        showMessage(this, QMessageBox::Warning, tr("警告"), tr("文件名称和存储路径不能为空"));
        return;
    }
    emit okBtnClicked(name, sProjectPath->text());
}
