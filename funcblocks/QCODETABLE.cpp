/*
 * Shows and edits the project's variable table in a QStandardItemModel grid placed over the form's
 * text edit. The dialog loads g_varTable and the element comments when it is made, and guesses a
 * data type whenever an address cell changes. It keeps rowCount in step with the rows added,
 * inserted or deleted, since OK reads only that many rows. OK validates row by row and replaces
 * g_varTable. It then walks every program's cells, re-points operands named after variables, and
 * reports each one the instruction no longer accepts.
 */
#include "funcblocks/QCODETABLE.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QHash>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>

#include "app/MainWindow.h"
#include "common/AddrCheckBinder.h"
#include "common/PromptService.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/ZelPLCLadder.h"
#include "tools/ElemCommentTable.h"

namespace {

// Column order of the model; the header labels and widths in initGrid follow it.
constexpr int kNameColumn = 0;
constexpr int kAddressColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kCommentColumn = 3;

// Without a parser every text counts as no address, so guessType keeps the current type and OK
// refuses every non-empty address.
bool parseAddress(const QString &text, stGraphIOElemVar *operand)
{
    QString copy = text; // the parser upper-cases its own copy
    return g_pStrToAddr && g_pStrToAddr(operand, &copy, false);
}

// T and C operands count as bits here, so their addresses are guessed as bool.
bool isBitOperandKind(qint32 kind)
{
    return kind == REG_X || kind == REG_Y || kind == REG_M || kind == REG_S || kind == REG_C
        || kind == REG_T;
}

} // namespace

void Ui_QCODETABLE::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("QCODETABLE"));
    dialog->resize(549, 302);
    textEdit = new QTextEdit(dialog);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setGeometry(10, 10, 531, 251);
    qcodetable_OK = new QPushButton(QCODETABLE::tr("确定"), dialog);
    qcodetable_OK->setObjectName(QStringLiteral("qcodetable_OK"));
    qcodetable_OK->setGeometry(380, 270, 75, 23);
    qcodetable_cancel = new QPushButton(QCODETABLE::tr("取消"), dialog);
    qcodetable_cancel->setObjectName(QStringLiteral("qcodetable_cancel"));
    qcodetable_cancel->setGeometry(460, 270, 75, 23);
    ADDButton = new QPushButton(QCODETABLE::tr("添加变量"), dialog);
    ADDButton->setObjectName(QStringLiteral("ADDButton"));
    ADDButton->setGeometry(196, 270, 100, 23);
    Addnumber = new QLineEdit(QStringLiteral("1"), dialog);
    Addnumber->setObjectName(QStringLiteral("Addnumber"));
    Addnumber->setGeometry(130, 270, 61, 20);
    // With the validator added by the dialog, the text is an integer of at most four characters,
    // possibly negative.
    Addnumber->setMaxLength(4);
    label = new QLabel(QCODETABLE::tr("添加变量个数："), dialog);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(10, 270, 121, 20);
    dialog->setWindowTitle(QStringLiteral("Dialog"));
}

// "bool" stays untranslated because guessType and the combo box compare the type text against that
// literal.
QStringList COMBOBOXDELEGATE::typeTexts()
{
    return {QStringLiteral("bool"), QItemDelegate::tr("16位整数"), QItemDelegate::tr("16位正整数"),
            QItemDelegate::tr("32位整数"), QItemDelegate::tr("32位正整数")};
}

QWidget *COMBOBOXDELEGATE::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                        const QModelIndex &) const
{
    auto *combo = new QComboBox(parent);
    combo->addItems(typeTexts());
    return combo;
}

void COMBOBOXDELEGATE::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    // A cell text that is not among typeTexts gives index -1, so the combo box opens with nothing
    // selected.
    combo->setCurrentIndex(combo->findText(index.data().toString(),
                                           Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void COMBOBOXDELEGATE::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    model->setData(index, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole);
}

void COMBOBOXDELEGATE::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

QCODETABLE::QCODETABLE(QWidget *parent) : QDialog(parent), ui(new Ui_QCODETABLE)
{
    ui->setupUi(this);
    QMetaObject::connectSlotsByName(this);
    setWindowTitle(tr("变量表"));
    setFixedSize(size());
    tableView = new QTableView(this);
    tableView->setObjectName(QStringLiteral("tableView"));
    // Ten rows at first; initGrid cuts them to one, and the row count is set from the table right
    // after.
    model = new QStandardItemModel(10, 4, this);
    tableView->setModel(model);
    tableView->setGeometry(ui->textEdit->geometry());
    initGrid();
    // An empty table still gets one blank row to type into.
    rowCount = g_varTable.isEmpty() ? 1 : int(g_varTable.size());
    model->setRowCount(rowCount);
    fillGrid();
    ui->Addnumber->setValidator(new QIntValidator(ui->Addnumber));
    tableView->setContextMenuPolicy(Qt::CustomContextMenu);
    contextMenu = new QMenu(tableView);
    insertAction = contextMenu->addAction(tr("插入"));
    deleteAction = contextMenu->addAction(tr("删除"));
    deleteAllAction = contextMenu->addAction(tr("全部删除"));
    connect(tableView, &QWidget::customContextMenuRequested, this, &QCODETABLE::show_contextmenu);
    // Connected after fillGrid, so loading the saved addresses does not replace the saved types
    // with guesses.
    connect(model, &QAbstractItemModel::dataChanged, this, &QCODETABLE::on_changetype);
    connect(insertAction, &QAction::triggered, this, &QCODETABLE::on_insertrow);
    connect(deleteAction, &QAction::triggered, this, &QCODETABLE::on_deleterow);
    connect(deleteAllAction, &QAction::triggered, this, &QCODETABLE::on_clearallrow);
}

QCODETABLE::~QCODETABLE()
{
    // An open cell editor commits its text while the dialog goes: no guess runs then.
    disconnect(model, nullptr, this, nullptr);
    delete ui;
}

void QCODETABLE::initGrid()
{
    // Resets rowCount to match the single row, which on_clearallrow relies on after model->clear()
    // has dropped the rows, headers and columns.
    rowCount = 1;
    model->setHorizontalHeaderLabels({tr("变量名"), tr("地址"), tr("数据类型"), tr("注释")});
    model->setRowCount(1);
    model->setColumnCount(4);
    const int widths[] = {120, 80, 80, 200};
    for (int column = 0; column < 4; ++column)
        tableView->setColumnWidth(column, widths[column]);
    tableView->setItemDelegateForColumn(kTypeColumn, new COMBOBOXDELEGATE(this));
}

void QCODETABLE::fillGrid()
{
    for (int i = 0; i < g_varTable.size(); ++i) {
        VarTableEntry &entry = g_varTable[i];
        model->setData(model->index(i, kNameColumn), entry.name, Qt::EditRole);
        model->setData(model->index(i, kAddressColumn), entry.address.toUpper(), Qt::EditRole);
        model->setData(model->index(i, kTypeColumn), entry.dataType, Qt::EditRole);
        // The element comment of the address is the variable's comment.
        for (const ElemCommentGroup &group : std::as_const(g_elemCommentTable)) {
            if (group.kind != entry.operand.eRegType)
                continue;
            for (const ElemCommentEntry &row : group.rows) {
                if (row.address == quint16(entry.operand.nAddr))
                    entry.comment = row.comment;
            }
            break;
        }
        model->setData(model->index(i, kCommentColumn), entry.comment, Qt::EditRole);
    }
}

QString QCODETABLE::guessType(const QString &address, const QString &currentType)
{
    stGraphIOElemVar operand;
    if (!parseAddress(address, &operand))
        return currentType;
    if (isBitOperandKind(operand.eRegType))
        return QStringLiteral("bool");
    // For example a K or H value of 40000 lies outside -32768 to 32767 and becomes 32位整数; a
    // smaller one keeps the current type unless that is empty or bool.
    if ((operand.eRegType == REG_K || operand.eRegType == REG_H)
        && (operand.nAddr < -32768 || operand.nAddr > 32767))
        return tr("32位整数");
    if (currentType.isEmpty() || currentType == QLatin1String("bool"))
        return tr("16位整数");
    return currentType;
}

void QCODETABLE::on_changetype(const QModelIndex &topLeft)
{
    // Only the address column matters here; the type cell written below comes back to this check
    // and returns at once, so the signal does not loop.
    if (topLeft.column() != kAddressColumn)
        return;
    const QModelIndex type = model->index(topLeft.row(), kTypeColumn);
    const QString current = type.data().toString();
    const QString guessed = guessType(topLeft.data().toString(), current);
    // Writing only on a change avoids a further dataChanged round when the guess equals the
    // current text.
    if (guessed != current)
        model->setData(type, guessed, Qt::EditRole);
}

void QCODETABLE::warnRowLimit()
{
    showMessage(this, QMessageBox::Warning, tr("警告"), tr("超出最大可添加数(总数0-1000)"));
}

void QCODETABLE::on_ADDButton_clicked()
{
    // Addnumber may hold a negative count: with 5 rows and "-3" the grid shrinks to 2 rows. A
    // total below 0 changes nothing, and an empty text adds 0.
    const int total = rowCount + ui->Addnumber->text().toInt();
    if (total > VarTableEntry::kMaxRows) {
        warnRowLimit();
        return;
    }
    if (total >= 0)
        model->setRowCount(total);
    // Read back from the model so that rowCount equals the grid's row count after an add.
    rowCount = model->rowCount();
}

void QCODETABLE::on_insertrow()
{
    if (rowCount >= VarTableEntry::kMaxRows) {
        warnRowLimit();
        return;
    }
    const QModelIndex current = tableView->currentIndex();
    // A new row goes above the current cell; with no current cell nothing is inserted.
    if (current.isValid() && model->insertRow(current.row()))
        ++rowCount;
}

void QCODETABLE::on_deleterow()
{
    if (rowCount == 0)
        return;
    const QModelIndex current = tableView->currentIndex();
    // The row of the current cell is removed, and rowCount only follows when the model actually
    // removed it.
    if (current.isValid() && model->removeRow(current.row()))
        --rowCount;
}

void QCODETABLE::on_clearallrow()
{
    model->clear();
    initGrid();
}

void QCODETABLE::show_contextmenu()
{
    popupMenu(contextMenu, QCursor::pos());
}

void QCODETABLE::on_qcodetable_cancel_clicked()
{
    close();
}

void QCODETABLE::refuseRow(int row, const QString &text)
{
    tableView->selectRow(row);
    showMessage(this, QMessageBox::Warning, tr("警告"), text);
}

void QCODETABLE::on_qcodetable_OK_clicked()
{
    QVector<VarTableEntry> table;
    QSet<QString> names;
    // Rows past rowCount are never read. A row with neither name nor address is skipped, and one
    // with only an address is refused.
    for (int row = 0; row < rowCount; ++row) {
        const QStandardItem *addressItem = model->item(row, kAddressColumn);
        VarTableEntry entry;
        entry.name = model->index(row, kNameColumn).data().toString().trimmed();
        if (entry.name.isEmpty()) {
            if (addressItem && !addressItem->text().isEmpty()) {
                refuseRow(row, tr("变量名不能为空"));
                return;
            }
            continue;
        }
        stGraphIOElemVar probe;
        QString error;
        // The checks run in this order and stop at the first failure. entry.address is only set
        // once the address check is reached, and the parse fills entry.operand.
        if (entry.name.contains(QLatin1Char(' ')))
            error = tr("变量名中不能有空格");
        else if (parseAddress(entry.name, &probe))
            error = tr("变量名不可与PLC寄存器地址相同");
        else if (names.contains(entry.name))
            error = tr("存在重复变量名");
        else if (!addressItem)
            error = tr("地址不能为空");
        else if (entry.address = addressItem->text(); !parseAddress(entry.address, &entry.operand))
            error = tr("寄存器设置错误");
        if (!error.isEmpty()) {
            refuseRow(row, error);
            return;
        }
        // The operand carries its variable name, the key applyToPrograms matches program operands
        // by.
        entry.operand.strVarName = entry.name;
        entry.dataType = model->index(row, kTypeColumn).data().toString();
        if (const QStandardItem *commentItem = model->item(row, kCommentColumn)) {
            entry.comment = commentItem->text();
            storeVariableComment(g_elemCommentTable, entry.operand, entry.comment);
        }
        names.insert(entry.name);
        table.append(entry);
    }
    // g_varTable is replaced only once every row has passed; applyToPrograms reads the new table,
    // so it must come after.
    g_varTable = table;
    applyToPrograms();
    if (g_mainWindow)
        g_mainWindow->setProjectSaved(false);
    accept();
}

void QCODETABLE::applyToPrograms()
{
    MainWindow *main = g_mainWindow;
    if (!main)
        return;
    // The first row of each name is the one a name stands for.
    QHash<QString, int> rowOf;
    // Walking backwards lets the lowest row overwrite any later rows of the same name in the hash.
    for (int i = int(g_varTable.size()) - 1; i >= 0; --i)
        rowOf.insert(g_varTable.at(i).name, i);
    for (QLadderMain *window : std::as_const(main->programWindows)) {
        QPaintrArea *canvas = window ? window->canvas() : nullptr;
        ZelPLCLadder *program = canvas ? canvas->ladder() : nullptr;
        if (!program)
            return;
        for (LadNetworkNode *network : program->networks()) {
            for (LineHeadNode *row = network ? network->firstRow : nullptr; row; row = row->nextRow) {
                for (GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem) {
                    // Edits go to a working copy, and the cell is only updated once all of its
                    // operands are handled.
                    QVector<stGraphIOElemVar> working = cell->operands();
                    bool named = false;
                    for (int i = 0; i < working.size(); ++i) {
                        const QString name = working.at(i).strVarName;
                        if (name.isEmpty())
                            continue;
                        named = true;
                        const int found = rowOf.value(name, -1);
                        bool fits = found >= 0;
                        if (fits) {
                            const stGraphIOElemVar &target = g_varTable.at(found).operand;
                            stGraphIOElemVar &operand = working[i];
                            // Kind, address and index come from the table; the name and all other
                            // fields stay the operand's.
                            operand.eRegType = target.eRegType;
                            operand.nAddr = target.nAddr;
                            operand.eIndexType = target.eIndexType;
                            operand.nIndexNo = target.nIndexNo;
                            QVector<stGraphIOElemVar> copy = working;
                            QString accepted;
                            // The check runs on a further copy and must return -1 for a fit;
                            // without a check function every rewrite fits.
                            fits = !g_pCheckVarlist
                                || g_pCheckVarlist(&copy, quint32(cell->code()), &accepted) == -1;
                            if (!fits)
                                working = cell->operands();
                        }
                        // An unknown name or a refused rewrite clears the operand's name, so the
                        // operand keeps its registers, is no longer tied to the table, and is
                        // reported.
                        if (!fits) {
                            working[i].strVarName.clear();
                            reportMismatch(window, cell);
                        }
                    }
                    // Cells with no named operand are never written.
                    if (named)
                        cell->setOperands(working);
                }
            }
        }
    }
}

// Called only from applyToPrograms, which has already found g_mainWindow non-null.
void QCODETABLE::reportMismatch(QLadderMain *window, GraphIOElemBase *cell)
{
    // Through the program gate: a protected program is not shown; the cell becomes current
    // and is scrolled into view.
    if (g_mainWindow->makeProgramCurrent(window, MainWindow::ProgramShowTab)) {
        window->canvas()->setCurrentElement(cell);
        window->canvas()->scrollToCurrent();
    }
    // One warning appears for each mismatching operand, after the cell has been shown if its
    // program could be made current.
    showMessage(this, QMessageBox::Warning, QStringLiteral("TORVANE Developer"),
                tr("变量与指令参数不匹配"));
}
