#pragma once
// "工具条": shows or hides the project dock, the three tool bars and the status bar of the main
// window. The boxes start as the window stands; only "确定" applies them.

#include <QDialog>

class Ui_QToolDialog;

class QToolDialog : public QDialog
{
    Q_OBJECT
public:
    explicit QToolDialog(QWidget *parent = nullptr);
    ~QToolDialog() override;

private slots:
    void on_ok_btn_clicked();
    void on_cancel_btn_clicked();
    void on_init_btn_clicked();

private:
    Ui_QToolDialog *ui;
};
