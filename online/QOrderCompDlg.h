#pragma once
// "PLC校验": the differences of the last program compare (g_compareRows) as one read-only
// table of three columns: labels, "PC 侧" (the project) and "FW 侧" (the PLC). Each compare row
// is a block: program type, program name with number, network id, one line per differing
// position, an empty line. Filled once when made; a new compare gets a new view.

#include <QWidget>

#include "ladder/OrderItem.h"

namespace Ui {
class QOrderCompDlg;
}
class QTableWidget;

class QOrderCompDlg : public QWidget
{
    Q_OBJECT
public:
    explicit QOrderCompDlg(QWidget *parent = nullptr);
    ~QOrderCompDlg() override;

    // Sizes the table to the rows' blocks, with an empty item in every cell, then fills it.
    void updateTable();
    void fillTable();
    // The column heads in the language now installed.
    void setHeaderLabels();
    // The mnemonic (empty without one), then two blanks and the text of each operand.
    static QString orderText(const stOrderItem &order);

    Ui::QOrderCompDlg *ui = nullptr;
    QTableWidget *compareTable = nullptr;

signals:
    void windowClose();

public slots:
    // Moves the table's vertical scroll bar to `value`.
    void scollBarMov(int value);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QString groupText(quint32 group) const;
};
