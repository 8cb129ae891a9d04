#pragma once
// The program properties dialog "程序属性": name, index within the kind, the 4-character
// program password (set with confirmation) and the unlocking of a protected program. On OK the
// program's tree item, tab, window and the ladder window take the new caption.

#include <QDialog>

#include "ladder/ProgramRegistry.h"

class QLineEdit;
class QPushButton;
class QSpinBox;
class ZelPLCLadder;

class QNewSubProDlg : public QDialog
{
    Q_OBJECT
public:
    // info: the PRG_INFO of a program of the open project, edited in place.
    explicit QNewSubProDlg(PRG_INFO *info, QWidget *parent = nullptr);

    QLineEdit *nameEdit = nullptr;
    QSpinBox *numberEdit = nullptr;   // index within the kind
    QLineEdit *passwordEdit = nullptr;
    QLineEdit *confirmEdit = nullptr;
    QLineEdit *unlockEdit = nullptr;  // the stored password, to unlock
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;

private slots:
    void on_okButton_clicked();

private:
    // False after the warning of the first refused field.
    bool applyName(ZelPLCLadder *program);
    bool applyNumber(ZelPLCLadder *program);
    bool applyPassword(ZelPLCLadder *program);
    void warn(const QString &text, QLineEdit *field);

    PRG_INFO *m_info;
};
