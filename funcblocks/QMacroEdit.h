#pragma once
// The function-block editor window: the main window's tab widget of code editors (one tab per
// block, in block order) above five buttons (library functions, compile, compile messages,
// help, close). It owns a build of its own and lists that build's messages and result in the
// main window's compile-message list.

#include <QString>
#include <QWidget>

class CompileThread;
class QCloseEvent;
class QDialogButtonBox;
class QPushButton;
class QTableWidget;

class QMacroEdit : public QWidget
{
    Q_OBJECT
public:
    explicit QMacroEdit(QWidget *parent = nullptr);
    // The build, should it still run, ends on its own and then leaves.
    ~QMacroEdit() override;

    CompileThread *compileThread = nullptr;

    // The buttons in their order: "库函数", "编译", "编译信息", "帮助", "关闭".
    QPushButton *button(int index) const;

signals:
    void editVer(const QString &name, const QString &address, const QString &type);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_pushButton_3_clicked();  // help
    void on_pushButton_2_clicked();  // compile
    void on_pushButton_clicked();    // library functions
    void on_pushButton_4_clicked();  // close: back to the ladder window
    void on_pushButton_6_clicked();
    void on_pushButton_5_clicked();
    void onNewVar();
    void onEditVar();
    void onDelVar();
    void updateTab_slot();
    void btnChange();                // compile messages shown or hidden
    void resultOutput();
    void onMessage(const QString &text);
    void onClearOutput();

private:
    QDialogButtonBox *m_buttons = nullptr;
    // The current block's variable table; the window never creates it.
    QTableWidget *m_varTable = nullptr;
};

// Text of a block variable's type code 0 to 5 in the window's variable table; empty otherwise.
QString macroVariableTypeText(int typeCode);
