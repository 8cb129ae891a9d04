#pragma once
// The program properties dialog "程序属性": renames a program (its tree item, tab, window and
// the ladder window take the new caption) and sets or unlocks its 4-character protection
// password. The password is an editor lock kept in plain text in the project and the code
// image, as files and PLC need it; it is never shown, logged or left in a field.

#include <QDialog>
#include <QMap>

#include "ladder/ProgramRegistry.h"

class QLadderMain;
class Ui_QNewSubProDlg;

class QNewSubProDlg : public QDialog
{
    Q_OBJECT
public:
    // programInfo: the PRG_INFO inside a program of the open project, changed in place.
    explicit QNewSubProDlg(PRG_INFO *programInfo, QWidget *parent = nullptr);
    ~QNewSubProDlg() override;

    // Caption tail ("OB0)", "SBR3)", "INTR5)") to the number shown after its tag.
    static QMap<QString, int> buildProgramNameList();
    // Equality of two texts that takes the same time for every text of one length.
    static bool sameSecret(const QString &a, const QString &b);

signals:
    void newSubPro(QString name);

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_bPassword_clicked(bool checked);
    void on_DeblockingBtn_clicked();

private:
    void loadProgramInfo();
    bool checkPassword();
    // The caption of the edited program: its window's, else the one whose menu opened.
    QString selectedCaption() const;
    QLadderMain *programWindow() const;
    // After a new lock: the undo steps go and a shown program is hidden by the main window.
    void applyLock();
    void clearPasswordFields();
    void warn(const QString &title, const QString &text);
    // Steps 8 to 10 of OK: the tree item, tab, window and ladder window get the new caption;
    // false after the warning of a number clash.
    bool relabel(const QString &selected, const QString &name, quint16 number);

    Ui_QNewSubProDlg *ui;
    QMap<QString, int> nameList;
    PRG_INFO *programInfo;
};
