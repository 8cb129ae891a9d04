#pragma once
// The element usage list "软元件使用列表": a grid with one cell per address of an operand type
// from a start address to the end of its range, "*" on the used ones; the uses are those of
// all programs (the comment table's counts) or those of one program, counted afresh.

#include <QDialog>
#include <QVector>

#include "common/GraphIOElemVar.h"
#include "ladder/ElemCommentEntry.h"

class QTableWidget;
class Ui_QElemUsedDlg;

class QElemUsedDlg : public QDialog
{
    Q_OBJECT
public:
    explicit QElemUsedDlg(QWidget *parent = nullptr);
    ~QElemUsedDlg() override;

    QTableWidget *grid = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_radioButton_clicked();
    void on_radioButton_2_clicked();
    void on_comboBox_currentIndexChanged(int index);
    void on_comboBox_2_currentIndexChanged(int index);
    void on_radioButton_2_clicked(bool checked);
    void on_radioButton_clicked(bool checked);
    void on_pushButton_2_clicked();
    void on_pushButton_clicked();

private:
    void refresh();
    void refreshProgramList();
    static QString elemTypeName(int kind);
    void setGridRowCount(const stGraphIOElemVar &start, const QString &typeName);
    void fillGrid(const stGraphIOElemVar &start, const QString &typeName);
    void collectProgramUses();
    void addUsage(const QVector<stGraphIOElemVar> &operands);
    void markUsedAddresses(const stGraphIOElemVar &start);

    Ui_QElemUsedDlg *ui;
    QVector<ElemCommentGroup> usage;
    bool refilling = false;
};
