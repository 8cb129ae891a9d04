#pragma once
// The one main window: project container reached through g_mainWindow.

#include <QMainWindow>
#include <QVector>

#include "common/InstructionCodes.h"

class QLadderMain;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Fills orderMap with every instruction name and palette symbol.
    void initOrderMap();

    OrderMap orderMap;                     // instruction name / symbol -> ladder code
    QLadderMain *currentProgram = nullptr; // program window being edited
    QVector<QLadderMain *> programWindows; // all program windows, main program first

    // ---- ladder compile (app/MainWindowCompile.cpp) ----
    // Text of a rule-check result (SYNTAX_ERRCODE_E); empty for 0, "未知错误" for an unknown one.
    QString getErrorMsg(int code) const;
    // Checks and converts the program of every program window in order and builds the code
    // image. At the first failure that window becomes current, its canvas shows the fault, the
    // text goes to compileMessage and, unless the host ordered the compile, into a box;
    // conversionOk tells the outcome.
    void convertAllLadders();
    bool compileFromHost = false; // the running compile was ordered by the host: no boxes
    bool conversionOk = false;
    QString compileMessage;
};

extern MainWindow *g_mainWindow;
