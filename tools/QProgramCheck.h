#pragma once
// The program check dialog "程序检查": finds output coils (OUT, OUTIM in the last column) that
// drive one operand more than once, in all programs or in the one shown, lists each with its
// program, line and reason, and jumps to a coil on a double click. Of its five checks only
// the multiple-coil check can be chosen.
//
// QParameterCheck "参数检查" is a form of check boxes with OK and Cancel; it checks nothing.

#include <QDialog>
#include <QList>
#include <QStringList>
#include <QVector>

#include "common/GraphIOElemVar.h"

class GraphIOElemBase;
class LadNetworkNode;
class Ui_QParameterCheck;
class Ui_QProgramCheck;

// The coils of one operand (kind and number of the first operand), in order of appearance.
// Entry k of lines, programs and elements belongs to the same coil.
struct CoilUseRecord
{
    stGraphIOElemVar operand;            // copy of the first coil's first operand
    QVector<qint32> lines;               // running row number within its program, from 0
    QStringList programs;                // caption of the coil's program window
    QVector<GraphIOElemBase *> elements; // the coil cells; not owned, valid while the dialog runs
};

// The result of the last run; emptied at the start of each run.
extern QVector<CoilUseRecord> g_coilUseList;

class QProgramCheck : public QDialog
{
    Q_OBJECT
public:
    explicit QProgramCheck(QWidget *parent = nullptr);
    ~QProgramCheck() override;

    // Adds the coils of the program window at that index of the main window to g_coilUseList.
    void checkProgram(const QList<LadNetworkNode *> &networks, int programIndex);
    // The same for networks of a program shown under caption.
    static void collectCoils(const QList<LadNetworkNode *> &networks, const QString &caption);
    // True for an OUT or OUTIM cell with at least one operand.
    static bool isCoil(const GraphIOElemBase *cell);
    // Empties g_coilUseList.
    static void clearCoilUses();
    // Rebuilds the table from g_coilUseList: one row per coil of an operand with several.
    void showResults();

private slots:
    void on_m_executeBtn_clicked();
    void on_m_closeBtn_clicked();
    void on_tableWidget_cellDoubleClicked(int row, int column);

private:
    void warn(const QString &text);

    Ui_QProgramCheck *ui;
};

class QParameterCheck : public QDialog
{
    Q_OBJECT
public:
    explicit QParameterCheck(QWidget *parent = nullptr);
    ~QParameterCheck() override;

private slots:
    void on_m_okBtn_clicked();
    void on_m_cancelBtn_clicked();

private:
    Ui_QParameterCheck *ui;
};
