/*
 * For each window, declares a Ui_ holder of raw child pointers and a QWidget subclass that owns
 * one holder through its public ui member. Q_DECLARE_TR_FUNCTIONS gives each Ui_ class a tr() in
 * its window's translation context, so its texts translate as if the window itself asked. The
 * integer fields keep the radio choice last clicked and go out with the action signals. Slot names
 * follow on_<object name>_<signal>, so renaming an object or a slot silently breaks its binding.
 */
#pragma once
// The small find dialogs that only collect their parameters and send them to the canvas:
// contact/coil find, instruction replace, contact/coil use list and comment find; and the
// element find window that no command opens. Each builds its form in code (Ui_<class>) and
// binds its slots by object name.

#include <QCoreApplication>
#include <QString>
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class Ui_QPointFind
{
    Q_DECLARE_TR_FUNCTIONS(QPointFind)

public:
    QLabel *label;
    QComboBox *nElementType;
    QLabel *label_2;
    QComboBox *nElementName;
    QPushButton *findButton;
    QPushButton *cancel;
    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);
};

class QPointFind : public QWidget
{
    Q_OBJECT
public:
    explicit QPointFind(QWidget *parent = nullptr);
    ~QPointFind() override;
    // Created in the constructor and deleted in the destructor; the widgets it points to belong to
    // the window.
    Ui_QPointFind *ui = nullptr;
    // Both fields are set from the two combo boxes on each find click, just before pointFind
    // carries the same values.
    QString elementType;
    QString elementName;
signals:
    void pointFind(QString type, QString name);
public slots:
    void on_findButton_clicked();
    void on_cancel_clicked();
};

class Ui_QOrderReplace
{
    Q_DECLARE_TR_FUNCTIONS(QOrderReplace)

public:
    QLabel *label;
    QLabel *label_2;
    QLabel *label_3;
    QLabel *label_4;
    QComboBox *nOldOrderName;
    QLineEdit *sOldElementName;
    QComboBox *nNewOrderName;
    QLineEdit *sNewElementName;
    QGroupBox *groupBox;
    QRadioButton *beginButton;
    QRadioButton *downButton;
    QRadioButton *areaButton;
    QComboBox *area0;
    QComboBox *area1;
    QPushButton *findButton;
    QPushButton *replaceButton;
    QPushButton *allButton;
    QPushButton *cancel;
    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);
};

class QOrderReplace : public QWidget
{
    Q_OBJECT
public:
    explicit QOrderReplace(QWidget *parent = nullptr);
    ~QOrderReplace() override;
    Ui_QOrderReplace *ui = nullptr;
    int direction = 0; // 0 from the start, 1 downwards, 2 range
signals:
    void findOrder(int direction, QString order, QString element);
    // Sent instead of findOrder when direction is 2, adding the two range texts from area0 and
    // area1.
    void findOrder1(int direction, QString order, QString element, QString from, QString to);
    // Carries no range texts, whatever the direction.
    void replaceOrder(int direction, QString oldOrder, QString oldElement, QString newOrder,
                      QString newElement);
public slots:
    void on_beginButton_clicked();
    void on_downButton_clicked();
    void on_areaButton_clicked();
    void on_findButton_clicked();
    void on_replaceButton_clicked();
    void on_allButton_clicked();
    void on_cancel_clicked();
};

class Ui_QElementUseList
{
    Q_DECLARE_TR_FUNCTIONS(QElementUseList)

public:
    QLabel *label;
    QComboBox *elementBox;
    QLabel *label_2;
    QComboBox *findBox;
    QLabel *label_3;
    QTableWidget *ElementUseList;
    QGroupBox *groupBox;
    QRadioButton *nothingButton;
    QRadioButton *bitButton;
    QRadioButton *byteButton;
    QGroupBox *groupBox_2;
    QRadioButton *noteButton;
    QRadioButton *viewButton;
    QRadioButton *fbButton;
    QPushButton *runButton;
    QPushButton *cancel;
    QPushButton *pushButton_3;
    QLabel *label_4;
    QLineEdit *noteEdit;
    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);
};

class QElementUseList : public QWidget
{
    Q_OBJECT
public:
    explicit QElementUseList(QWidget *parent = nullptr);
    ~QElementUseList() override;
    Ui_QElementUseList *ui = nullptr;
    // noteButton sets 0, viewButton sets 1 and fbButton sets 2; the start value of 1 matches the
    // button checked at start.
    int display = 1;    // 0, 1, 2
    int findOption = 3; // 3 none, 4 bit, 5 multi-word
    // Both texts are refreshed from the two combo boxes on each run click, before useList is
    // emitted.
    QString elementText;
    QString rangeText;
signals:
    void useList(int display, int option, QString element, QString range);
public slots:
    void on_noteButton_clicked();
    void on_viewButton_clicked();
    void on_fbButton_clicked();
    void on_nothingButton_clicked();
    void on_bitButton_clicked();
    void on_byteButton_clicked();
    void on_runButton_clicked();
    void on_cancel_clicked();
};

class Ui_QnoteFind
{
    Q_DECLARE_TR_FUNCTIONS(QnoteFind)

public:
    QLabel *label;
    QComboBox *noteBox;
    QGroupBox *groupBox;
    QRadioButton *beginButton;
    QRadioButton *downButton;
    QRadioButton *upButton;
    QGroupBox *groupBox_2;
    QLabel *label_2;
    QLabel *label_3;
    QLabel *label_4;
    QLineEdit *stepEdit;
    QPushButton *findButton;
    QPushButton *cancel;
    QPushButton *pushButton_3;
    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);
};

class QnoteFind : public QWidget
{
    Q_OBJECT
public:
    explicit QnoteFind(QWidget *parent = nullptr);
    ~QnoteFind() override;
    Ui_QnoteFind *ui = nullptr;
    int direction = 0; // 0 from the start, 1 downwards, 2 upwards
signals:
    // The step goes out as raw line-edit text.
    void noteFind(int direction, QString note, QString step);
public slots:
    void on_beginButton_clicked();
    void on_downButton_clicked();
    void on_upButton_clicked();
    void on_findButton_clicked();
    void on_cancel_clicked();
};

class Ui_QElementFind
{
    Q_DECLARE_TR_FUNCTIONS(QElementFind)

public:
    QGroupBox *nFindOption;
    QRadioButton *nothingButton;
    QRadioButton *bitButton;
    QRadioButton *byteButton;
    QGroupBox *nDirection;
    QRadioButton *beginButton;
    QRadioButton *downButton;
    QRadioButton *upButton;
    QLabel *label;
    QComboBox *sElementName;
    QPushButton *findButton;
    QPushButton *cancel;
    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);
};

class QElementFind : public QWidget
{
    Q_OBJECT
public:
    explicit QElementFind(QWidget *parent = nullptr);
    ~QElementFind() override;
    Ui_QElementFind *ui = nullptr;
    int direction = 0;  // 0 from the start, 1 downwards, 2 upwards
    int findOption = 3; // 3 none, 4 bit, 5 multi-word
    // Holds the text of the last find click, even when that text was rejected.
    QString elementText;
    // The element text rule: not empty, a lower-case letter a-z, then only digits.
    static bool isElementText(const QString &text);
signals:
    // Emitted only for text that passes isElementText.
    void findNext(int direction, int option, QString text);
public slots:
    void on_nothingButton_clicked();
    void on_bitButton_clicked();
    void on_byteButton_clicked();
    void on_beginButton_clicked();
    void on_downButton_clicked();
    void on_upButton_clicked();
    void on_findButton_clicked();
    void on_cancel_clicked();
protected:
    // Return and Enter start a find; all other keys reach QWidget.
    void keyPressEvent(QKeyEvent *event) override;
};
