#pragma once
// "图形绘制": the two operands of the graphic-drawing instruction BLOCK: the graphic, chosen by
// its position in importedGraphics and stored as a K constant, and the line-state bit (Y or M).

#include <QDialog>

class GraphIOElemBase;
class Ui_ZelDlgOfPulseBlock;

class ZelDlgOfPulseBlock : public QDialog
{
    Q_OBJECT

public:
    // element: a BLOCK cell with its two operands (not owned).
    ZelDlgOfPulseBlock(GraphIOElemBase* element, QWidget* parent = nullptr);
    ~ZelDlgOfPulseBlock() override;

private slots:
    void on_btn_Cancel_clicked();
    // Checks both fields; stores the operands, moves their use counts and accepts.
    void on_btn_OK_clicked();

private:
    void loadFromElement();
    void warn(const QString& text);

    Ui_ZelDlgOfPulseBlock* ui;
    GraphIOElemBase* element;
};
