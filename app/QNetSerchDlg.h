#pragma once
// "网络查找": scrolls the current program to the network of the number entered and makes the
// first cell of its first row current. Stays open after a search.

#include <QDialog>
#include <QPoint>

class Ui_QNetSerchDlg;

class QNetSerchDlg : public QDialog
{
    Q_OBJECT
public:
    explicit QNetSerchDlg(QWidget *parent = nullptr);
    ~QNetSerchDlg() override;

signals:
    void sendPos(QPoint point);

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    Ui_QNetSerchDlg *ui;
};
