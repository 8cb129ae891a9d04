#pragma once
// The operand hint popup of the instruction entry: a small yellow frameless child of the main
// window showing the hint lines of the typed instruction (InstructionHints.h), the operand under the
// cursor in bold. It takes no focus, so typing stays in the dialog.

#include <QPoint>
#include <QStringList>
#include <QVector>
#include <QWidget>

namespace Ui {
class TWidget;
}

class TWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TWidget(QWidget *parent = nullptr);
    ~TWidget() override;

    // parts: the upper-cased words of the instruction line; blanks: the blanks in it. Shows
    // the hints of the first word with operand blanks - 1 in bold, or hides when there are none.
    void setHints(const QStringList &parts, ushort blanks);
    // To (x + 80, y - 80) in the parent's coordinates.
    void moveNear(int x, int y);

    QStringList hints() const { return m_hints; }
    // Operand line in bold, counted from the first operand line; 0xFFFF for none.
    ushort emphasis() const { return m_emphasis; }
    // Baseline start of each operand line: rows of lines 35 pixels apart plus their width in
    // the comment font, a new row 20 pixels lower once a start reaches width - 49.
    QVector<QPoint> operandLinePlaces() const;

public slots:
    // The cursor is in word n of the line: operand n - 1 in bold.
    void SetEmphasis(ushort n);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::TWidget *ui;
    QStringList m_hints;
    ushort m_emphasis = 0xFFFF;
};
