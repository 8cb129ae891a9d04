/*
 * Edits the initial values of a window of D registers. A start address and a word count pick the
 * rows, and each row shows its registers as value columns plus the same bytes as a string. The
 * cells are views of one byte image held by the main window, two bytes per register. Each accepted
 * edit writes into that image and redraws the cells sharing those bytes, and storeRecord copies
 * the image and the window back into the main window's record on close. A rebuilding flag and an
 * armed cell keep the dialog's own cell writes from being taken as user edits.
 */
#include "tools/QElemInit.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "app/DialogLook.h"
#include "app/LanguageFollower.h"
#include "app/MainWindow.h"
#include "common/PromptService.h"
#include "project/ProjectModified.h"
#include "tools/ElemInitData.h"
#include "ui_QElemInit.h"

namespace {

constexpr int kRowHeight = 15;
constexpr int kNameWidth = 100;
constexpr int kValueWidth = 60;
constexpr int kWideValueWidth = 120;
constexpr int kStringWidth = 150;
const QColor kGrey(Qt::lightGray);
const QColor kWhite(Qt::white);

// Sets a flag while the dialog changes cells itself and puts the old state back afterwards.
class Rebuilding
{
public:
    // The old value is put back, not false. Nested guards (applyWindow into rebuildRows into
    // fillCells) therefore leave the flag set until the outermost one ends.
    explicit Rebuilding(bool &flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~Rebuilding() { m_flag = m_old; }

private:
    bool &m_flag;
    bool m_old;
};

// A string cell holds its row's 16 bytes as characters, zero bytes and control codes
// included; they are shown as nothing rather than as boxes. The cell's text stays whole.
class CellTextDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        QString text = QStyledItemDelegate::displayText(value, locale);
        // Only the shown text is filtered; the item's own text, read back elsewhere, is unchanged.
        text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
        return text;
    }
};

void setReadOnly(QTableWidgetItem *item, bool readOnly)
{
    item->setFlags(readOnly ? item->flags() & ~Qt::ItemIsEditable
                            : item->flags() | Qt::ItemIsEditable);
}

} // namespace

QElemInit::QElemInit(QWidget *parent) : QDialog(parent), ui(new Ui_QElemInit)
{
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    setCloseButtonOnly(this);
    setFixedSize(size());
    setDialogBackground(this);

    table = new QTableWidget(this);
    table->setGeometry(ui->textEdit->geometry());
    table->setColumnCount(10);
    table->setRowCount(0);
    table->verticalHeader()->hide();
    // The delegate is parented to the table, so it goes with the table.
    table->setItemDelegate(new CellTextDelegate(table));
    table->verticalHeader()->setMinimumSectionSize(kRowHeight);
    table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    setHeaderLabels();
    table->setColumnWidth(0, kNameWidth);
    for (int c = 1; c <= 8; ++c)
        table->setColumnWidth(c, kValueWidth);
    table->setColumnWidth(9, kStringWidth);
    onLanguageChange(this, [this] {
        ui->retranslateUi(this);
        setHeaderLabels();
    });

    ui->lineEdit->setText(QStringLiteral("0"));
    // resetTable empties the image, and on_pushButton_clicked builds the rows and pads the image
    // with zeros. Only after that are the record's bytes copied in and shown, so this order must
    // stay.
    resetTable();
    ui->lineEdit->setText(QString::number(record().wordCount));
    ui->lineEdit_2->setText(QStringLiteral("d") + QString::number(record().startAddress));
    on_pushButton_clicked();
    image() = record().values;
    {
        Rebuilding guard(rebuilding);
        fillCells(elemInitCellBytes(valueType()));
    }

    // The cell signals are connected last, so the cells written while the table is built reach no
    // slot.
    connect(table, &QTableWidget::itemDoubleClicked, this, &QElemInit::slot_itemClick);
    connect(table, &QTableWidget::itemPressed, this, &QElemInit::slot_itemPress);
    connect(table, &QTableWidget::currentItemChanged, this,
            [this](QTableWidgetItem *current, QTableWidgetItem *) { slot_itemPress(current); });
    connect(table, &QTableWidget::itemChanged, this, &QElemInit::slot_TextChange);
}

QElemInit::~QElemInit()
{
    delete ui;
}

ElemInitData &QElemInit::record() const
{
    // Without a main window the dialog edits a function-local record, which outlives the dialog
    // and is shared by every later instance.
    static ElemInitData withoutMainWindow;
    return g_mainWindow ? g_mainWindow->elemInitData : withoutMainWindow;
}

QByteArray &QElemInit::image() const
{
    static QByteArray withoutMainWindow;
    return g_mainWindow ? g_mainWindow->elemInitBytes : withoutMainWindow;
}

int QElemInit::valueType() const
{
    // The combo's index is clamped, so -1 from an empty combo becomes type 0.
    return qBound(0, ui->comboBox_2->currentIndex(), kElemInitTypeCount - 1);
}

bool QElemInit::hexRadix() const
{
    return ui->comboBox_3->currentIndex() == 1;
}

void QElemInit::setHeaderLabels()
{
    QStringList labels{tr("软元件名")};
    // In the wide layout each column covers two registers, so only every second offset is
    // labelled.
    for (int k = 0; k < kElemInitRowRegisters; k += wide ? 2 : 1)
        labels << QString::number(k);
    labels << tr("字符串");
    table->setHorizontalHeaderLabels(labels);
}

void QElemInit::resetTable()
{
    applied = elemInitGeometry(0, 0);
    armed = nullptr;
    wide = false;
    table->setRowCount(0);
    // The byte image is emptied too; the constructor restores it from the record afterwards.
    image().clear();
}

void QElemInit::rebuildRows(int firstBlock)
{
    Rebuilding guard(rebuilding);
    armed = nullptr;
    const int columns = valueColumns();
    for (int r = 0; r < table->rowCount(); ++r) {
        // Each row starts on a multiple of the per-row register count plus the geometry's parity.
        // With eight registers a row, block 2, row 1 and parity 0 give D24.
        const int first = kElemInitRowRegisters * (firstBlock + r) + applied.parity;
        auto *name = new QTableWidgetItem(QStringLiteral("D%1").arg(first));
        name->setBackground(kGrey);
        name->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setReadOnly(name, true);
        table->setItem(r, 0, name);
        for (int c = 1; c <= columns; ++c) {
            auto *value = new QTableWidgetItem(QStringLiteral("0"));
            value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setBackground(kWhite);
            table->setItem(r, c, value);
        }
        auto *text = new QTableWidgetItem();
        text->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        table->setItem(r, columns + 1, text);
    }
    QByteArray &bytes = image();
    const int needed = applied.imageBytes();
    // The image only grows to fit the window, so bytes past the window are kept.
    if (bytes.size() < needed)
        bytes.append(QByteArray(needed - int(bytes.size()), '\0'));
    fillCells(elemInitCellBytes(valueType()));
}

void QElemInit::fillCells(int width)
{
    Rebuilding guard(rebuilding);
    const int type = valueType();
    const bool hex = hexRadix();
    const QByteArray &bytes = image();
    // width is in bytes and step in registers. A 4-byte type gives step 2, so column 3 reads
    // register offset 4 of its row, at twice that as a byte offset.
    const int step = width / 2;
    const int columns = valueColumns();
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 1; c <= columns; ++c) {
            // Columns just inserted have no items yet and are passed over.
            if (QTableWidgetItem *item = table->item(r, c))
                item->setText(elemInitValueText(bytes, 2 * applied.cellRegister(r, (c - 1) * step),
                                                type, hex));
        }
        if (QTableWidgetItem *item = table->item(r, columns + 1))
            item->setText(elemInitStringText(bytes, 2 * applied.rowRegister(r)));
    }
}

void QElemInit::whitenValueCells()
{
    // Only backgrounds change here; the editable flags stay as they were.
    Rebuilding guard(rebuilding);
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 1; c <= valueColumns(); ++c) {
            if (QTableWidgetItem *item = table->item(r, c))
                item->setBackground(kWhite);
        }
    }
}

void QElemInit::colourValueCells()
{
    Rebuilding guard(rebuilding);
    for (int r = 0; r < table->rowCount(); ++r) {
        // Only the first and the last row hold cells outside the window.
        if (r != 0 && r != table->rowCount() - 1)
            continue;
        for (int c = 1; c <= valueColumns(); ++c) {
            QTableWidgetItem *item = table->item(r, c);
            if (!item)
                continue;
            // A cell outside the window is greyed and made read-only; a cell inside is whitened
            // and made editable again.
            const bool editable = applied.isEditable(r, columnOffset(c), wide);
            item->setBackground(editable ? kWhite : kGrey);
            setReadOnly(item, !editable);
        }
    }
}

void QElemInit::on_pushButton_clicked()
{
    armed = nullptr;
    // The integer validator is installed on the first press only.
    if (!ui->lineEdit->validator())
        ui->lineEdit->setValidator(new QIntValidator(ui->lineEdit));
    // A count above kRegisterLimit is warned about, and no window is applied.
    if (ui->lineEdit->text().toInt() > ElemInitData::kRegisterLimit) {
        showMessage(this, QMessageBox::Warning, QStringLiteral("Quorvexvane"),
                    tr("超出长度范围，请重新输入0-8000之间的长度！"));
        return;
    }
    on_lineEdit_2_returnPressed();
}

void QElemInit::on_lineEdit_2_returnPressed()
{
    applyWindow();
}

bool QElemInit::applyWindow()
{
    const ElemInitWindow window = parseElemInitWindow(ui->lineEdit_2->text(), ui->lineEdit->text());
    switch (window.status) {
    // A start not in the D form is refused silently; the other refusals warn.
    case ElemInitWindowStatus::NotD:
        return false;
    case ElemInitWindowStatus::NotANumber:
        showMessage(this, QMessageBox::Warning, tr("警告"),
                    tr("请在变量后面输入数字！"));
        return false;
    case ElemInitWindowStatus::OutOfRange:
        showMessage(this, QMessageBox::Warning, QStringLiteral("Quorvexvane"),
                    tr("超出长度范围，请重新输入0-8000之间的长度！"));
        return false;
    case ElemInitWindowStatus::Accepted:
        break;
    }
    Rebuilding guard(rebuilding);
    applied = elemInitGeometry(window.start, window.count);
    table->setRowCount(applied.rowCount());
    rebuildRows(window.start / kElemInitRowRegisters);
    colourValueCells();
    // Every accepted window marks the project modified, including the one applied while the dialog
    // is built.
    markProjectModified();
    return true;
}

void QElemInit::on_comboBox_2_currentIndexChanged(int type)
{
    Rebuilding guard(rebuilding);
    armed = nullptr;
    const bool toWide = elemInitWideLayout(type);
    if (!toWide && wide) {
        // Value columns 0, 2, 4, 6 get 1, 3, 5, 7 back beside them.
        for (int c = 4; c >= 1; --c)
            table->insertColumn(c + 1);
        wide = false;
        setHeaderLabels();
        for (int c = 1; c <= 8; ++c)
            table->setColumnWidth(c, kValueWidth);
    } else if (toWide && !wide) {
        // Removing from 8 downward keeps the lower indices valid, and the columns that were 1, 3,
        // 5 and 7 end up at 1 to 4.
        for (int c = 8; c >= 2; c -= 2)
            table->removeColumn(c);
        wide = true;
        setHeaderLabels();
        for (int c = 1; c <= 4; ++c)
            table->setColumnWidth(c, kWideValueWidth);
    }
    if (!toWide)
        whitenValueCells();
    if (!applyWindow()) {
        // The window typed is refused: show the one applied last in the new type's columns.
        rebuildRows(applied.firstRegister / kElemInitRowRegisters);
        colourValueCells();
    }
}

void QElemInit::on_comboBox_3_currentIndexChanged(int)
{
    // A radix change only rewrites the cell texts from the image.
    fillCells(elemInitCellBytes(valueType()));
}

void QElemInit::slot_itemClick(QTableWidgetItem *item)
{
    // A cell is armed only when the user double-clicks, presses or moves onto it outside a
    // rebuild.
    if (!rebuilding)
        armed = item;
}

void QElemInit::slot_itemPress(QTableWidgetItem *item)
{
    if (!rebuilding)
        armed = item;
}

void QElemInit::slot_TextChange(QTableWidgetItem *item)
{
    // itemChanged also fires for the dialog's own writes, and the flag and the armed cell filter
    // those out.
    if (rebuilding || !item || item != armed)
        return;
    const QString text = item->text();
    const int row = item->row();
    const int column = item->column();
    if (text.isEmpty() || column < 1)
        return;
    const bool stringCell = column == stringColumn();
    const ElemInitEntry entry = stringCell ? enterElemInitString(text)
                                           : enterElemInitValue(text, valueType(), hexRadix());
    if (entry.result == ElemInitEntry::Ignored)
        return;
    if (entry.result == ElemInitEntry::Refused) {
        // The text is corrected under the guard, so the correction is not handled as a new edit;
        // the cell stays armed for another try.
        if (!entry.cellText.isNull()) {
            Rebuilding guard(rebuilding);
            item->setText(entry.cellText);
        }
        showMessage(this, QMessageBox::Warning, tr("警告"),
                    tr("输入不合法，请重新输入！"));
        return;
    }
    if (stringCell) {
        // A string covers the whole row's registers, so every cell is redrawn from the image.
        writeElemInitBytes(image(), 2 * applied.rowRegister(row), entry.bytes);
        fillCells(elemInitCellBytes(valueType()));
    } else {
        // A value touches only its own registers. Its text is normalised and the row's string
        // redrawn, both under the guard.
        writeElemInitBytes(image(), 2 * applied.cellRegister(row, columnOffset(column)),
                           entry.bytes);
        Rebuilding guard(rebuilding);
        if (!entry.cellText.isNull())
            item->setText(entry.cellText);
        if (QTableWidgetItem *string = table->item(row, stringColumn()))
            string->setText(elemInitStringText(image(), 2 * applied.rowRegister(row)));
    }
    // Disarmed, so the next change to this cell counts as an edit only after the user touches it
    // again.
    armed = nullptr;
    markProjectModified();
}

void QElemInit::storeRecord()
{
    const ElemInitWindow window = parseElemInitWindow(ui->lineEdit_2->text(), ui->lineEdit->text());
    const bool typed = window.status == ElemInitWindowStatus::Accepted;
    // A window typed but never applied is stored as typed; a refused one falls back to the window
    // applied last.
    const int start = typed ? window.start : applied.start;
    const int count = typed ? window.count : applied.count;
    ElemInitData &data = record();
    data.startAddress = quint16(start);
    data.wordCount = quint16(count);
    data.values = image();
    // The stored bytes reach at least the window's end: start 100 and count 10 need 220 bytes.
    const int needed = 2 * (start + count);
    if (data.values.size() < needed)
        data.values.append(QByteArray(needed - int(data.values.size()), '\0'));
}

void QElemInit::on_pushButton_2_clicked()
{
    storeRecord();
    reject();
}

void QElemInit::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter in the start field is accepted here, so QDialog does not press its default button or
    // accept. The field's returnPressed has already applied the window.
    if (enter && focusWidget() == ui->lineEdit_2) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void QElemInit::closeEvent(QCloseEvent *event)
{
    // Closing from the title bar stores the record just as the close button does.
    storeRecord();
    QDialog::closeEvent(event);
}
