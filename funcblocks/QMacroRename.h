#pragma once
// The rename dialog "函数名称修改" of the function block selected in the project tree: a name
// field that takes letters, digits, "-", "." and ":". OK renames the block in its record, tree
// item and tab and in the function header and name banner of its source.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

struct Ui_QMacroRename
{
    QLabel *label = nullptr;
    QLineEdit *lineEdit = nullptr;
    QPushButton *pushButton = nullptr;
    QPushButton *pushButton_2 = nullptr;

    void setupUi(QDialog *dialog);
};

class QMacroRename : public QDialog
{
    Q_OBJECT
public:
    explicit QMacroRename(QWidget *parent = nullptr);
    ~QMacroRename() override;

    QLineEdit *nameEdit() const;

    Ui_QMacroRename *ui = nullptr;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
};

// The source with every header line calling its function newName (its return type and what
// follows the name kept) and the banner line "FunctionName:<oldName>" reading
// "FunctionName:<newName>"; each line ends with a line feed.
QString renameMacroSource(const QString &source, const QString &oldName, const QString &newName);
