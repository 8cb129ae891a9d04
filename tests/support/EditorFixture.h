#pragma once
// The editor's test set-up, shared by the suites of the ladder canvas and of the edit
// operations: the main window, program windows shown on the offscreen platform with their
// programs written as text grids (NetworkText.h), the real address library from the bin
// directory, the scripted prompt service, the events a user makes on a canvas that QTest has
// no helper for, and the pictures the suites leave in artefacts/editor/.

#include <QPoint>
#include <QSize>
#include <QString>

#include <memory>

#include "ladder/ProgramRegistry.h"
#include "support/ScriptedPrompt.h"

class GraphIOElemBase;
class MainWindow;
class QLadderMain;
class QPaintrArea;
class QWidget;
class ZelPLCLadder;

namespace ladder_test {

class EditorFixture
{
public:
    EditorFixture();
    ~EditorFixture();
    EditorFixture(const EditorFixture &) = delete;
    EditorFixture &operator=(const EditorFixture &) = delete;

    // Once per suite: pinned fonts, a fresh program model state, the address library and the
    // main window. False with the reason.
    bool setUp(QString *error = nullptr);
    // setUp() for suites that switch the language: the program's data files looked for in
    // dataRoot and its one translator installed, as the program's start does.
    bool setUpWithTranslator(const QString &dataRoot, QString *error = nullptr);
    // Between tests: deletes the program windows with their programs; zoom 1, write mode,
    // normal display, default fonts and colours; the main window's flags and the prompt's
    // records and scripts emptied.
    void reset();

    // A program window of the kind in the main window's list, made current, with its program
    // holding the networks of text (empty: the 16 empty networks of a new program), captioned
    // as the main window captions it ("Main(OB0)", "SBR_0(SBR0)", ...) and shown at size.
    // Null, with the reason (a warning without error), for a text the program cannot take.
    QLadderMain *openProgram(PLCPRG_TYPE_E kind, const QString &text = QString(),
                             const QSize &size = QSize(1200, 800), QString *error = nullptr);

    // A new project "P" in the main window, shown at 1300 x 860: the main program, SBR_0 and
    // INTR_0, each a page of the program tab, their programs holding texts in that order (a
    // program without a text keeps its empty networks); the use counts recounted, the undo
    // stack empty, the project saved and the main program current. False with the reason.
    bool openProject(const QStringList &texts, QString *error = nullptr);

    // Three networks; at zoom 1 in normal display they stand at y 35, 260 and 395 with their
    // rows at 65 and 155, 290 and 425, and column c of a row at x 20 + 102 c. Network 0 has two
    // rows joined in column 1, network 1 a compare and a move, network 2 a timer.
    static QString sampleProgram();

    MainWindow *main() const { return m_main.get(); }
    // The current program window, its canvas and its program.
    QLadderMain *window() const;
    QPaintrArea *canvas() const;
    ZelPLCLadder *program() const;

    // The cell at column of row `row` of network `network` of the current program; null
    // when there is none.
    GraphIOElemBase *cell(int network, int row, int column) const;
    // The same by "network,row,column" (what placeOf writes); null for "".
    GraphIOElemBase *cell(const QString &place) const;
    // Canvas point of that cell: its top-left plus offset, or its middle without one.
    QPoint cellPoint(int network, int row, int column, QPoint offset = QPoint(-1, -1)) const;
    // "network,row,column" of a cell from its position id and column; "" for none.
    static QString placeOf(const GraphIOElemBase *cell);

    // A wheel turn by delta (eighths of a degree; 120 a notch) at pos of the widget with the
    // modifiers, delivered as one from the window system is: when the widget ignores it, its
    // parents get it. True when someone accepted it.
    static bool wheel(QWidget *widget, const QPoint &pos, int delta,
                      Qt::KeyboardModifiers modifiers);

    // The widget's picture written whole to artefacts/editor/<name>.png; the file's path, or
    // an empty text when it could not be written.
    static QString writePicture(QWidget *widget, const QString &name);

    ScriptedPrompt prompt;

private:
    QLadderMain *showProgram(PLCPRG_TYPE_E kind, const QString &text, const QSize &size,
                             QString *error);

    std::unique_ptr<MainWindow> m_main;
};

} // namespace ladder_test
