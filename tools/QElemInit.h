#pragma once
// The element initial-value dialog: a window of D registers (first register and count) shown
// eight registers per row and edited as 16- or 32-bit integers, floats or text. The dialog
// works on the main window's working copy of the image and stores the window and the image
// into the project's record when it is closed with its close button or the title bar's; Escape
// leaves the record as it was.

#include <QDialog>

#include "tools/ElemInitValues.h"

class QTableWidget;
class QTableWidgetItem;
class Ui_QElemInit;
struct ElemInitData;

class QElemInit : public QDialog
{
    Q_OBJECT
public:
    explicit QElemInit(QWidget *parent = nullptr);
    ~QElemInit() override;

    QTableWidget *valueTable() const { return table; }

protected:
    void closeEvent(QCloseEvent *event) override;
    // Enter in the start field is its own apply, not also a click of the default button.
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void on_pushButton_clicked();         // "确定"
    void on_lineEdit_2_returnPressed();   // the apply
    void on_comboBox_2_currentIndexChanged(int type);
    void on_comboBox_3_currentIndexChanged(int radix);
    void on_pushButton_2_clicked();       // "关闭": store, then reject
    void slot_TextChange(QTableWidgetItem *item);
    void slot_itemClick(QTableWidgetItem *item);
    void slot_itemPress(QTableWidgetItem *item);

private:
    // Start 0, 16-bit layout, no rows, empty working image.
    void resetTable();
    // Recreates every cell of every row for the window applied last, whose rows start at block
    // firstBlock; extends the working image to the window and fills the cells.
    void rebuildRows(int firstBlock);
    // Shows the working image in every cell, width bytes per value cell.
    void fillCells(int width);
    void whitenValueCells();
    // Grey and read-only outside the window, white and editable inside.
    void colourValueCells();
    // The apply: true when the window was taken.
    bool applyWindow();
    void storeRecord();

    int valueType() const;
    bool hexRadix() const;
    int valueColumns() const { return wide ? 4 : 8; }
    int stringColumn() const { return valueColumns() + 1; }
    // Register offset (0..7) within its row of a value column (1..valueColumns()).
    int columnOffset(int column) const { return wide ? 2 * (column - 1) : column - 1; }
    void setHeaderLabels();
    ElemInitData &record() const;
    QByteArray &image() const;

    Ui_QElemInit *ui;
    QTableWidget *table;
    // Start, parity and cell count of the last successful apply.
    ElemInitGeometry applied;
    QTableWidgetItem *armed = nullptr; // the cell the user last pressed or made current
    bool wide = false;                 // 32-bit columns shown
    bool rebuilding = false;           // the dialog itself is changing cells
};
