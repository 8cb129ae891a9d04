#pragma once
// "图形导入": the project's imported graphics in a table (row i shows importedGraphics[i]).
// Imports a DXF drawing as a further graphic, deletes one, takes each graphic's plane system,
// speed, acceleration and deceleration, and exports one as a converted-graphic file.

#include <QDialog>
#include <QString>

class CADGraphPlaneSYS;
class Ui_GraphImport;

class GraphImport : public QDialog
{
    Q_OBJECT

public:
    explicit GraphImport(QWidget* parent = nullptr);
    // The list is emptied and its graphics destroyed: nothing uses a graphic once its view is
    // gone (the project close and the graphics upload empty the list before they discard it).
    ~GraphImport() override;

signals:
    // A graphic was deleted; index is where it stood in importedGraphics (its former row).
    void GraphDelete(int index);

public slots:
    // Shows the sum of the size column.
    void UpdateDataSize();

public:
    // Selects the graphic's row and refreshes its line count and size. Nothing signals it; not
    // a slot, so the form's connection by name does not look for a "comboBox" child.
    void on_comboBox_selectChange(CADGraphPlaneSYS* graphic);

private slots:
    void on_btn_import_clicked();
    void on_btn_export_clicked();
    void on_btn_delete_clicked();
    void on_btn_OK_clicked();
    void on_btn_help_clicked();

protected:
    // Every plane selector shows its graphic's stored plane again.
    void showEvent(QShowEvent* event) override;

private:
    void initTable();
    // Builds the graphic's path if not yet built, then fills the row from it.
    void fillRow(quint16 row, CADGraphPlaneSYS* graphic);
    void appendGraphic(CADGraphPlaneSYS* graphic);
    // Checks the operand texts of every row; stores all rows into the graphics, or none.
    bool applyTable();
    void warn(const QString& text);

    Ui_GraphImport* ui;
};

// The last path chosen in a DXF open dialog of the graphic import (empty: the default place).
extern QString lastDxfFilePath;

// Asks for a folder and writes the graphic's converted-graphic file "<name>.tvd" into it.
// False when the preview cannot be made or the file cannot be written (the old file is then
// kept); true when written or when the user cancelled.
bool exportGraphicFile(CADGraphPlaneSYS* graphic, QWidget* parent);
