/*
 * Lists element comments from a working copy of the global comment table, in a table view laid
 * over the form's text edit, with one row per entry that passes the filter. Each name item carries
 * its kind and address in item roles. storeViewComments uses them to write the shown comment texts
 * back into the working copy, before every refilter and on OK. OK copies the working table over
 * the global one, hands matching comments to the variable table and repaints the current canvas.
 * Export writes the listed rows through an export dialog that is created once and reused.
 */
#include "tools/QNoteView.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <algorithm>

#include "app/DialogLook.h"
#include "app/LanguageFollower.h"
#include "app/MainWindow.h"
#include "common/AddrCheckBinder.h"
#include "common/PromptService.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "tools/CommentExport.h"
#include "tools/ElemCommentTable.h"
#include "tools/QExportDlg.h"
#include "ui_QNoteView.h"

namespace {

// Where a listed row comes from, kept on its name item.
constexpr int KindRole = Qt::UserRole;
constexpr int AddressRole = Qt::UserRole + 1;

// The row of a kind and address in a table, or null.
ElemCommentEntry *findRow(QVector<ElemCommentGroup> &table, qint32 kind, quint16 address)
{
    for (ElemCommentGroup &group : table) {
        if (group.kind != kind)
            continue;
        // Rows of a group must be sorted by address for this binary search. The first group of the
        // kind that holds the address wins; a miss in every group gives null.
        auto at = std::lower_bound(group.rows.begin(), group.rows.end(), address,
                                   [](const ElemCommentEntry &e, quint16 a) { return e.address < a; });
        if (at != group.rows.end() && at->address == address)
            return &*at;
    }
    return nullptr;
}

// A comment longer than its column shows cut short; its tool tip is the whole comment.
class CommentModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::ToolTipRole && index.column() == QNoteView::CommentColumn)
            role = Qt::DisplayRole;
        return QStandardItemModel::data(index, role);
    }
};

} // namespace

QNoteView::QNoteView(QWidget *parent) : QDialog(parent), ui(new Ui_QNoteView)
{
    ui->setupUi(this);
    setDialogBackground(this);
    setWindowModality(Qt::ApplicationModal);
    setCloseButtonOnly(this);
    setFixedSize(size());
    // This is a working copy. Edits made in the list reach g_elemCommentTable only when OK assigns
    // the copy back; closing with the other button drops them.
    workTable = g_elemCommentTable;

    // The model has three columns, and the view takes the text edit's position and size. Name
    // items are made non-editable in appendRow, so only comments can be changed.
    model = new CommentModel(0, 3, this);
    tableView = new QTableView(this);
    tableView->setModel(model);
    tableView->setGeometry(ui->textEdit->geometry());
    tableView->setShowGrid(true);
    tableView->setColumnWidth(NameColumn, 100);
    tableView->setColumnWidth(CommentColumn, 238);
    tableView->setColumnWidth(AliasColumn, 100);
    tableView->hideColumn(AliasColumn);
    tableView->setFocusPolicy(Qt::NoFocus);
    tableView->verticalHeader()->hide();
    rowCount = 0;
    followLanguage(this, [this] {
        ui->retranslateUi(this);
        model->setHorizontalHeaderLabels({tr("软元件名称"), tr("注释"), tr("别名")});
    });
    // Without the address library the list is not filled at all.
    if (g_pStrToAddr)
        showAll();
}

QNoteView::~QNoteView()
{
    delete ui;
}

QString QNoteView::elementName(qint32 kind, quint16 address)
{
    return elemCommentName(kind, address, &kindPrefix);
}

void QNoteView::appendRow(const QString &name, const QString &comment, qint32 kind,
                          quint16 address)
{
    // rowCount counts the rows appended since the last reset. The store and export loops use it as
    // the model's row count.
    ++rowCount;
    auto *nameItem = new QStandardItem(name);
    nameItem->setData(kind, KindRole);
    nameItem->setData(address, AddressRole);
    nameItem->setEditable(false);
    // Whole rows appended: setting cells one by one looks each up again, slow in long lists.
    model->appendRow({nameItem, new QStandardItem(comment)});
}

void QNoteView::showAll()
{
    filterRows(QString());
}

void QNoteView::filterRows(const QString &text)
{
    // The filter is upper-cased, so typing "x" filters the same as "X".
    const QString filter = text.toUpper();
    model->setRowCount(0);
    rowCount = 0;
    if (!g_pStrToAddr)
        return;
    for (const ElemCommentGroup &group : std::as_const(workTable)) {
        for (const ElemCommentEntry &row : group.rows) {
            // elementName also sets kindPrefix, which elemCommentListed reads next, so these two
            // calls must stay in this order.
            const QString name = elementName(group.kind, row.address);
            if (elemCommentListed(name, kindPrefix, filter))
                appendRow(name, row.comment, group.kind, row.address);
        }
    }
}

void QNoteView::storeViewComments()
{
    // Rows are found in workTable by the kind and address stored on the name item, never by
    // parsing the name. A row that findRow no longer finds is skipped.
    for (int r = 0; r < rowCount; ++r) {
        const QStandardItem *name = model->item(r, NameColumn);
        const QStandardItem *comment = model->item(r, CommentColumn);
        if (!name || !comment)
            continue;
        ElemCommentEntry *row = findRow(workTable, name->data(KindRole).toInt(),
                                        quint16(name->data(AddressRole).toUInt()));
        if (row)
            row->comment = comment->text();
    }
}

void QNoteView::setFilterText(const QString &text)
{
    ui->comboBox->setText(text);
}

void QNoteView::on_comboBox_textChanged(const QString &text)
{
    // The shown comments are stored before the list is rebuilt; otherwise, edits made under the
    // old filter would be lost.
    storeViewComments();
    filterRows(text);
}

void QNoteView::on_ok_clicked()
{
    if (!g_pStrToAddr)
        return;
    storeViewComments();
    // The whole working table replaces the global one. Then each variable whose operand has a
    // comment row takes that row's comment.
    g_elemCommentTable = workTable;
    for (VarTableEntry &variable : g_varTable) {
        const ElemCommentEntry *row =
            findRow(workTable, variable.operand.eRegType, quint16(variable.operand.nAddr));
        // findRow sees the address cut to 16 bits, so the full address is compared again. Example:
        // an operand at 65537 looks up row 1, which is then rejected.
        if (row && qint32(row->address) == variable.operand.nAddr)
            variable.comment = row->comment;
    }
    // The canvas is repainted so that it shows the new comments.
    if (g_mainWindow && g_mainWindow->currentProgram && g_mainWindow->currentProgram->canvas())
        g_mainWindow->currentProgram->canvas()->update();
}

void QNoteView::on_ok_2_clicked()
{
    reject();
}

// Each button puts a fixed kind prefix into the filter field; the empty text lists every row.
void QNoteView::on_pushButton_clicked() { setFilterText(QString()); }
void QNoteView::on_pushButton_3_clicked() { setFilterText(QStringLiteral(" ")); }
void QNoteView::on_pushButton_4_clicked() { setFilterText(QStringLiteral("X")); }
void QNoteView::on_pushButton_5_clicked() { setFilterText(QStringLiteral("Y")); }
void QNoteView::on_pushButton_6_clicked() { setFilterText(QStringLiteral("M")); }
void QNoteView::on_pushButton_7_clicked() { setFilterText(QStringLiteral("C")); }
void QNoteView::on_pushButton_8_clicked() { setFilterText(QStringLiteral("TV")); }
void QNoteView::on_pushButton_9_clicked() { setFilterText(QStringLiteral("T")); }
void QNoteView::on_pushButton_10_clicked() { setFilterText(QStringLiteral("S")); }
void QNoteView::on_pushButton_11_clicked() { setFilterText(QStringLiteral("D")); }
void QNoteView::on_pushButton_12_clicked() { setFilterText(QStringLiteral("CV")); }
void QNoteView::on_pushButton_13_clicked() { setFilterText(QStringLiteral("AI")); }
void QNoteView::on_pushButton_14_clicked() { setFilterText(QStringLiteral("AO")); }
void QNoteView::on_pushButton_15_clicked() { setFilterText(QStringLiteral("V")); }
void QNoteView::on_pushButton_16_clicked() { setFilterText(QStringLiteral("Z")); }

void QNoteView::on_pushButton_2_clicked()
{
    // The export dialog is made once as a child of this dialog. Its signal is therefore connected
    // only once, and the dialog reopens with its last folder text.
    if (!exportDlg) {
        exportDlg = new QExportDlg(this);
        connect(exportDlg, &QExportDlg::ok, this, &QNoteView::export_event);
    }
    exportDlg->show();
}

void QNoteView::export_event(QString folder)
{
    // An empty folder skips the overwrite question.
    if (!folder.isEmpty() && QFileInfo::exists(commentExportPath(folder))) {
        const QMessageBox::StandardButton answer =
            showMessage(this, QMessageBox::Warning, commentExportExistsTitle(),
                        commentExportExistsText(), QMessageBox::Ok | QMessageBox::Cancel);
        if (answer != QMessageBox::Ok) {
            // The export dialog closes once its OK has been handled; offer it again then.
            if (exportDlg)
                QTimer::singleShot(0, exportDlg, &QWidget::show);
            return;
        }
    }
    QVector<CommentExportRow> rows;
    // Only the rows listed now are exported, in list order, with the texts they show.
    rows.reserve(rowCount);
    for (int r = 0; r < rowCount; ++r) {
        const QStandardItem *name = model->item(r, NameColumn);
        const QStandardItem *comment = model->item(r, CommentColumn);
        rows.append({name ? name->text() : QString(), comment ? comment->text() : QString()});
    }
    const CommentExportResult result = writeCommentExport(folder, rows, tr("元件,注释"));
    // The failure message carries the writer's error text and is shown without a parent widget.
    if (!result.written)
        showMessage(nullptr, QMessageBox::Warning, commentExportFailedTitle(),
                    commentExportFailedText(result.errorText));
}
