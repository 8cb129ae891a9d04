#pragma once
// The new-project dialog (least form): model, project name and folder; OK emits the name and
// the folder after the name checks.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

class QNewProject : public QDialog
{
    Q_OBJECT
public:
    explicit QNewProject(QWidget *parent = nullptr);

    QComboBox *sPLCModelIndex = nullptr;
    QLineEdit *sProjectName = nullptr;
    QLineEdit *sProjectPath = nullptr;
    QPushButton *okButton = nullptr;

signals:
    void okBtnClicked(QString name, QString folder);

private slots:
    void onOk();
};
