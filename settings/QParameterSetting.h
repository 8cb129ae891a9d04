#pragma once
// The PLC parameter dialog "PLC参数设置": a list of four pages (communication, input filter,
// retentive ranges, analog channels) that edit the project's parameter record in place. OK
// saves the pages in order and shows the first that refuses; every other way out (cancel, the
// close box, Escape) puts back the whole record as it was when the dialog was built.
// Its openers build it over their window, run it modally (through the prompt service's
// runDialog) and destroy it.

#include <QDialog>
#include <QList>

#include "settings/PlcSettings.h"

namespace Ui {
class QParameterSetting;
}
class QANALOGSETTING;
class QCOMMUNICATIONSETTING;
class QFILTERINGSETTING;
class QKEEPSETTING;

class QParameterSetting : public QDialog
{
    Q_OBJECT
public:
    explicit QParameterSetting(QWidget *parent = nullptr, PlcSettings &settings = g_plcSettings);
    ~QParameterSetting() override;

    // Restores the record, then closes with Rejected: cancel, Escape and the close box (whose
    // event QDialog turns into a reject) all come here.
    void reject() override;

    // The pages, children of the page box, in row order.
    QList<QWidget *> pages;
    QCOMMUNICATIONSETTING *communicationPage = nullptr;
    QFILTERINGSETTING *filterPage = nullptr;
    QKEEPSETTING *keepPage = nullptr;
    QANALOGSETTING *analogPage = nullptr;
    PlcSettings savedSettings; // the record as the dialog found it

private slots:
    void on_listWidget_currentRowChanged(int row);
    void on_ptn_over_clicked();
    void on_ptn_cancel_clicked();
    void on_ptn_help_clicked();

private:
    // Creates the four pages in the page box, the first one shown, and their list rows.
    void buildPages();
    // The list rows' names, in page order.
    static QStringList pageNames();

    Ui::QParameterSetting *ui;
    PlcSettings &m_settings;
};

// The download dialog's "修改": builds the dialog over `parent`, runs it modally and returns its
// result (QDialog::Accepted after a successful OK); nothing else.
int runPlcParameterDialog(QWidget *parent);

// The main window's "PLC设置": runs the dialog as above, then marks the project modified,
// whether the user confirmed or not.
void editPlcParameters(QWidget *parent);
