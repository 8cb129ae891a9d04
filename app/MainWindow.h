#pragma once
// The one main window: project container reached through g_mainWindow.

#include <QMainWindow>
#include <QVector>

#include "common/InstructionCodes.h"
#include "tools/ElemInitData.h"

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

    // Element initial values of the project (saved with it), and the initial-value dialog's
    // working copy of their image while it is open (not saved).
    ElemInitData elemInitData;
    QByteArray elemInitBytes;
    // Folder last confirmed in an export folder dialog; empty at start, not saved.
    QString lastExportFolder;
};

extern MainWindow *g_mainWindow;
