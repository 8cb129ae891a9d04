#pragma once
// The instruction-list view: the current program's instruction list as numbered lines, one
// block per network, in a window of its own. The view works on a copy of the list taken when it
// is made; nothing is written back to the program.

#include <QVector>
#include <QWidget>

#include "ladder/OrderItem.h"

class QHBoxLayout;
class QListWidgetItem;
class QOrderList;
class QScrollArea;

class QOrderArea : public QWidget
{
    Q_OBJECT
public:
    explicit QOrderArea(QWidget *parent = nullptr);

    // Fills the list widget from the copy.
    void buildList();

    const QVector<stOrderItem> &items() const { return m_items; }
    QOrderList *listWidget() const { return m_list; }

public slots:
    void mouseDoubleClick(QListWidgetItem *item);
    // An empty line {0} at the current row.
    void lineInser_ascend();
    // The item at the current row goes (one item always stays).
    void lineDel_ascend();
    // The item at the current row becomes "MNEMONIC operand".
    void revOrder(QString text);
    // Monitor mode with a monitor row after every item.
    void watchMode();
    // The monitor rows go.
    void writeMode();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QVector<stOrderItem> m_items; // 144 start, 145 end, 244 monitor row, 0 empty line
    QOrderList *m_list = nullptr;
    int m_insertRow = 0;
};

class QOrder : public QWidget
{
    Q_OBJECT
public:
    explicit QOrder(QWidget *parent = nullptr);

    QOrderArea *area() const { return m_area; }
    QScrollArea *scrollArea() const { return m_scroll; }

signals:
    void windowClose();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QOrderArea *m_area = nullptr;
    QScrollArea *m_scroll = nullptr;
    QHBoxLayout *m_layout = nullptr;
};

// The program window whose program has the number; its caption, or empty without one.
QString programCaptionOf(int number);
// One instruction line of the view, or empty for a record that shows none.
QString orderLineText(const stOrderItem &item, int step);
