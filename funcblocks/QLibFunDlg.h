#pragma once
// The library-function dialog "库函数": 23 ready-made function blocks; choosing a row shows its
// declaration and source, OK adds it to the project as a read-only library block named by its
// list text, its source read from C_Lib/<NAME>.c beside the program.

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The designer form of the dialog: object names and geometry as the slots wire them by name.
struct Ui_QLibFunDlg
{
    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
    QComboBox *comboBox = nullptr;
    QLineEdit *lineEdit = nullptr;
    QTextEdit *textEdit = nullptr;
    QPushButton *pushButton = nullptr;
    QPushButton *pushButton_2 = nullptr;

    void setupUi(QDialog *dialog);
};

class QLibFunDlg : public QDialog
{
    Q_OBJECT
public:
    explicit QLibFunDlg(QWidget *parent = nullptr);
    ~QLibFunDlg() override;

    // Adds the project-tree item of the chosen row; false when a block of that name exists.
    bool addLibraryTreeItem();
    // Adds the chosen row as a library block: tree item, editor (read-only), record, tab.
    void insertLibraryFunction();

    // The 23 list texts, in the library's order.
    static QStringList listTexts();
    // The bytes of a library source as text: GBK up to the first zero byte.
    static QString decodeSource(const QByteArray &bytes);

    QStringList nameList;
    QStringList declList;
    QString sourcePath;
    Ui_QLibFunDlg *ui = nullptr;

private slots:
    void on_comboBox_currentIndexChanged(int index);
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
};
