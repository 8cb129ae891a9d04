#include "funcblocks/QMacroRename.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "app/PromptService.h"
#include "funcblocks/CodeEditor.h"
#include "funcblocks/MacroHeaderRule.h"
#include "funcblocks/ProjectFunctionBlocks.h"

QMacroRename::QMacroRename(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("QMacroRename"));
    setWindowTitle(tr("修改函数名称"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("lineEdit"));
    m_name->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[A-Za-z0-9-.:]+$")), m_name));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QMacroRename::onOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("函数名称："), this));
    layout->addWidget(m_name);
    layout->addWidget(buttons);
}

void QMacroRename::onOk()
{
    MainWindow *main = g_mainWindow;
    const QString name = m_name->text();
    if (name.isEmpty()) {
        showMessage(this, QMessageBox::Warning, tr("警告"), tr("函数名为空!"));
        return;
    }
    QTreeWidgetItem *item = main && main->projectTree ? main->projectTree->currentItem() : nullptr;
    const int position = item && main->macroRootItem ? main->macroRootItem->indexOfChild(item) : -1;
    if (position < 0 || position >= g_functionBlocks.size() || position >= main->macroItems.size()
        || g_functionBlocks.at(position).isLibrary == 1 || !main->macroTab
        || position >= main->macroEditors.size())
        return;
    for (const FunctionBlockRecord &block : std::as_const(g_functionBlocks)) {
        if (block.name == name) {
            showMessage(this, QMessageBox::Warning, tr("警告"), tr("函数重名!"));
            return;
        }
    }
    const QString oldName = main->macroItems.at(position)->text(0);
    CodeEditor *editor = main->macroEditors.at(position);
    const QString source = renameMacroSource(editor->toPlainText(), oldName, name);
    FunctionBlockRecord &record = g_functionBlocks[position];
    record.name = name;
    record.source = source;
    editor->setPlainText(source);
    main->macroItems.at(position)->setText(0, name);
    const int tab = main->macroTab->indexOf(editor);
    if (tab >= 0)
        main->macroTab->setTabText(tab, name);
    main->renumberCallmRefs(name, oldName, 0);
    accept();
}

QString renameMacroSource(const QString &source, const QString &oldName, const QString &newName)
{
    QString out;
    const QStringList lines = source.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (MacroHeaderRule::isHeaderLine(line)) {
            const QString firstWord = line.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
            const QString params = line.mid(line.indexOf(QLatin1Char('(')) + 1);
            out += firstWord + QLatin1Char(' ') + newName + QLatin1Char('(') + params;
        } else if (!oldName.isEmpty() && line.indexOf(oldName, 1) >= 1) {
            out += line.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':') + newName;
        } else {
            out += line;
        }
        out += QLatin1Char('\n');
    }
    return out;
}
