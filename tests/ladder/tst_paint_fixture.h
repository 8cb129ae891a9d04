#pragma once
// Set-up shared by the painting tests: display defaults at zoom 1, the main window whose
// instruction map names the boxes, one canvas the cells paint on (its painters optionally
// redirected into a recording device or an image), and the resets of the modes and lists a
// test may change.

#include <QFont>
#include <QLineF>
#include <QVector>

#include <memory>

#include "app/MainWindow.h"
#include "common/CellMetrics.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/LadderGlobals.h"
#include "motion/ImportedGraphics.h"
#include "settings/ModbusTableList.h"
#include "tools/ElemCommentTable.h"

#include "support/LadderFixture.h"

namespace paint_test {

// Where the recorded tests put their cell: coordinates in the Parts' tables are offsets from it.
constexpr int X0 = 100;
constexpr int Y0 = 200;

inline QLineF at(int x1, int y1, int x2, int y2)
{
    return QLineF(X0 + x1, Y0 + y1, X0 + x2, Y0 + y2);
}

inline stGraphIOElemVar reg(ePLCRegType kind, int n, quint32 width = 2,
                            const QVector<quint8> &value = {})
{
    stGraphIOElemVar v;
    v.eRegType = kind;
    v.nAddr = n;
    v.nWidth = width;
    v.vecValue = value;
    return v;
}

struct PaintFixture
{
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<QPaintrArea> canvas;

    // Once per suite. With a device, every painter opened on the canvas draws into it.
    void setUp(QPaintDevice *redirect = nullptr)
    {
        pinFonts();
        initDisplayDefaults();
        setZoomScale(1.0f);
        main = std::make_unique<MainWindow>();
        canvas = std::make_unique<QPaintrArea>();
        canvas->setPaintRedirect(redirect);
        resetModes();
    }

    // Windows font families mapped to the fonts the test set-up installs.
    static void pinFonts() { ladder_test::pinFonts(); }

    // Before each test: zoom 1, write mode, normal display with its row height.
    static void resetModes()
    {
        setZoomScale(1.0f);
        g_editMode = EDITMODE_WRITE;
        g_displayMode = DISPLAY_NORMAL;
        g_cellHeight = g_rowHeight;
    }

    // After each test: the program windows, comments, Modbus tables, function blocks and
    // graphics it added.
    void clearLists()
    {
        qDeleteAll(main->programWindows);
        main->programWindows.clear();
        g_elemCommentTable.clear();
        g_functionBlocks.clear();
        modbusTables.clear();
        qDeleteAll(importedGraphics);
        importedGraphics.clear();
    }

    // A program window in the main window's list, its program of that kind and number.
    QLadderMain *addProgramWindow(const QString &caption, int kind, int number)
    {
        auto *window = new QLadderMain(PLCPRG_TYPE_E(kind), nullptr, quint16(number));
        window->setCaption(caption);
        main->programWindows.append(window);
        return window;
    }
};

} // namespace paint_test
