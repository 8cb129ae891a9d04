#pragma once
// "通信命令": the dialog of a free-port SEND or REV box. The user chooses the PLC's port and types
// the first register of the data and its length; both may be names of the variable table. OK
// checks them with the operand library and writes the three operands into the element.

#include <QDialog>

class GraphIOElemBase;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

struct Ui_QFREEDOMEditDlg
{
    QLabel *label = nullptr;
    QComboBox *COM_ID = nullptr;
    QLabel *label_2 = nullptr;
    QLineEdit *freedomstart = nullptr;
    QGroupBox *groupBox = nullptr;
    QLabel *label_3 = nullptr;
    QLineEdit *sendlen = nullptr;
    QPushButton *OKpushButton = nullptr;
    QPushButton *CancelpushButton = nullptr;

    void setupUi(QDialog *dialog);
};

class QFREEDOMEditDlg : public QDialog
{
    Q_OBJECT
public:
    // element: the SEND or REV box edited (not owned); changed by a successful OK only.
    explicit QFREEDOMEditDlg(GraphIOElemBase *element, QWidget *parent = nullptr);
    ~QFREEDOMEditDlg() override;

    Ui_QFREEDOMEditDlg *ui = nullptr;

private slots:
    void on_OKpushButton_clicked();
    void on_CancelpushButton_clicked();

private:
    void loadOperands();
    void refuse(QLineEdit *field, const QString &text);

    GraphIOElemBase *element = nullptr;
};
