/*
 * Builds the instruction-list view. At construction, QOrderArea copies the current canvas's
 * instruction list, or leaves the copy empty for a protected program. buildList turns the copy
 * into lines: network starts (144) become numbered headers, monitor rows (244) are skipped, and
 * other records pass through orderLineText. The slots that change the copy then clear the widget
 * and build it again. QOrder puts the area in a scroll area and emits windowClose when it is
 * closed.
 */
#include "ladder/QOrder.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidgetItem>
#include <QScrollArea>

#include "common/AddrCheckBinder.h"
#include "common/CellMetrics.h"
#include "common/OpcodeMap.h"
#include "ladder/LadderCanvas.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LadderWorkspace.h"
#include "ladder/OperandText.h"
#include "ladder/QOrderList.h"
#include "ladder/ZelPLCLadder.h"

namespace {

constexpr quint32 kNetworkStart = 144;
constexpr quint32 kMonitorRow = 244;
constexpr int kCall = 138;
constexpr int kAtch = 154;
constexpr int kLineHeight = 30;

int currentCanvasHeight()
{
    const LadderCanvas *canvas = currentLadderCanvas();
    return canvas ? canvas->height() : 0;
}

// Motion instructions whose last operand is the table id, which the list does not show.
bool hidesLastOperand(int code)
{
    switch (code) {
    case 221: case 222: case 224: case 225: case 228: case 230: case 231: case 232:
    case 241: case 243:
        return true;
    default:
        return false;
    }
}

} // namespace

QString programCaptionOf(int number)
{
    for (const OpenProgram &window : openPrograms()) {
        const ZelPLCLadder *program = window.canvas->ladder();
        if (program && program->info.number == number)
            return window.caption;
    }
    return QString();
}

QString orderLineText(const stOrderItem &item, int step)
{
    const QString mnemonic = mnemonicFromOpcode(int(item.opcode));
    if (mnemonic.isEmpty())
        return QString();
    // The step is right-aligned in 6 characters and the mnemonic is padded to 10, so the operands
    // line up in columns.
    QString line = QStringLiteral("    %1  %2").arg(step, 6).arg(mnemonic.leftJustified(10));
    int shown = item.operands.size();
    // One operand fewer is shown, and never fewer than zero.
    if (hidesLastOperand(int(item.opcode)) && shown > 0)
        --shown;
    for (int k = 0; k < shown; ++k) {
        const stGraphIOElemVar &op = item.operands.at(k);
        QString text = operandText(op);
        // For kCall and kAtch, the operand's nAddr is looked up as a program number. An open
        // window with that number shows its caption in place of the operand text.
        if (item.opcode == kCall || item.opcode == kAtch) {
            const QString caption = programCaptionOf(op.nAddr);
            if (!caption.isEmpty())
                text = caption;
        }
        line += QStringLiteral("    ") + text;
    }
    return line;
}

// ---- QOrderArea ----

QOrderArea::QOrderArea(QWidget *parent) : QWidget(parent)
{
    m_list = new QOrderList(this);
    m_list->resize(1000, currentCanvasHeight());
    const LadderCanvas *canvas = currentLadderCanvas();
    const ZelPLCLadder *program = canvas ? canvas->ladder() : nullptr;
    // A protected program is never viewed.
    if (program && !program->info.passwordSet)
        m_items = program->instructionList;
    // Without g_pStrToAddr, the list is not filled here and double clicks are not connected.
    if (g_pStrToAddr) {
        buildList();
        connect(m_list, &QListWidget::itemDoubleClicked, this, &QOrderArea::mouseDoubleClick);
    }
}

void QOrderArea::buildList()
{
    int network = -1;
    int step = 0;
    for (int i = 0; i < m_items.size(); ++i) {
        const stOrderItem &item = m_items.at(i);
        if (item.opcode == kNetworkStart) {
            ++network;
            // Every header except the first is preceded by a blank line.
            if (network != 0)
                m_list->addItem(QString());
            auto *header = new QListWidgetItem(tr("Network  ") + QString::asprintf("%03d  ", network));
            header->setForeground(g_qclrElemCommentClr);
            header->setFont(g_qfontCommentFont);
            m_list->addItem(header);
            // Step numbers restart at 0 in each network.
            step = 0;
            continue;
        }
        if (item.opcode == kMonitorRow)
            continue; // monitor rows show no line
        const QString text = orderLineText(item, step);
        // A record whose opcode has no mnemonic adds neither a line nor a step.
        if (text.isEmpty())
            continue;
        auto *line = new QListWidgetItem(text);
        line->setFont(g_qfontVariableFont);
        m_list->insertItem(i, line);
        ++step;
    }
    update();
}

void QOrderArea::mouseDoubleClick(QListWidgetItem *)
{
}

void QOrderArea::lineInser_ascend()
{
    if (isMonitorMode() || !m_list->currentItem())
        return;
    m_insertRow = m_list->currentRow();
    m_list->clear();
    // The position is clamped to 0..size, so a row past the end appends.
    m_items.insert(qBound(0, m_insertRow, int(m_items.size())), stOrderItem());
    buildList();
}

void QOrderArea::lineDel_ascend()
{
    // At least one item always stays.
    if (isMonitorMode() || !m_list->currentItem() || m_items.size() <= 1)
        return;
    const int row = m_list->currentRow();
    m_list->clear();
    if (row >= 0 && row < m_items.size())
        m_items.remove(row);
    buildList();
}

void QOrderArea::revOrder(QString text)
{
    if (!m_list->currentItem())
        return;
    const int row = m_list->currentRow();
    const QStringList parts = text.split(QLatin1Char(' '));
    stOrderItem item;
    // The text is split on single spaces, so "LD X0" gives "LD" and "X0". A mnemonic not in
    // g_mapOpcode gives opcode 0, and only the first operand is parsed.
    item.opcode = quint32(g_mapOpcode.value(parts.value(0), 0));
    stGraphIOElemVar op;
    if (parts.size() > 1 && g_pStrToAddr) {
        QString operand = parts.at(1);
        g_pStrToAddr(&op, &operand, false);
    }
    // The item always gets exactly one operand, left default when the text names none.
    item.operands.append(op);
    if (row >= 0 && row < m_items.size())
        m_items[row] = item;
    m_list->clear();
    buildList();
}

void QOrderArea::watchMode()
{
    if (isMonitorMode())
        return;
    g_editMode = EDITMODE_MONITOR;
    // A monitor row follows each record whose opcode is not 0, network starts included. The extra
    // ++i steps over the inserted row. For example, [A, 0, B] becomes [A, M, 0, B, M].
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).opcode == 0)
            continue;
        stOrderItem monitor;
        monitor.opcode = kMonitorRow;
        monitor.operands = m_items.at(i).operands;
        m_items.insert(i + 1, monitor);
        ++i;
    }
    m_list->clear();
    buildList();
}

void QOrderArea::writeMode()
{
    // Removes every monitor row but leaves g_editMode as it was.
    for (int i = 0; i < m_items.size();) {
        if (m_items.at(i).opcode == kMonitorRow)
            m_items.remove(i);
        else
            ++i;
    }
    m_list->clear();
    buildList();
}

bool QOrderArea::event(QEvent *e)
{
    // A Tab press is consumed, so focus does not move out of the view.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Tab)
        return true;
    return QWidget::event(e);
}

void QOrderArea::paintEvent(QPaintEvent *)
{
    // Heights grow by 30 pixels per record; the list also adds the canvas height.
    const int m = int(m_items.size());
    resize(1500, kLineHeight * m);
    m_list->resize(1500, currentCanvasHeight() + kLineHeight * m);
}

void QOrderArea::contextMenuEvent(QContextMenuEvent *)
{
}

// ---- QOrder ----

QOrder::QOrder(QWidget *parent) : QWidget(parent)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(1, 1, 1, 1);
    m_area = new QOrderArea();
    m_scroll = new QScrollArea(this);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // The scroll area takes ownership of the area, which was made without a parent.
    m_scroll->setWidget(m_area);
    m_area->setMinimumSize(1400, currentCanvasHeight());
    m_layout->addWidget(m_scroll);
}

void QOrder::closeEvent(QCloseEvent *event)
{
    // The signal goes out before the base class handles the close.
    emit windowClose();
    QWidget::closeEvent(event);
}
