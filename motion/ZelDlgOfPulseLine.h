#pragma once
// Editors of a line table and of an arc table (float and integer classes alike): the plane
// system, the unit (shown, never changed) and the one segment in an embedded segment editor.
// The mapping of the data to D registers with its start address and register range exists on
// the form but is hidden. OK stores plane, segment and mapping choice into the table and
// accepts; any other way out leaves the table as it was.

#include "common/GraphIOElemVar.h"
#include "motion/PolylineSegment.h"

#include <QDialog>
#include <QVector>

class InterpolationTableData;
class Ui_InterpolationDialogCommon;
class Ui_ZelDlgOfPulseCircle;
class Ui_ZelDlgOfPulseLine;
class ZelPulseArcOfPolyline;
class ZelPulseLineOfPolyline;
class ZelPulseTableDataOfCircle;
class ZelPulseTableDataOfLine;

// What the two dialogs share; each adds its editor and its register range.
class InterpolationDialog : public QDialog
{
    Q_OBJECT
public:
    ~InterpolationDialog() override;

protected:
    InterpolationDialog(InterpolationTableData* table, QWidget* parent);
    // After the derived form is set up (so its slots connect by name): the title, the fixed
    // size, the hidden mapping group.
    void setUpForm(Ui_InterpolationDialogCommon* form);

    // Fills the dialog from the table; the editor must exist.
    void loadFromTable();
    void refreshRegisterAddresses();
    void showSegment(const stPolylineSegment& segment, int number);
    void warnAddress();

    // The editor's side of the steps.
    virtual void editorLoad(const stPolylineSegment& segment, int number) = 0;
    virtual void editorSetUnit(const QString& unit) = 0;
    virtual void editorShowAddresses(const stGraphIOElemVar& start, int words, bool mapped) = 0;
    virtual bool editorCollect(stPolylineSegment& segment) = 0;
    // Shows the range of registers the instruction takes from `first`.
    virtual void showAddrRange(const stGraphIOElemVar& first, int delta) = 0;
    virtual bool hasEditor() const = 0;

    Ui_InterpolationDialogCommon* form = nullptr;
    InterpolationTableData* table;
    QVector<stPolylineSegment> workSegments;
    stGraphIOElemVar startAddr;

protected slots:
    void on_comboBox_2_currentIndexChanged(int index);
    void on_check_OnlyUseAddr_currentIndexChanged(int index);
    void on_edit_startAddr_editingFinished();
    void on_btn_OK_clicked();
};

class ZelDlgOfPulseLine : public InterpolationDialog
{
    Q_OBJECT
public:
    ZelDlgOfPulseLine(ZelPulseTableDataOfLine* table, QWidget* parent);
    ~ZelDlgOfPulseLine() override;

    ZelPulseLineOfPolyline* editor() const { return lineEditor; }

private slots:
    void on_btn_Help_clicked();

private:
    void editorLoad(const stPolylineSegment& segment, int number) override;
    void editorSetUnit(const QString& unit) override;
    void editorShowAddresses(const stGraphIOElemVar& start, int words, bool mapped) override;
    bool editorCollect(stPolylineSegment& segment) override;
    void showAddrRange(const stGraphIOElemVar& first, int delta) override;
    bool hasEditor() const override { return lineEditor != nullptr; }

    Ui_ZelDlgOfPulseLine* ui;
    ZelPulseLineOfPolyline* lineEditor = nullptr;
};

class ZelDlgOfPulseCircle : public InterpolationDialog
{
    Q_OBJECT
public:
    ZelDlgOfPulseCircle(ZelPulseTableDataOfCircle* table, QWidget* parent);
    ~ZelDlgOfPulseCircle() override;

    ZelPulseArcOfPolyline* editor() const { return arcEditor; }

private slots:
    void on_btn_Help_clicked();
    // The arc editor's type choice: the range follows the words it will take.
    void on_CircleTypeChange(int delta);

private:
    void editorLoad(const stPolylineSegment& segment, int number) override;
    void editorSetUnit(const QString& unit) override;
    void editorShowAddresses(const stGraphIOElemVar& start, int words, bool mapped) override;
    bool editorCollect(stPolylineSegment& segment) override;
    void showAddrRange(const stGraphIOElemVar& first, int delta) override;
    bool hasEditor() const override { return arcEditor != nullptr; }

    Ui_ZelDlgOfPulseCircle* ui;
    ZelPulseArcOfPolyline* arcEditor = nullptr;
};
