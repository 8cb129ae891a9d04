#pragma once
// The element comment dialog: lists the rows of the comment table by element name, filters
// them by kind or by the beginning of the name, lets the comments be edited in a working copy,
// applies the copy to the table (handing the comments to the variable table too) and exports
// the listed rows to comment.csv.
//
// Every listed row keeps its kind and address, so storing the list's texts back needs no
// parse of its names. Without the address library the list stays empty, the filters list
// nothing and OK changes nothing.

#include <QDialog>
#include <QString>
#include <QVector>

#include "ladder/ElemCommentEntry.h"

class QExportDlg;
class QStandardItemModel;
class QTableView;
class Ui_QNoteView;

class QNoteView : public QDialog
{
    Q_OBJECT
public:
    explicit QNoteView(QWidget *parent = nullptr);
    ~QNoteView() override;

    // Columns of the list; the alias column stays hidden and empty.
    enum Column { NameColumn = 0, CommentColumn = 1, AliasColumn = 2 };

private slots:
    void on_ok_clicked();   // apply
    void on_ok_2_clicked(); // close without applying
    void on_pushButton_clicked();
    void on_pushButton_2_clicked(); // export
    void on_pushButton_3_clicked();
    void on_pushButton_4_clicked();
    void on_pushButton_5_clicked();
    void on_pushButton_6_clicked();
    void on_pushButton_7_clicked();
    void on_pushButton_8_clicked();
    void on_pushButton_9_clicked();
    void on_pushButton_10_clicked();
    void on_pushButton_11_clicked();
    void on_pushButton_12_clicked();
    void on_pushButton_13_clicked();
    void on_pushButton_14_clicked();
    void on_pushButton_15_clicked();
    void on_pushButton_16_clicked();
    void on_comboBox_textChanged(const QString &text);
    void export_event(QString folder);

private:
    // The name of a row (sets kindPrefix to the kind's prefix).
    QString elementName(qint32 kind, quint16 address);
    void appendRow(const QString &name, const QString &comment, qint32 kind, quint16 address);
    void showAll();
    void filterRows(const QString &text);
    void storeViewComments();
    // Empties the list, then lists the rows of workTable that pass the filter.
    void listRows(const QString &filter);
    void setFilterText(const QString &text);

    QExportDlg *exportDlg = nullptr;
    QString kindPrefix;
    Ui_QNoteView *ui;
    QVector<ElemCommentGroup> workTable;
    QTableView *tableView;
    QStandardItemModel *model;
    int rowCount = 0;
};
