#pragma once
// "变量表": the project's variable table as a grid of name, address, data type and comment.
// OK checks every row, hands the comments to the element comment table, replaces the table and
// re-points every named operand of every program, reporting those that no longer fit.

#include <QDialog>
#include <QItemDelegate>

class GraphIOElemBase;
class QAction;
class QLabel;
class QLadderMain;
class QLineEdit;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTextEdit;

struct Ui_QCODETABLE
{
    QTextEdit *textEdit = nullptr; // placeholder: the grid takes its place
    QPushButton *qcodetable_OK = nullptr;
    QPushButton *qcodetable_cancel = nullptr;
    QPushButton *ADDButton = nullptr;
    QLineEdit *Addnumber = nullptr;
    QLabel *label = nullptr;

    void setupUi(QDialog *dialog);
};

// The data-type editor of the grid's column 2: a combo box of the five type texts.
class COMBOBOXDELEGATE : public QItemDelegate
{
public:
    using QItemDelegate::QItemDelegate;

    // The type texts in the order the combo box offers them.
    static QStringList typeTexts();

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
};

class QCODETABLE : public QDialog
{
    Q_OBJECT
public:
    explicit QCODETABLE(QWidget *parent = nullptr);
    ~QCODETABLE() override;

    Ui_QCODETABLE *ui = nullptr;
    QTableView *tableView = nullptr;
    QStandardItemModel *model = nullptr;
    int rowCount = 0;
    QMenu *contextMenu = nullptr;
    QAction *insertAction = nullptr;
    QAction *deleteAction = nullptr;
    QAction *deleteAllAction = nullptr;

    // The data-type guess for an address text: "bool", "32位整数", "16位整数" (when the current
    // type is "bool" or empty) or the current type; the current type when the text is no
    // address.
    static QString guessType(const QString &address, const QString &currentType);

private slots:
    void on_ADDButton_clicked();
    void on_qcodetable_OK_clicked();
    void on_qcodetable_cancel_clicked();
    void show_contextmenu();
    void on_insertrow();
    void on_deleterow();
    void on_clearallrow();
    void on_changetype(const QModelIndex &topLeft);

private:
    void initGrid();
    void fillGrid();
    void refuseRow(int row, const QString &text);
    void warnRowLimit();
    void applyToPrograms();
    void reportMismatch(QLadderMain *window, GraphIOElemBase *cell);
};
