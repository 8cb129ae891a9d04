#pragma once
// The element find and replace dialog ("软元件查找/替换"): old and new element, points,
// direction and the options the walks read; it refuses protected programs and hands the work
// to the search and replace members of the current program's canvas. The main window keeps
// one instance (MainWindow::elemReplaceDlg).

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The form: one pointer per widget in the form's order.
class Ui_QElementReplace
{
public:
    QLineEdit *sOldElementName;
    QLineEdit *sNewElementName;
    QGroupBox *nDirection;
    QRadioButton *beginButton;
    QRadioButton *upButton;
    QRadioButton *downButton_2;
    QLabel *label;
    QLabel *lable1;
    QPushButton *findButton;
    QPushButton *replaceButton;
    QPushButton *allReplaceButton;
    QPushButton *cancel;
    QSpinBox *pointBox;
    QLabel *label_3;
    QCheckBox *checkBox;
    QComboBox *comboBox;
    QCheckBox *checkBox_2;
    QComboBox *comboBox_2;
    QComboBox *comboBox_3;
    QLabel *label_2;
    QCheckBox *checkout;

    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);
};

class QElementReplace : public QWidget
{
    Q_OBJECT
public:
    explicit QElementReplace(QWidget *parent = nullptr);
    ~QElementReplace() override;

    // Before every showing: restart, pre-fill the old element, refill the lists, read the
    // check boxes. Nothing without a current program window.
    void prepare();

    Ui_QElementReplace *ui = nullptr;
    // The options the walks read.
    bool programOnly = false;
    bool useNetworkRange = false;
    bool outputsOnly = false;
    int firstNetwork = 0;
    int lastNetwork = 0;
    int direction = 2; // 0 from the start, 1 upwards, 2 downwards
    QString oldText;
    QString newText;
    QString pointsText;
    QString extraText; // handed to the replace engine, always empty

public slots:
    void on_findButton_clicked();
    void on_replaceButton_clicked();
    void on_allReplaceButton_clicked();
    void on_cancel_clicked();
    void on_beginButton_clicked();
    void on_upButton_clicked();
    void on_downButton_2_clicked();
    void on_checkBox_clicked(bool on);
    void on_checkBox_2_clicked(bool on);
    void on_checkout_clicked(bool on);
    void on_comboBox_currentTextChanged(const QString &caption);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void restart();
    void fillNetworkLists(int count);
    // The range check of the find; false after "指定网络错误".
    bool checkRange(bool restartOnChange);
    // The old and new texts from the fields; false after "替换元件设置错误".
    bool takeReplaceTexts();
    void warnProtected();
};
