#pragma once
// Editor of the five plane systems: one shown at a time, chosen in a combo box. The table of a
// plane system is made the first time it is shown (and then lives in planeSystemMap and
// pulseTableIdMap); the shown settings are checked and stored when the user turns to another
// plane system or presses OK. The main window keeps one such dialog for the project; its
// destruction ends every plane-system table.

#include "common/GraphIOElemVar.h"

#include <QDialog>

class Ui_ZelDlgOfPulsePlaneSYS;
class ZelPulseTableDataOfPlaneSYS;

class ZelDlgOfPulsePlaneSYS : public QDialog
{
    Q_OBJECT
public:
    // Without a table, plane system 1 is shown (made when there is none).
    ZelDlgOfPulsePlaneSYS(ZelPulseTableDataOfPlaneSYS* table, QWidget* parent);
    // Deletes every table of planeSystemMap and empties it.
    ~ZelDlgOfPulsePlaneSYS() override;

    ZelPulseTableDataOfPlaneSYS* currentTable() const { return table; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void on_comboBox_Plane_currentIndexChanged(int index);
    void on_btn_OK_clicked();
    void on_btn_help_clicked();
    void on_Isuse_clicked(bool checked);
    void on_comboBox_unit_currentTextChanged(const QString& text);
    void on_edit_ShowAddr_editingFinished();

private:
    void loadFromTable();
    // The thirteen checks in order; the first refused field gets the focus and one warning.
    // Nothing is written unless all pass.
    bool storeToTable();
    void showAddrRange(const stGraphIOElemVar& first);
    void setFieldsEnabled(bool enabled);
    void setUnitLabels(const QString& unit);

    Ui_ZelDlgOfPulsePlaneSYS* ui;
    ZelPulseTableDataOfPlaneSYS* table = nullptr;
};

// The dialog the main window keeps for the open project (null before its first use).
ZelDlgOfPulsePlaneSYS* keptPlaneSystemDialog();
// The kept dialog, made over `parent` on first use.
ZelDlgOfPulsePlaneSYS* planeSystemDialogFor(QWidget* parent);
// The end of the project's plane systems (close, upload): the kept dialog is discarded, which
// deletes them; without one they are deleted here.
void endPlaneSystems();
