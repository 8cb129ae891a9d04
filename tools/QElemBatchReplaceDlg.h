#pragma once
// The batch replace dialog ("软元件批量替换"): up to ten rows of old element, new element and
// points, applied one after the other to the chosen program or to all programs by the
// canvas's batch walk. The main window keeps one instance (MainWindow::batchReplaceDlg).

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;
class QTextEdit;

class Ui_QElemBatchReplaceDlg
{
public:
    QTextEdit *textEdit;
    QComboBox *comboBox;
    QPushButton *pushButton;
    QPushButton *pushButton_2;
    QCheckBox *checkBox;

    void setupUi(QDialog *form);
    void retranslateUi(QDialog *form);
};

class QElemBatchReplaceDlg : public QDialog
{
    Q_OBJECT
public:
    explicit QElemBatchReplaceDlg(QWidget *parent = nullptr);
    ~QElemBatchReplaceDlg() override;

    // The captions of the program windows, main program first.
    void fillProgramList();

    // What the canvas's batch walk reads while a row is applied.
    QString oldElemText;
    QString newElemText;
    QString pointsText;
    QString startProgramTitle;
    bool programOnly = false;
    QTableWidget *table = nullptr;
    Ui_QElemBatchReplaceDlg *ui = nullptr;

public slots:
    void on_checkBox_clicked(bool on);
    void on_comboBox_currentTextChanged(const QString &text);
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    QString cellText(int row, int column) const;
    // Selects the row and warns; the run ends.
    void refuseRow(int row, const QString &text);
};
