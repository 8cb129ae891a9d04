/*
 * Holds one ladder program: a list of networks stacked top to bottom under a wrapped program
 * comment, plus the program's kind, number and name, mirrored in the process-wide
 * g_programRegistry. Each network's position comes from firstNetworkY and the heights above it, so
 * a change to the comment, a height or the list order is followed by relayout, relayoutFromOrigin
 * or restackAfter to keep the stack contiguous. Networks are addressed by position ids whose value
 * divided by 1000 is the network index. Insertion and removal renumber the indexes and shift the
 * networks after the change. The destructor releases detached cells, frees the networks and drops
 * the registry entry carrying this program's number.
 */
#include "ladder/ZelPLCLadder.h"

#include "common/CellMetrics.h"
#include "common/PromptService.h"
#include "ladder/LadderCanvas.h"
#include "ladder/CommentWrap.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/MonitoredList.h"
#include "ladder/LineHeadNode.h"
#include "ladder/SyntaxCheck.h"

namespace {
// How many empty networks a freshly built program starts with.
constexpr int kNewProgramNetworks = 16;
}

// The networks are built first by the unregistered constructor; only then does registerProgram
// enter the registry, possibly drawing the number from the kind's counter.
ZelPLCLadder::ZelPLCLadder(LadderCanvas *canvas, PLCPRG_TYPE_E kind, quint16 number)
    : ZelPLCLadder(canvas, Unregistered{})
{
    registerProgram(kind, number);
}

ZelPLCLadder::ZelPLCLadder(LadderCanvas *canvas, Unregistered)
    : canvas(canvas), comment(QObject::tr(""))
{
    // Each network starts where the previous one's height ends, all at originX; with heights of
    // 40, the fourth network sits at firstNetworkY + 120.
    int x = originX;
    int y = firstNetworkY();
    for (int i = 0; i < kNewProgramNetworks; ++i) {
        auto *net = new LadNetworkNode(x, y, canvas, i);
        m_networks.append(net);
        y += net->height;
    }
    networkCount = kNewProgramNetworks;
}

// Makes a program with no canvas and no registry entry, with its identity set directly so that
// enterRegistry can later register it unchanged.
ZelPLCLadder *ZelPLCLadder::makeUnregistered(PLCPRG_TYPE_E kind, quint16 number,
                                             const QString &name)
{
    auto *program = new ZelPLCLadder(nullptr, Unregistered{});
    program->info.kind = kind;
    program->info.number = number;
    program->info.name = name;
    return program;
}

ZelPLCLadder::~ZelPLCLadder()
{
    // Detached cells are released while the canvas and the networks still exist, because the
    // release callback uses the canvas.
    releaseDetached();
    qDeleteAll(m_networks);
    m_networks.clear();
    networkCount = 0;
    // Only a registered program removes an entry: the first entry with a matching number, whatever
    // its kind.
    if (!m_registered)
        return;
    for (int i = 0; i < g_programRegistry.size(); ++i) {
        if (g_programRegistry.at(i).number == info.number) {
            g_programRegistry.remove(i);
            break;
        }
    }
}

void ZelPLCLadder::enterRegistry()
{
    if (m_registered)
        return;
    // Keeps the kind's counter above any entered number, so PROGRAM_NUMBER_NEXT never hands it out
    // again; number 5 with a counter of 3 raises the counter to 6.
    quint16 *counter = nextProgramNumberOf(info.kind);
    if (counter && info.number >= *counter)
        *counter = quint16(info.number + 1);
    // The registry keeps identities; the protection stays with the program.
    PRG_INFO entry = info;
    entry.passwordSet = 0;
    entry.password.clear();
    g_programRegistry.append(entry);
    m_registered = true;
}

// The canvas pointer is held by the program, each network, each row and each cell, so all four
// levels are updated together.
void ZelPLCLadder::setCanvas(LadderCanvas *area)
{
    canvas = area;
    for (LadNetworkNode *net : std::as_const(m_networks)) {
        net->canvas = area;
        for (LineHeadNode *row = net->firstRow; row; row = row->nextRow) {
            row->canvas = area;
            for (GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem)
                cell->canvas = area;
        }
    }
}

void ZelPLCLadder::registerProgram(PLCPRG_TYPE_E kind, quint16 number)
{
    info.kind = kind;
    quint16 *counter = nextProgramNumberOf(kind);
    // The next number is the counter's value, which is then advanced; a kind without a counter
    // gets 0.
    if (number == PROGRAM_NUMBER_NEXT) {
        // The counter is not held to the kind's range: whoever adds a program picks a free
        // number with findFreeProgramNumber and passes it.
        info.number = counter ? (*counter)++ : 0;
    } else if (kind == PLCPRG_MAIN) {
        return; // every caller makes the main program with the next number
    } else {
        info.number = number;
        if (counter && number >= *counter)
            *counter = quint16(number + 1);
    }
    // An explicit number also gets the kind's default name and a cleared password flag.
    info.name = defaultProgramName(kind, info.number);
    info.passwordSet = 0;
    g_programRegistry.append(info);
    m_registered = true;
}

// The program's index within its kind is its number minus the kind's base.
quint16 ZelPLCLadder::programIndex() const
{
    return quint16(info.number - programNumberBase(info.kind));
}

quint32 ZelPLCLadder::setProgramNumber(quint16 index, bool force)
{
    if (info.kind == PLCPRG_MAIN)
        return PROGRAM_IS_MAIN;
    // A kind whose base is 0 is refused as out of range, as is any index past the kind's limit.
    if (programNumberBase(info.kind) == 0 || index > programIndexLimit(info.kind))
        return PROGRAM_INDEX_RANGE;
    // With base 100, index 3 gives number 103.
    const quint16 newNumber = quint16(programNumberBase(info.kind) + index);
    int own = -1;
    for (int i = 0; i < g_programRegistry.size(); ++i) {
        const PRG_INFO &e = g_programRegistry.at(i);
        if (e.kind != info.kind)
            continue;
        // The program's own entry counts: re-applying its number without force is refused.
        if (e.number == newNumber && !force)
            return PROGRAM_NUMBER_USED;
        if (e.number == info.number)
            own = i;
    }
    // The counter is raised past the new number, following the same rule as enterRegistry.
    quint16 *counter = nextProgramNumberOf(info.kind);
    if (newNumber >= *counter)
        *counter = quint16(newNumber + 1);
    // The own entry is found by the old number among entries of the same kind; without one, only
    // the program's info changes.
    if (own >= 0)
        g_programRegistry[own].number = newNumber;
    info.number = newNumber;
    return PROGRAM_DONE;
}

quint32 ZelPLCLadder::setProgramName(const QString &name, bool force)
{
    int own = -1;
    // Unlike number checks, names are compared across every kind, and the own entry is matched by
    // number alone.
    for (int i = 0; i < g_programRegistry.size(); ++i) {
        const PRG_INFO &e = g_programRegistry.at(i);
        if (e.name == name && !force)
            return PROGRAM_NAME_USED; // the program's own name counts too
        if (e.number == info.number)
            own = i;
    }
    if (own >= 0)
        g_programRegistry[own].name = name;
    info.name = name;
    return PROGRAM_DONE;
}

int ZelPLCLadder::firstNetworkY() const
{
    // The networks start one comment line below the wrapped comment: two lines at height 20 give
    // originY + 60.
    return originY + (commentLines + 1) * commentLineHeight();
}

void ZelPLCLadder::setComment(const QString &text)
{
    const int old = commentLines;
    comment = wrapComment(text, g_qfontCommentFont, commentWrapWidth());
    // At least one line is counted even for an empty comment.
    commentLines = qMax(1, wrappedLineCount(comment));
    // Every network moves by the height change only; going from one to three lines at height 20
    // shifts each network by 40.
    const int delta = (commentLines - old) * commentLineHeight();
    if (delta == 0)
        return;
    for (LadNetworkNode *net : std::as_const(m_networks))
        net->setPosition(net->x, net->y + delta);
}

void ZelPLCLadder::setNetworkComment(const QString &text, LadNetworkNode *network)
{
    if (!network)
        return;
    const int before = network->height;
    network->setComment(text);
    // Only a comment that changes the network's height moves the networks below it (an open
    // sets every network's comment: restacking each time would cost the square of their count).
    if (network->height == before)
        return;
    // A network outside this program's list keeps its new comment but moves nothing.
    const int at = m_networks.indexOf(network);
    if (at >= 0)
        restackAfter(at);
}

QPoint ZelPLCLadder::relayout()
{
    if (m_networks.isEmpty()) {
        networkCount = 0;
        return QPoint(0, 0);
    }
    // All heights are measured first, since each network's position depends on the heights above
    // it.
    for (LadNetworkNode *net : std::as_const(m_networks))
        net->measure();
    // Stacked from the origin below the program comment: a network put first from elsewhere
    // (a paste onto the first network, an undone deletion) takes the first place's position.
    const int x = originX;
    int y = firstNetworkY();
    networkCount = 0;
    // Indexes are rewritten to list order, which keeps networkAt's direct lookup valid. The
    // returned point is x and the y just below the last network.
    for (LadNetworkNode *net : std::as_const(m_networks)) {
        net->setIndex(quint16(networkCount)); // indexes are 16-bit where they are renumbered
        ++networkCount;
        net->setPosition(x, y);
        y += net->height;
    }
    return QPoint(x, y);
}

void ZelPLCLadder::relayoutFromOrigin()
{
    // Unlike relayout, this leaves indexes and networkCount alone; each network is measured after
    // placement, and its new height sets the next y.
    int y = firstNetworkY();
    for (LadNetworkNode *net : std::as_const(m_networks)) {
        net->setPosition(originX, y);
        net->measure();
        y += net->height;
    }
}

void ZelPLCLadder::restackAfter(int from)
{
    // The network at from stays put; each later one takes the previous one's x and bottom edge. An
    // index past the end moves nothing.
    if (from < 0)
        return;
    for (int i = from + 1; i < m_networks.size(); ++i) {
        const LadNetworkNode *prev = m_networks.at(i - 1);
        m_networks.at(i)->setPosition(prev->x, prev->y + prev->height);
    }
}

LadNetworkNode *ZelPLCLadder::networkAt(int positionId) const
{
    // Position id 2503 names network 2. The list slot of the same number is tried first, then
    // every network is searched by index.
    const quint32 wanted = quint32(positionId) / 1000; // -1 finds none
    if (wanted < quint32(m_networks.size()) && quint32(m_networks.at(int(wanted))->index) == wanted)
        return m_networks.at(int(wanted));
    for (LadNetworkNode *net : m_networks) {
        if (quint32(net->index) == wanted)
            return net;
    }
    return nullptr;
}

// Returns the list slot, not the index.
int ZelPLCLadder::listPositionOf(int networkIndex) const
{
    for (int i = 0; i < m_networks.size(); ++i) {
        if (m_networks.at(i)->index == networkIndex)
            return i;
    }
    return -1;
}

bool ZelPLCLadder::refuseOverLimit() const
{
    // Always returns false, so callers can return its result directly.
    PromptMessage box;
    box.icon = QMessageBox::Warning;
    box.title = PromptService::productTitle();
    box.text = QObject::tr("超出最大网络个数");
    box.buttons.append({QObject::tr("确定"), QMessageBox::AcceptRole});
    showMessage(canvas, box);
    return false;
}

bool ZelPLCLadder::appendNetwork()
{
    // The limit is checked before emptiness; an empty list is refused because there is no last
    // network to place below.
    if (networkCount >= kMaxNetworks)
        return refuseOverLimit();
    if (m_networks.isEmpty())
        return false;
    const LadNetworkNode *last = m_networks.last();
    m_networks.append(new LadNetworkNode(last->x, last->y + last->height, canvas, networkCount));
    ++networkCount;
    return true;
}

bool ZelPLCLadder::insertNetwork(int positionId)
{
    if (networkCount > kMaxNetworks - 1)
        return refuseOverLimit();
    if (positionId == -1)
        return false;
    const quint32 target = quint32(positionId) / 1000;
    // A target beyond INT_MAX finds no network.
    const int at = target <= quint32(INT_MAX) ? listPositionOf(int(target)) : -1;
    if (at < 0)
        return false;
    const LadNetworkNode *old = m_networks.at(at);
    const int x = old->x, y = old->y;
    // The new network takes the old one's place and index. Every network with an index at or above
    // the target, the old one included, gets index + 1 and moves down by the new height; the new
    // one is not yet in the list, so it stays put.
    auto *net = new LadNetworkNode(x, y, canvas, int(target));
    for (LadNetworkNode *n : std::as_const(m_networks)) {
        if (quint32(n->index) >= target) {
            n->setIndex(n->index + 1);
            n->setPosition(n->x, n->y + net->height);
        }
    }
    m_networks.insert(at, net);
    ++networkCount;
    return true;
}

bool ZelPLCLadder::removeNetwork(int positionId)
{
    // The last remaining network is never removed. The removed node is taken out of the list but
    // not deleted here; networks after it move up by its height.
    if (m_networks.size() < 2 || positionId == -1)
        return false;
    const quint32 target = quint32(positionId) / 1000;
    const int at = target <= quint32(INT_MAX) ? listPositionOf(int(target)) : -1;
    if (at < 0)
        return false;
    LadNetworkNode *gone = m_networks.at(at);
    const int h = gone->height;
    for (LadNetworkNode *n : std::as_const(m_networks)) {
        if (quint32(n->index) > target) {
            n->setIndex(n->index - 1);
            n->setPosition(n->x, n->y - h);
        }
    }
    m_networks.removeAt(at);
    --networkCount;
    return true;
}

bool ZelPLCLadder::removeNetwork(LadNetworkNode *network)
{
    // A network of another program never takes one of this program with it.
    if (!network || !m_networks.contains(network))
        return false;
    // index * 1000 is the position id of that network.
    return removeNetwork(network->index * 1000);
}

bool ZelPLCLadder::removeNetworks(const QList<LadNetworkNode *> &networks)
{
    // Stops at the first failure; networks removed before it stay removed.
    for (LadNetworkNode *net : networks) {
        if (!removeNetwork(net))
            return false;
    }
    return true;
}

void ZelPLCLadder::insertNetworks(int index, const QList<LadNetworkNode *> &networks)
{
    if (networks.isEmpty())
        return;
    if (networkCount + networks.size() > kMaxNetworks) {
        refuseOverLimit();
        return;
    }
    // The index is clamped into the list, the networks are inserted in their given order, and
    // relayout renumbers and restacks everything.
    int at = qBound(0, index, int(m_networks.size()));
    for (LadNetworkNode *net : networks)
        m_networks.insert(at++, net);
    relayout();
}

void ZelPLCLadder::pasteNetworks(LadNetworkNode *target, const QList<LadNetworkNode *> &networks)
{
    // The target's slot receives the first pasted network and the rest follow it; the target is
    // unlinked from the list, not deleted.
    if (networks.isEmpty() || !target || target->index >= m_networks.size())
        return;
    if (networkCount + networks.size() > kMaxNetworks) {
        refuseOverLimit();
        return;
    }
    const int at = m_networks.indexOf(target);
    if (at < 0)
        return;
    m_networks[at] = networks.first();
    for (int i = 1; i < networks.size(); ++i)
        m_networks.insert(at + i, networks.at(i));
    relayout();
}

bool ZelPLCLadder::replaceNetwork(LadNetworkNode *newNet, LadNetworkNode *oldNet)
{
    const int at = oldNet ? m_networks.indexOf(oldNet) : -1;
    if (!newNet || at < 0)
        return false;
    // The new network takes the old one's index and position before relayout; the old one is only
    // unlinked.
    newNet->setIndex(oldNet->index);
    newNet->setPosition(oldNet->x, oldNet->y);
    m_networks[at] = newNet;
    relayout();
    return true;
}

int ZelPLCLadder::releaseDetached()
{
    LadderCanvas *area = canvas;
    // For each released cell, the callback makes the canvas forget it, removes it from the
    // monitored list and clears the error marker when it points there.
    return detached.release(m_networks, [area](GraphIOElemBase *cell) {
        if (area)
            area->forgetCell(cell);
        g_monitoredCells.removeAll(cell);
        if (g_errorElem == cell)
            g_errorElem = nullptr;
    });
}
