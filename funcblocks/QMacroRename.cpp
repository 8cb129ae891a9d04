/*
 * A rename dialog for a function block. The name field is preset to the current project-tree
 * item's text. OK finds the block by the item's position k among the macro root's children. It
 * refuses an empty name, a library block or a name another block already has. It then rewrites the
 * source with renameMacroSource and updates the editor, the record, macroItems, the tree item, the
 * tab text and the CALLM references. The block record, macroItems, macroEditors and the tabs must
 * all share the index k.
 */
#include "funcblocks/QMacroRename.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTreeWidget>

#include "app/MainWindow.h"
#include "common/PromptService.h"
#include "funcblocks/CodeEditor.h"
#include "funcblocks/MacroHeaderRule.h"
#include "funcblocks/ProjectFunctionBlocks.h"

void Ui_QMacroRename::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("QMacroRename"));
    dialog->resize(418, 34);
    label = new QLabel(QMacroRename::tr("函数名称："), dialog);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(10, 8, 121, 20);
    lineEdit = new QLineEdit(dialog);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setGeometry(140, 7, 113, 20);
    pushButton = new QPushButton(QMacroRename::tr("确定"), dialog);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setGeometry(260, 5, 71, 23);
    pushButton_2 = new QPushButton(QMacroRename::tr("取消"), dialog);
    pushButton_2->setObjectName(QStringLiteral("pushButton_2"));
    pushButton_2->setGeometry(340, 5, 71, 23);
    dialog->setWindowTitle(QMacroRename::tr("函数名称修改"));
}

QMacroRename::QMacroRename(QWidget *parent) : QDialog(parent), ui(new Ui_QMacroRename)
{
    ui->setupUi(this);
    QMetaObject::connectSlotsByName(this);
    setFixedSize(size());
    QPalette palette = this->palette();
    palette.setColor(QPalette::All, QPalette::Window, QColor(224, 237, 254));
    setPalette(palette);
    setAutoFillBackground(true);
    // The same character rule as the CALLM fields: letters, digits, '-', '.' and ':'.
    ui->lineEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[A-Za-z0-9-.:]+$")), this));
    MainWindow *main = g_mainWindow;
    if (main && main->projectTree && main->projectTree->currentItem())
        ui->lineEdit->setText(main->projectTree->currentItem()->text(0));
}

QMacroRename::~QMacroRename()
{
    delete ui;
}

QLineEdit *QMacroRename::nameEdit() const
{
    return ui->lineEdit;
}

void QMacroRename::on_pushButton_clicked()
{
    const QString newName = ui->lineEdit->text();
    // An empty name is refused with a warning; other refusals below return silently.
    if (newName.isEmpty()) {
        showMessage(this, QMessageBox::Warning, tr("警告"), tr("函数名为空!"));
        return;
    }
    MainWindow *main = g_mainWindow;
    QTreeWidgetItem *item = main && main->projectTree ? main->projectTree->currentItem() : nullptr;
    if (!item || !main->macroRootItem)
        return;
    const QString oldName = item->text(0);
    // k is -1 when the current item is not a direct child of the macro root; the range check below
    // then stops.
    const int k = main->macroRootItem->indexOfChild(item);
    for (const FunctionBlockRecord &block : std::as_const(g_functionBlocks)) {
        // Library blocks cannot be renamed; they are matched by the old name.
        if (block.isLibrary == 1 && block.name == oldName)
            return;
    }
    if (!main->macroTab)
        return;
    // k must be a valid index into the records, macroItems and macroEditors alike.
    if (k < 0 || k >= g_functionBlocks.size() || k >= main->macroItems.size()
        || k >= main->macroEditors.size())
        return;
    // The block itself is skipped, so keeping the old name passes this check.
    for (int i = 0; i < g_functionBlocks.size(); ++i) {
        if (i != k && g_functionBlocks.at(i).name == newName) {
            showMessage(this, QMessageBox::Warning, tr("警告"), tr("函数重名!"));
            return;
        }
    }
    // The editor is cleared and refilled with the rewritten source, and the record gets the same
    // text.
    const QString source = renameMacroSource(g_functionBlocks.at(k).source, oldName, newName);
    CodeEditor *editor = main->macroEditors.at(k);
    editor->clear();
    editor->setPlainText(source);
    g_functionBlocks[k].source = source;
    main->macroItems.at(k)->setText(0, newName);
    g_functionBlocks[k].name = newName;
    item->setText(0, newName);
    if (k < main->macroTab->count())
        main->macroTab->setTabText(k, newName);
    // CALLM references are updated from the old name to the new one.
    main->renumberCallmRefs(newName, oldName, 0);
    accept();
}

void QMacroRename::on_pushButton_2_clicked()
{
    reject();
}

namespace {

// "<return type> <newName>(<the rest of the line>)": indentation, the word before the name and
// everything after the first "(" stay.
QString renamedHeader(const QString &line, const QString &newName)
{
    // With "  int foo(int a)" and "bar": start 2, blank 5, open 9, type "  int", result "  int
    // bar(int a)". With "foo(x)" there is no blank, so the type is empty and the result is "
    // bar(x)".
    qsizetype start = 0;
    while (start < line.size() && line.at(start).isSpace())
        ++start;
    const qsizetype blank = line.indexOf(QLatin1Char(' '), start);
    const qsizetype open = line.indexOf(QLatin1Char('('));
    const QString type = blank < 0 || blank > open ? line.left(start) : line.left(blank);
    return type + QLatin1Char(' ') + newName + line.mid(open);
}

// The banner line " FunctionName:<name> " of a block made by "添加函数功能块".
bool isNameBanner(const QString &line)
{
    // True when the text before the first colon, trimmed, is "FunctionName", e.g. "
    // FunctionName:foo ".
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    return colon >= 0 && QStringView(line).left(colon).trimmed() == QLatin1String("FunctionName");
}

} // namespace

QString renameMacroSource(const QString &source, const QString &oldName, const QString &newName)
{
    QString out;
    // Every piece gets a '\n' appended, so "a\nb" comes back as "a\nb\n".
    const QStringList lines = source.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // A header line gets its new name. A banner line holding the old name after its first
        // character keeps what precedes its first colon, and the rest becomes the new name: "
        // FunctionName:foo " becomes " FunctionName:bar". Every other line stays as it is.
        if (MacroHeaderRule::isHeaderLine(line))
            out += renamedHeader(line, newName);
        else if (!oldName.isEmpty() && line.indexOf(oldName, 1) >= 1 && isNameBanner(line))
            out += line.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':') + newName;
        else
            out += line;
        out += QLatin1Char('\n');
    }
    return out;
}
