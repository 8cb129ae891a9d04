#pragma once
// The new-project dialog: the PLC model, and when the box is ticked the project's name and
// folder. OK checks the name, makes the chosen model current and emits the name and the folder;
// the main window creates the project and closes the dialog. While the dialog stays open after
// the signal (nothing was created) the model of the open project is put back.

#include <QString>
#include <QWidget>

class Ui_QNewProject;

class QNewProject : public QWidget
{
    Q_OBJECT
public:
    explicit QNewProject(QWidget *parent = nullptr);
    ~QNewProject() override;

    QString projectPath;  // the folder handed over; empty while the box is clear
    QString projectName;  // the name handed over
    QString browsedPath;  // the last folder chosen with the browse button, with a trailing "/"
    Ui_QNewProject *ui = nullptr;

    // The nine characters a project name must not hold.
    static QString forbiddenNameCharacters();
    // A chosen folder as the field shows it: with one trailing "/".
    static QString folderText(const QString &chosen);

signals:
    void okBtnClicked(QString name, QString folder);

public slots:
    // The OK step: the checks, the model code, the signal.
    void clickedOkBtn();
    void on_checkBox_clicked(bool checked);
    void on_viewButton_clicked();

protected:
    // Return and Enter run the OK step; every other key is taken without effect.
    void keyPressEvent(QKeyEvent *event) override;
};
