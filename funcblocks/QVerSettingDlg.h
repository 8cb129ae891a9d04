#pragma once
// "变量设定": one variable of a function block (name, address, type). The editor window would
// open it from the block's variable table, which it never shows; kept small.

#include <QDialog>

class QComboBox;
class QLineEdit;

class QVerSettingDlg : public QDialog
{
    Q_OBJECT
public:
    // Edits variable `row` of block `block` of g_functionBlocks; row -1 adds one.
    QVerSettingDlg(int block, int row, QWidget *parent = nullptr);

    QLineEdit *nameEdit = nullptr;
    QLineEdit *addressEdit = nullptr;
    QComboBox *typeBox = nullptr;

public slots:
    // Fills the three fields; the type is the combo box text.
    void verEdit(const QString &name, const QString &address, const QString &type);

private slots:
    void onOk();

private:
    int m_block;
    int m_row;
};
