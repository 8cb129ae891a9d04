#pragma once
// The export folder dialog: asks for the folder an export writes into. It starts with the
// folder last confirmed in any export folder dialog, OK remembers the text in the main window
// and hands it on through ok(QString); the dialog itself writes nothing and checks nothing.

#include <QDialog>
#include <QString>

class Ui_QExportDlg;

class QExportDlg : public QDialog
{
    Q_OBJECT
public:
    explicit QExportDlg(QWidget *parent = nullptr);
    ~QExportDlg() override;

    QString path; // the folder text confirmed by the last OK, as typed or browsed

signals:
    void ok(QString folder);

private slots:
    void on_pushButton_clicked();   // browse
    void on_pushButton_2_clicked(); // OK
    void on_pushButton_3_clicked(); // cancel

private:
    Ui_QExportDlg *ui;
};

// A folder the chooser returned, as the folder field shows it: native separators and one
// trailing separator.
QString exportFolderText(const QString &chosen);
