/*
 * Sets up and tears down the editor under test. setUp binds the address library and makes the main
 * window, and every other non-static member reaches the editor through that window, so setUp must
 * run first. openProject and openProgram fill programs from text grids and show their windows,
 * waiting until each is exposed and then processing events so the canvases get their sizes.
 * window, canvas, program and cell follow the main window's current program down to one cell.
 * reset empties the windows, flags, model state and prompt records between tests, and the
 * destructor runs it once more while a main window exists.
 */
#include "support/EditorFixture.h"
#include "support/LadderFixture.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QUndoStack>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include "TestArtefacts.h"
#include "app/MainWindow.h"
#include "app/ProgramStart.h"
#include "common/DataRoot.h"
#include "common/CellMetrics.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/MonitoredList.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"

namespace ladder_test {

namespace {

QString captionOf(const ZelPLCLadder *program)
{
    // Kinds above 3 are clamped to the last tag; for example, kind 1 at index 0 named "SBR_0"
    // gives "SBR_0(SBR0)".
    static const char *const tags[] = {"OB", "SBR", "INTR", "PID"};
    const QString tag = QString::fromLatin1(tags[qMin<quint32>(program->info.kind, 3)]);
    return program->info.name + QLatin1Char('(') + tag + QString::number(program->programIndex())
        + QLatin1Char(')');
}

} // namespace

EditorFixture::EditorFixture() = default;

EditorFixture::~EditorFixture()
{
    // reset runs while the main window still exists, and the unique_ptr then deletes that window
    // after it.
    if (m_main)
        reset();
}

bool EditorFixture::setUp(QString *error)
{
    // The model state is reset before the library is bound and the window is made, so each suite
    // starts from the same state.
    resetLadderState();
    if (!bindAddressLibrary(error))
        return false;
    m_main = std::make_unique<MainWindow>();
    return true;
}

bool EditorFixture::setUpWithTranslator(const QString &dataRoot, QString *error)
{
    // The data root is set before the translator is created and installed, and only then does the
    // ordinary setUp run.
    setDataRoot(dataRoot);
    createTranslator();
    QApplication::installTranslator(g_translator);
    return setUp(error);
}

void EditorFixture::reset()
{
    if (m_main) {
        // A project closes as the user's close does; loose program windows are deleted.
        if (m_main->projectItem)
            m_main->closeProjectData();
        // The undo steps hold cells of the programs: they go first.
        if (m_main->undoStack)
            m_main->undoStack->clear();
        // A canvas deletes its program with it.
        qDeleteAll(m_main->programWindows);
        m_main->programWindows.clear();
        // The windows this pointed to were just deleted, so clearing it keeps window(), canvas()
        // and program() from returning a dangling pointer.
        m_main->currentProgram = nullptr;
        m_main->treeClicked = false;
        m_main->compileFromHost = false;
        m_main->findState = FindState();
    }
    // The monitored cells and the model state are cleared even when no main window was ever made.
    g_monitoredCells.clear();
    resetLadderState();
    prompt.asked.clear();
    prompt.parents.clear();
    prompt.answers.clear();
    prompt.whileAsked.clear();
    prompt.choosersAsked.clear();
    prompt.chosen.clear();
    prompt.dialogs.clear();
    prompt.drivers.clear();
    prompt.menus.clear();
    prompt.menuChoices.clear();
}

bool EditorFixture::openProject(const QStringList &texts, QString *error)
{
    QString reason;
    m_main->createProject(QStringLiteral("P"));
    // The loop stops at the first failure. A text beyond the project's programs fails as a missing
    // program, and an empty text skips setProgramText, leaving that program's empty networks.
    for (int i = 0; i < texts.size() && reason.isEmpty(); ++i) {
        ZelPLCLadder *program = m_main->programLadders.value(i);
        if (!program)
            reason = QStringLiteral("the project has no program %1").arg(i);
        else if (!texts.at(i).isEmpty() && !setProgramText(program, texts.at(i), &reason))
            reason = QStringLiteral("program %1: %2").arg(i).arg(reason);
    }
    if (reason.isEmpty()) {
        for (QLadderMain *window : std::as_const(m_main->programWindows))
            window->canvas()->updateCanvasHeight();
        m_main->rebuildCommentTables();
        // Clearing here means that writing the texts leaves no undo steps for the tests to see.
        m_main->undoStack->clear();
        m_main->resize(1300, 860);
        m_main->show();
        // A window that is not exposed only records the reason; the remaining steps still run.
        if (!QTest::qWaitForWindowExposed(m_main.get()))
            reason = QStringLiteral("the main window was not shown");
        m_main->makeProgramCurrent(m_main->programWindows.value(0), MainWindow::ProgramShowTab);
        QCoreApplication::processEvents(); // the windows' paint sizes the canvases
        m_main->setProjectSaved(true);
    }
    if (error)
        *error = reason;
    return reason.isEmpty();
}

QString EditorFixture::sampleProgram()
{
    return QStringLiteral("LD:X000 |LDI:X001 - - - - - - - OUT:Y000\n"
                          ".       LD:X002   . . . . . . . .\n\n"
                          "LD:M10 W>=:D0,K5 - - - - - - - MOV:K3,D2\n\n"
                          "LD:X003 - - - - - - - - TON:TV5,K100");
}

QLadderMain *EditorFixture::openProgram(PLCPRG_TYPE_E kind, const QString &text,
                                        const QSize &size, QString *error)
{
    QString reason;
    QLadderMain *window = showProgram(kind, text, size, &reason);
    // The warning is printed only when the caller gave no error pointer to receive the reason.
    if (!window) {
        if (error)
            *error = reason;
        else
            qWarning("openProgram: %s", qPrintable(reason));
    }
    return window;
}

QLadderMain *EditorFixture::showProgram(PLCPRG_TYPE_E kind, const QString &text,
                                        const QSize &size, QString *error)
{
    auto *window = new QLadderMain(kind);
    ZelPLCLadder *p = window->canvas()->ladder();
    if (!text.isEmpty() && !setProgramText(p, text, error)) {
        // The window is deleted before it joins programWindows, so reset never sees it.
        delete window;
        return nullptr;
    }
    window->setCaption(captionOf(p));
    window->canvas()->updateCanvasHeight();
    m_main->programWindows.append(window);
    m_main->makeProgramCurrent(window);
    window->resize(size);
    window->show();
    // On this failure the window is already listed and current, so the next reset deletes it.
    if (!QTest::qWaitForWindowExposed(window)) {
        *error = QStringLiteral("the program window was not shown");
        return nullptr;
    }
    QCoreApplication::processEvents(); // the window's paint sizes the canvas
    return window;
}

QLadderMain *EditorFixture::window() const
{
    return m_main ? m_main->currentProgram : nullptr;
}

QPaintrArea *EditorFixture::canvas() const
{
    return window() ? window()->canvas() : nullptr;
}

ZelPLCLadder *EditorFixture::program() const
{
    return canvas() ? canvas()->ladder() : nullptr;
}

GraphIOElemBase *EditorFixture::cell(int network, int row, int column) const
{
    const ZelPLCLadder *p = program();
    // A network is looked up by its position id, which is the network number times 1000. placeOf
    // inverts this: position id 2003 at column 4 gives "2,3,4".
    const LadNetworkNode *net = p ? p->networkAt(network * 1000) : nullptr;
    const LineHeadNode *r = net ? net->rowAt(row) : nullptr;
    return r ? r->cellAt(column) : nullptr;
}

GraphIOElemBase *EditorFixture::cell(const QString &place) const
{
    const QStringList p = place.split(QLatin1Char(','));
    // Any text that does not split into exactly three parts gives null. A part that is not a
    // number reads as 0.
    return p.size() == 3 ? cell(p[0].toInt(), p[1].toInt(), p[2].toInt()) : nullptr;
}

QString EditorFixture::placeOf(const GraphIOElemBase *cell)
{
    if (!cell)
        return QString();
    return QStringLiteral("%1,%2,%3")
        .arg(cell->positionId / 1000)
        .arg(cell->positionId % 1000)
        .arg(cell->column);
}

QPoint EditorFixture::cellPoint(int network, int row, int column, QPoint offset) const
{
    const GraphIOElemBase *c = cell(network, row, column);
    if (!c)
        return QPoint(-1, -1);
    // (-1, -1) marks that no offset was given, so the point becomes the cell's middle. An explicit
    // offset of (-1, -1) therefore cannot be asked for.
    if (offset == QPoint(-1, -1))
        offset = QPoint(int(g_cellWidth) / 2, int(g_cellHeight) / 2);
    return QPoint(c->posX, c->posY) + offset;
}

bool EditorFixture::wheel(QWidget *widget, const QPoint &pos, int delta,
                          Qt::KeyboardModifiers modifiers)
{
    QWheelEvent event(QPointF(pos), QPointF(widget->mapToGlobal(pos)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    // As QTest does for its mouse events: spontaneous events travel up to the parents.
    QSpontaneKeyEvent::setSpontaneous(&event);
    // The result is true only when delivery reports success and the event ended up accepted by the
    // widget or by a parent.
    return QApplication::instance()->notify(widget, &event) && event.isAccepted();
}

QString EditorFixture::writePicture(QWidget *widget, const QString &name)
{
    const QString file = QDir(artefactDir(QStringLiteral("editor")))
                             .filePath(name + QStringLiteral(".png"));
    // An empty path means the picture could not be written.
    return writePngArtefact(widget->grab().toImage(), file) ? file : QString();
}

} // namespace ladder_test
