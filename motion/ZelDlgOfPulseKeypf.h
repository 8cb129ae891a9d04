#pragma once
// Editor of a key-point table: the plane system, the speed and the two ramp times, and the
// grid of key points (X, Y, wait event, its condition, jump target, end flag) edited by typing,
// through a context menu (add, insert, delete) or filled from the end points of a DXF
// drawing's path. OK checks every field in order, stops at the first fault, and only then
// stores everything into the table; Cancel stores nothing.

#include "motion/KeypfTable.h"

#include <QCoreApplication>
#include <QDialog>
#include <QStringList>
#include <QVector>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

class Ui_ZelDlgOfPulseKeypf
{
    Q_DECLARE_TR_FUNCTIONS(ZelDlgOfPulseKeypf)

public:
    QComboBox* cmb_PlaneSelect = nullptr;
    QPushButton* btn_import = nullptr;
    QPushButton* btn_Ok = nullptr;
    QPushButton* btn_Cancle = nullptr;
    QTableWidget* TBL_table = nullptr;
    QGroupBox* groupBox = nullptr;
    QLabel* label = nullptr;
    QLineEdit* edit_Speed = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* edit_slow = nullptr;
    QLabel* label_3 = nullptr;
    QLineEdit* edit_ace = nullptr;

    void setupUi(QDialog* owner);
    void retranslateUi(QDialog* owner);
};

class ZelDlgOfPulseKeypf : public QDialog
{
    Q_OBJECT
public:
    ZelDlgOfPulseKeypf(ZelPulseTableDataOfKeypf* table, QWidget* parent);
    ~ZelDlgOfPulseKeypf() override;

    QMenu* menu() const { return tableMenu; }
    const QString& lastImportPath() const { return lastDxfPath; }

    void loadFromTable();
    void showRows(const QVector<stKeypfRow>& rows);
    void createRowCells(int r);
    void clearRows();

private slots:
    void on_TBL_table_customContextMenuRequested(const QPoint& pos);
    void on_btn_Cancle_clicked();
    void on_btn_Ok_clicked();
    void on_btn_import_clicked();
    void on_tableAddItem_triggered();
    void on_tableDeleteItem_triggered();
    void on_tableInsertItem_triggered();

private:
    // Grid row r checked into row; false after the row is selected, its message shown and the
    // faulty cell reset.
    bool readRow(stKeypfRow& row, int r);
    void refuseCell(int r, int column, const char* message, const char* resetText);
    // Row r's cells: the texts of columns 0, 1, 3, 4 and 5 and the wait-event box at waitKind.
    void setRowCells(int r, const QStringList& texts, int waitKind);
    void warn(const QString& text);

    Ui_ZelDlgOfPulseKeypf* form;
    ZelPulseTableDataOfKeypf* table;
    QVector<stKeypfRow> workRows;
    QString lastDxfPath;
    QStringList waitKindTexts; // the wait events every row's combo box lists
    QMenu* tableMenu = nullptr;
    QAction* actAdd = nullptr;
    QAction* actInsert = nullptr;
    QAction* actDelete = nullptr;
};
