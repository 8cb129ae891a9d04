// The operand and instruction search of the ladder canvas: typed operand texts checked and
// made canonical, the find visit, the upward, downward and from-the-start walks over the
// programs, their end message, the instruction find, and the slots that keep what the
// parameter-only find dialogs send.
//
// The parameters live on the canvas the find was invoked on; the walk position and the
// selection of a match are set on the canvas of the program window current while the walk
// runs. Wrapping walks end at the start cell, and at the latest after one full round of what
// they walk (the start cell may be gone or off their path).

#include "editor/QPaintrArea.h"

#include "app/MainWindow.h"
#include "common/CellMetrics.h"
#include "common/PromptService.h"
#include "editor/QLadderMain.h"
#include "ladder/BitCells.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/ZelPLCLadder.h"
#include "tools/FindState.h"
#include "tools/FindWalk.h"

using namespace findwalk;

namespace {

void findWarn(QWidget *parent, const QString &title, const QString &text)
{
    showMessage(parent, QMessageBox::Warning, title, text);
}

// One operand prefix: the digits after it are read in base, checked against max unless max is
// negative, and written back through format. Two-letter prefixes come before their first letter
// ("TV" before "T", "CV" before "C"), so "TV3" is not taken as a T operand.
struct KindPrefix
{
    const char *prefix;
    ePLCRegType kind;
    int base;   // 8 octal, 10 decimal, 16 hexadecimal
    qint64 max; // -1: not checked
    const char *format;
};

// Tried in this order.
const KindPrefix kPrefixes[] = {
    {"AI", REG_AI, 10, 31, "AI%1"},  {"AO", REG_AO, 10, 31, "AO%1"},
    {"X", REG_X, 8, 0177, "X%1"},    {"Y", REG_Y, 8, 0177, "Y%1"},
    {"M", REG_M, 10, 8191, "M%1"},   {"S", REG_S, 10, 999, "S%1"},
    {"D", REG_D, 10, 8191, "D%1"},   {"TV", REG_TV, 10, 255, "TV%1"},
    {"T", REG_T, 10, 255, "T%1"},    {"CV", REG_CV, 10, 255, "CV%1"},
    {"C", REG_C, 10, 255, "C%1"},    {"K", REG_K, 10, -1, "K%1"},
    {"H", REG_H, 16, -1, "H%1"},     {"V", REG_V, 10, 7, "V%1"},
    {"Z", REG_Z, 10, 7, "Z%1"},
};

// Cells in one full round of the walked programs (a bound for the wrapping walks).
qint64 roundBound(bool allPrograms)
{
    // For the walked program windows, the sum of all network rows plus 2 bounds one full round,
    // since each wrapping walk spends one unit per finished row. Example: two windows with 3 and 4
    // rows give 9.
    qint64 rows = 0;
    const auto count = [&rows](const QLadderMain *w) {
        const ZelPLCLadder *p = w && w->canvas() ? w->canvas()->ladder() : nullptr;
        if (!p)
            return;
        for (const LadNetworkNode *net : p->networks())
            rows += net->rowCount();
    };
    if (allPrograms && g_mainWindow) {
        for (const QLadderMain *w : std::as_const(g_mainWindow->programWindows))
            count(w);
    } else if (g_mainWindow) {
        count(g_mainWindow->currentProgram);
    }
    return rows + 2;
}

} // namespace

// Returns 0 with the canonical text in out, -1 when the text is malformed, and -2 when a digit or
// value is outside the kind's range. On failure, out stays empty.
int QPaintrArea::normalizeOperandText(const QString &text, QString *out)
{
    out->clear();
    if (text.size() < 2)
        return -1;
    int from = 1;
    const QChar first = text.at(0);
    // After C or T, the second character must be V or a digit. After A, the second character is
    // skipped here and checked by the prefix table. Everything from from onward must be a decimal
    // digit, so "H1F" is refused before base 16 applies.
    if (first == QLatin1Char('C') || first == QLatin1Char('T')) {
        const QChar second = text.at(1);
        if (second != QLatin1Char('V') && (second < QLatin1Char('0') || second > QLatin1Char('9')))
            return -1;
        from = 2;
    } else if (first == QLatin1Char('A')) {
        from = 2;
    }
    for (int i = from; i < text.size(); ++i) {
        const ushort u = text.at(i).unicode();
        if (u < '0' || u > '9')
            return -1;
    }
    for (const KindPrefix &k : kPrefixes) {
        const QString prefix = QLatin1String(k.prefix);
        if (!text.startsWith(prefix))
            continue;
        const QString digits = text.mid(prefix.size());
        if (digits.isEmpty())
            return -1;
        // An octal kind treats 8 and 9 as out of range rather than malformed, so "X18" gives -2.
        if (k.base == 8 && (digits.contains(QLatin1Char('8')) || digits.contains(QLatin1Char('9'))))
            return -2;
        bool ok = false;
        // Example: "X17" reads as octal 15, within 0177 (127), and is written "X017". "M8192"
        // exceeds 8191 and gives -2. "M007" becomes "M7".
        qint64 value = qint64(digits.toUInt(&ok, k.base));
        if (!ok)
            value = 0; // too long for 32 bits
        if (k.max >= 0 && value > k.max)
            return -2;
        // K wraps through 32 bits, so "K4294967295" becomes "K-1".
        QString number;
        if (k.base == 8)
            number = QStringLiteral("%1").arg(value, 3, 8, QLatin1Char('0'));
        else if (k.base == 16)
            number = QString::number(value, 16);
        else if (k.kind == REG_K)
            number = QString::number(qint32(quint32(value)));
        else
            number = QString::number(value);
        *out = QString::fromLatin1(k.format).arg(number);
        return 0;
    }
    return -1;
}


namespace {

// The searched operand of the text, parsed once while the text stays the same.
bool searchKey(const QString &text, stGraphIOElemVar *key)
{
    // The last text and its parse are kept in statics. A failed parse is retried on the next call,
    // even for the same text.
    static QString cachedText;
    static stGraphIOElemVar cachedKey;
    static bool cachedOk = false;
    if (text != cachedText || !cachedOk) {
        cachedOk = parseOperand(text, &cachedKey);
        cachedText = text;
    }
    *key = cachedKey;
    return cachedOk;
}

bool isOutputKind(ePLCRegType kind)
{
    return kind == REG_Y || kind == REG_M || kind == REG_T || kind == REG_C;
}

// Index of the first operand of the cell in [key, key + points - 1] of key's kind; -1.
int matchingOperand(const GraphIOElemBase *cell, const stGraphIOElemVar &key, qint64 points)
{
    // An operand matches when its kind equals the key's and its address lies within points
    // addresses from the key's. Example: key D100 with 3 points matches D100 to D102, and 0 points
    // match nothing. The sums use 64 bits, so a high address cannot wrap.
    for (int i = 0; i < cell->elemVars.size(); ++i) {
        const stGraphIOElemVar &op = cell->elemVars.at(i);
        if (op.eRegType == key.eRegType && op.nAddr >= key.nAddr
            && qint64(op.nAddr) <= qint64(key.nAddr) + points - 1)
            return i;
    }
    return -1;
}

// The first cell of the first row of network `index` of the window.
LineHeadNode *firstRowOf(const QLadderMain *window, int index)
{
    const LadNetworkNode *net = networkOf(window, index);
    return net ? net->firstRow : nullptr;
}

// The search is idle again with the invoking canvas's current cell as start.
void endCycle(QPaintrArea *invoking)
{
    // The next cycle starts at the invoking canvas's current cell; when there is none, the old
    // start element is kept.
    if (!currentCanvas())
        return;
    g_mainWindow->findState.searchStarted = false;
    if (invoking->currentElement())
        g_mainWindow->findState.searchStartElement = invoking->currentElement();
    g_orderFound = false;
}

} // namespace

// Returns true to let the walk go on and false when it stops on a match. With no cell, or an
// operand text that does not parse, the walk goes on.
bool QPaintrArea::matchElement(GraphIOElemBase *cell, LineHeadNode *row)
{
    QPaintrArea *walked = currentCanvas();
    if (!walked)
        return false;
    stGraphIOElemVar key;
    if (!cell || !searchKey(searchText, &key))
        return true;
    // With the outputs-only option and an output-capable key kind (Y, M, T or C), cells whose type
    // is below ELEM_OUTPUT_FIRST are passed over.
    if (outputsOnly() && isOutputKind(key.eRegType) && cell->elemType() < ELEM_OUTPUT_FIRST)
        return true;
    if (matchingOperand(cell, key, searchPoints.toLongLong()) < 0)
        return true;
    // The match is shown on the canvas of the program that is current now. During a walk over
    // several programs, that canvas may differ from this one. sendPos reports the cell's position.
    walked->placeCursor(cell);
    walked->searchElement = cell;
    walked->searchRow = row;
    g_mainWindow->findState.searchFound = true;
    walked->update();
    emit sendPos(QPoint(cell->posX, cell->posY));
    return false;
}

namespace {

// A walk whose cell an edit took out of its program (an undo step still keeps it) starts over:
// the rows and cells around that cell are not the program's any more.
void restartWalkOffProgram()
{
    QPaintrArea *canvas = currentCanvas();
    if (canvas && canvas->searchElement && !canvas->inProgram(canvas->searchElement))
        canvas->restartFindWalk();
}

} // namespace

void QPaintrArea::restartFindWalk()
{
    // Clearing the position and the started flag makes the next find seed a new walk from the
    // cursor.
    searchElement = nullptr;
    searchRow = nullptr;
    if (g_mainWindow)
        g_mainWindow->findState.searchStarted = false;
}

void QPaintrArea::findElement(int direction, QString element, QString points)
{
    restartWalkOffProgram();
    // The parameters are stored even when the text is then refused.
    searchDirection = direction;
    oldElementText = element;
    searchPoints = points;
    const int r = normalizeOperandText(element, &searchText);
    if (r == -1) {
        findWarn(this, tr("警告"), tr("元件设置不正确"));
        return;
    }
    if (r == -2) {
        findWarn(this, tr("警告"), tr("请在有效范围内输入"));
        return;
    }
    // Direction 1 walks up, 2 walks down and 0 walks from the start; any other value stores the
    // parameters and runs no walk.
    if (direction == 1)
        findUpStart();
    else if (direction == 2)
        findDownStart();
    else if (direction == 0)
        findFromStart();
}

namespace {

// First step of the upward (up) and downward find, shared.
bool startCursorWalk(QPaintrArea *invoking, bool up)
{
    QPaintrArea *canvas = currentCanvas();
    if (!canvas || !canvas->currentElement())
        return false;
    FindState &state = g_mainWindow->findState;
    // On the first step of a cycle, the walk is seeded at the cell under the current frame's
    // top-left corner, and the found flag is cleared. The round budget covers one program or all
    // of them, depending on the program-only option.
    if (!state.searchStarted) {
        showWindow(shownWindow());
        // The canvas is read again because showing a window can change which canvas is current.
        canvas = currentCanvas();
        ZelPLCLadder *program = canvas ? canvas->ladder() : nullptr;
        GraphIOElemBase *cell = program ? program->elementAt(canvas->currentFrame.topLeft())
                                        : nullptr;
        if (!cell)
            return false;
        canvas->setCurrentElement(cell);
        canvas->searchElement = cell;
        canvas->searchRow = rowOfCell(g_mainWindow->currentProgram, cell);
        state.searchFound = false;
        state.searchStarted = true;
        state.roundLeft = roundBound(!programOnly());
    }
    // The network bounds are stored on the invoking canvas, whose walkUp and walkDown read them.
    // Network numbers come from positionId / 1000, so positionId 3005 is in network 3.
    if (rangeInForce()) {
        invoking->walkFirstNetwork = quint32(firstNetwork());
        invoking->walkLastNetwork = quint32(lastNetwork());
        const GraphIOElemBase *current = canvas->currentElement();
        const int net = current ? current->positionId / 1000 : -1;
        // A cursor outside the range moves to the range's last cell (up) or first cell (down).
        // That cell becomes the start cell and is tested at once; a match there ends this step.
        if (net < firstNetwork() || net > lastNetwork()) {
            const LadNetworkNode *target = networkOf(g_mainWindow->currentProgram,
                                                     up ? lastNetwork() : firstNetwork());
            LineHeadNode *row = target ? (up ? target->lastRow : target->firstRow) : nullptr;
            GraphIOElemBase *cell = row ? (up ? row->lastCell : row->firstCell) : nullptr;
            if (!cell)
                return false;
            canvas->searchElement = cell;
            canvas->searchRow = row;
            canvas->setCurrentElement(cell);
            state.searchStartElement = cell;
            if (!invoking->matchElement(cell, row))
                return false;
        }
    } else {
        invoking->walkFirstNetwork = 0;
        invoking->walkLastNetwork = quint32(qMax(0, networkCount(g_mainWindow->currentProgram) - 1));
    }
    return true;
}

} // namespace

void QPaintrArea::findUpStart()
{
    if (startCursorWalk(this, true))
        walkUp();
}

void QPaintrArea::findDownStart()
{
    if (startCursorWalk(this, false))
        walkDown();
}

void QPaintrArea::walkDown()
{
    QPaintrArea *canvas = currentCanvas();
    if (!canvas || !canvas->searchRow)
        return;
    const QString startCaption = shownCaption();
    GraphIOElemBase *const start = g_mainWindow->findState.searchStartElement;
    LineHeadNode *row = canvas->searchRow;
    // The walk resumes right of the last match or seed cell; n tracks the network of the row being
    // walked.
    GraphIOElemBase *cell = canvas->searchElement ? canvas->searchElement->rightElem : nullptr;
    int n = canvas->searchElement ? canvas->searchElement->positionId / 1000 : row->networkIndex;
    qint64 &budget = g_mainWindow->findState.roundLeft;
    while (row) {
        bool ended = false;
        for (; cell; cell = cell->rightElem) {
            // Reaching the start cell ends the cycle. The --budget check ends it after one round
            // if the start cell is never reached.
            if (cell == start) {
                ended = true;
                break;
            }
            // A false from replaceVisit ends this call without the end message or endCycle, so the
            // cycle stays open.
            if (!replaceVisit(cell, row))
                return;
        }
        if (ended || --budget < 0)
            break;
        row = row->nextRow;
        if (row) {
            cell = row->firstCell;
            continue;
        }
        // At the end of a network, the walk goes to the next network within the range. Past the
        // range's last network it goes back to the range's first network in program-only mode, and
        // otherwise to the first network of the next program window.
        if (n < int(walkLastNetwork)) {
            ++n;
        } else if (programOnly()) {
            n = int(walkFirstNetwork);
        } else {
            QLadderMain *next = neighbourWindow(g_mainWindow->currentProgram, 1, true);
            if (!next)
                break;
            showWindow(next);
            walkFirstNetwork = 0;
            walkLastNetwork = quint32(qMax(0, networkCount(next) - 1));
            n = 0;
        }
        row = firstRowOf(g_mainWindow->currentProgram, n);
        cell = row ? row->firstCell : nullptr;
    }
    // The window shown when the walk began is shown again before the end message.
    showWindow(windowOfCaption(startCaption));
    showSearchEnd();
    endCycle(this);
}

void QPaintrArea::walkUp()
{
    QPaintrArea *canvas = currentCanvas();
    if (!canvas || !canvas->searchRow)
        return;
    const QString startCaption = shownCaption();
    GraphIOElemBase *const start = g_mainWindow->findState.searchStartElement;
    LineHeadNode *row = canvas->searchRow;
    GraphIOElemBase *cell = canvas->searchElement ? canvas->searchElement->leftElem : nullptr;
    if (cell == row)
        cell = nullptr; // the row head ends the row
    int n = canvas->searchElement ? canvas->searchElement->positionId / 1000 : row->networkIndex;
    qint64 &budget = g_mainWindow->findState.roundLeft;
    while (row) {
        bool ended = false;
        while (cell && cell != row) {
            if (cell == start) {
                ended = true;
                break;
            }
            if (!matchElement(cell, row))
                return;
            cell = cell->leftElem;
        }
        if (ended || --budget < 0)
            break;
        row = row->prevRow;
        if (row) {
            cell = row->lastCell;
            continue;
        }
        // Wrapping mirrors walkDown: the walk goes to the previous network, and past the first one
        // to the range's last network in program-only mode. Otherwise it goes to the last network
        // of the previous window, entered at its last row's last cell.
        if (n > int(walkFirstNetwork)) {
            --n;
        } else if (programOnly()) {
            n = int(walkLastNetwork);
        } else {
            QLadderMain *previous = neighbourWindow(g_mainWindow->currentProgram, -1, true);
            if (!previous)
                break;
            showWindow(previous);
            walkFirstNetwork = 0;
            walkLastNetwork = quint32(qMax(0, networkCount(previous) - 1));
            n = int(walkLastNetwork);
        }
        const LadNetworkNode *net = networkOf(g_mainWindow->currentProgram, n);
        row = net ? net->lastRow : nullptr;
        cell = row ? row->lastCell : nullptr;
    }
    showWindow(windowOfCaption(startCaption));
    showSearchEnd();
    endCycle(this);
}

void QPaintrArea::findFromStart()
{
    if (!currentCanvas())
        return;
    FindState &state = g_mainWindow->findState;
    if (!state.searchStarted) {
        state.startProgramTitle = shownCaption();
        // The walk starts at the first program window unless it is limited to one program, at the
        // first cell of network 0. That cell is visited here unless a network range applies.
        QLadderMain *start = programOnly() ? nullptr : firstWindow();
        showWindow(start ? start : g_mainWindow->currentProgram.get());
        QPaintrArea *canvas = currentCanvas();
        LineHeadNode *row = firstRowOf(g_mainWindow->currentProgram, 0);
        GraphIOElemBase *cell = row ? row->firstCell : nullptr;
        if (!cell)
            return;
        canvas->searchRow = row;
        canvas->searchElement = cell;
        canvas->setCurrentElement(cell);
        state.searchFound = false;
        state.searchStarted = true;
        if (!rangeInForce() && !replaceVisit(cell, row))
            return;
    }
    if (rangeInForce()) {
        walkFirstNetwork = quint32(firstNetwork());
        walkLastNetwork = quint32(lastNetwork());
        // With a range, each call made while nothing has been found yet reseeds the walk at the
        // first cell of the range's first network and visits it.
        if (!state.searchFound) {
            QPaintrArea *canvas = currentCanvas();
            LineHeadNode *row = firstRowOf(g_mainWindow->currentProgram, firstNetwork());
            GraphIOElemBase *cell = row ? row->firstCell : nullptr;
            if (!cell)
                return;
            canvas->searchRow = row;
            canvas->searchElement = cell;
            canvas->setCurrentElement(cell);
            if (!replaceVisit(cell, row))
                return;
        }
    } else {
        walkFirstNetwork = 0;
        walkLastNetwork = quint32(qMax(0, networkCount(g_mainWindow->currentProgram) - 1));
    }
    walkToEnd();
}

void QPaintrArea::walkToEnd()
{
    QPaintrArea *canvas = currentCanvas();
    if (!canvas)
        return;
    FindState &state = g_mainWindow->findState;
    // A running replace-all keeps the title recorded when it started.
    if (!state.replaceAllRunning)
        state.startProgramTitle = shownCaption();
    LineHeadNode *row = canvas->searchRow;
    // Unlike the up and down walks, this walk never wraps and has no start-cell check or budget.
    // In program-only mode it ends at the end of the range. Otherwise it ends after the last
    // window, and the window of startProgramTitle is shown again.
    GraphIOElemBase *cell = canvas->searchElement ? canvas->searchElement->rightElem : nullptr;
    int n = row ? row->networkIndex : 0;
    while (row) {
        for (; cell; cell = cell->rightElem) {
            if (!replaceVisit(cell, row))
                return;
        }
        row = row->nextRow;
        if (row) {
            cell = row->firstCell;
            continue;
        }
        if (n < int(walkLastNetwork)) {
            ++n;
        } else if (programOnly()) {
            break;
        } else {
            QLadderMain *next = neighbourWindow(g_mainWindow->currentProgram, 1, false);
            if (!next) {
                showWindow(windowOfCaption(state.startProgramTitle));
                break;
            }
            showWindow(next);
            walkFirstNetwork = 0;
            walkLastNetwork = quint32(qMax(0, networkCount(next) - 1));
            n = 0;
        }
        row = firstRowOf(g_mainWindow->currentProgram, n);
        cell = row ? row->firstCell : nullptr;
    }
    showSearchEnd();
    endCycle(this);
}

void QPaintrArea::showSearchEnd()
{
    const FindState &state = g_mainWindow->findState;
    QString text;
    // Nothing found takes precedence over replace-all, which takes precedence over a plain find.
    if (!state.searchFound)
        text = tr("未查找到相应元件");
    else if (state.replaceAllRunning)
        text = tr("替换完毕");
    else
        text = tr("查找完毕");
    findWarn(this, tr("提示"), text);
}

// The direction argument is not used. The search always goes right and down from the current cell,
// across networks and on into the next windows.
void QPaintrArea::findOrder(int, QString previousName, QString name)
{
    QLadderMain *startWindow = g_mainWindow ? g_mainWindow->currentProgram : nullptr;
    if (!currentCanvas())
        return;
    // Without a current cell, the first cell of network 0 becomes the cursor; an empty program
    // ends the search.
    if (!m_currentElement) {
        LineHeadNode *row = firstRowOf(startWindow, 0);
        if (!row || !row->firstCell)
            return;
        setCurrentElement(row->firstCell);
    }
    name = name.toUpper();
    previousName = previousName.toUpper();
    // Names are matched upper-cased against orderMap; a missing name reads as 0 and counts as an
    // unknown instruction.
    const int code = g_mainWindow->orderMap.value(name, 0);
    if (code == 0) {
        findWarn(this, tr("警告"), tr("输入指令错误"));
        return;
    }
    FindState &state = g_mainWindow->findState;
    // A name that differs from the one sent before starts a new cycle. The start cell becomes the
    // current cell, and the budget is reset to one round of all programs.
    if (previousName != name) {
        state.searchStarted = false;
        state.searchStartElement = m_currentElement;
        g_orderFound = false;
        state.orderRoundLeft = roundBound(true);
    }
    GraphIOElemBase *const start = state.searchStartElement;
    LineHeadNode *row = rowOfCell(startWindow, m_currentElement);
    // When the current cell is not in the start window's rows, row is null and the search finishes
    // at once.
    GraphIOElemBase *cell = row ? m_currentElement->rightElem : nullptr;
    int n = m_currentElement->positionId / 1000;
    qint64 &budget = state.orderRoundLeft;
    // Ends a cycle: the start window is shown again, a message says whether anything was found,
    // and a fresh cycle is prepared from the current cell with a full budget.
    const auto finish = [&] {
        showWindow(startWindow);
        if (!g_orderFound)
            findWarn(this, tr("警告"), tr("未找到元件"));
        else
            showMessage(this, QMessageBox::Information, tr("提示"), tr("查找结束"));
        state.searchStarted = false;
        state.searchStartElement = m_currentElement;
        g_orderFound = false;
        budget = roundBound(true);
    };
    while (row) {
        for (; cell; cell = cell->rightElem) {
            if (cell == start) {
                finish();
                return;
            }
            int cellCode = cell->code();
            // Compare cells carry their compare mode in bits 16 and up. A compare of mode 2
            // therefore matches only its code plus 2 << 16 (131072), so each mode counts as its
            // own instruction.
            if (cell->elemType() == ELEM_COMPARE)
                cellCode |= static_cast<const CompareElem *>(cell)->compareMode << 16;
            if (cellCode == code) {
                QPaintrArea *walked = currentCanvas();
                // A match places the cursor on the cell and returns with the cycle still open.
                walked->placeCursor(cell);
                walked->searchElement = cell;
                walked->searchRow = row;
                g_orderFound = true;
                walked->update();
                emit sendPos(QPoint(cell->posX, cell->posY));
                return;
            }
        }
        if (--budget < 0)
            break;
        row = row->nextRow;
        if (!row) {
            // Past the current program's last network the search moves to the next window; when
            // there is no next window, the search ends.
            if (n + 1 < networkCount(g_mainWindow->currentProgram)) {
                ++n;
            } else {
                QLadderMain *next = neighbourWindow(g_mainWindow->currentProgram, 1, true);
                if (!next)
                    break;
                showWindow(next);
                n = 0;
            }
            row = firstRowOf(g_mainWindow->currentProgram, n);
        }
        cell = row ? row->firstCell : nullptr;
    }
    finish();
}

// These slots only store what the parameter-only find dialogs send, as strings, with directions
// and options turned into decimal text; no search runs here.
void QPaintrArea::findPoint(QString type, QString name)
{
    pointFindArgs = {type, name};
}

void QPaintrArea::findNote(int direction, QString note, QString step)
{
    noteFindArgs = {QString::number(direction), note, step};
}

void QPaintrArea::orderFindSlot(int direction, QString order, QString element)
{
    orderFindArgs = {QString::number(direction), order, element};
}

void QPaintrArea::orderFindSlot1(int direction, QString order, QString element, QString from,
                                 QString to)
{
    orderFindArgs1 = {QString::number(direction), order, element, from, to};
}

void QPaintrArea::replaceOrderSlot(int direction, QString oldOrder, QString oldElement,
                                   QString newOrder, QString newElement)
{
    replaceOrderArgs = {QString::number(direction), oldOrder, oldElement, newOrder, newElement};
}

void QPaintrArea::elementFindSlot(int display, int option, QString element, QString range)
{
    useListArgs = {QString::number(display), QString::number(option), element, range};
}
