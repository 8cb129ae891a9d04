// OK of the instruction entry: the element of the typed instruction, its operands checked by
// the address library, its place in the program and its undo steps.

#include "editor/QLDInputDlg.h"

#include <QCoreApplication>
#include <QHash>
#include <QLineEdit>
#include <QUndoStack>

#include <memory>

#include "addrcheck/AddrCheckApi.h"
#include "app/MainWindow.h"
#include "common/AddrCheckBinder.h"
#include "common/PromptService.h"
#include "editor/UndoCommands.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "editor/TypedInstruction.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/BitCells.h"
#include "ladder/CellStream.h"
#include "ladder/OperandSetup.h"
#include "ladder/ZelPLCLadder.h"

namespace {

// Element types a typed instruction may create: contacts, compares, coils and the boxes with
// operands one can type (the PID box has a dialog of its own).
bool typeHasEntryClass(int type)
{
    switch (type) {
    case ELEM_BITLOGICAL: case ELEM_COMPARE: case ELEM_COIL: case ELEM_TRANSFORM:
    case ELEM_LOGICOP: case ELEM_MOVE: case ELEM_FLOAT: case ELEM_INTARITH: case ELEM_TIMER:
    case ELEM_COUNTER: case ELEM_PRGCTRL: case ELEM_SHIFT: case ELEM_INTERRUPT: case ELEM_RTC:
    case ELEM_MBUS: case ELEM_PULOUT: case ELEM_HCOUNT: case ELEM_ASSIST: case ELEM_FREEDOM:
        return true;
    default:
        return false;
    }
}

// 16-bit counters (C0 to C199) count to a set value below 32768.
constexpr qint32 kLastShortCounter = 199;
constexpr qint32 kShortCounterLimit = 32767;

// The edit is made: the command is pushed with the canvas's guard set, so its redo waits.
void pushAdd(QPaintrArea *canvas, GraphIOElemBase *oldCell, GraphIOElemBase *newCell)
{
    canvas->pushGuard = true;
    g_mainWindow->undoStack->push(new AddCommand(canvas, oldCell, newCell));
    canvas->pushGuard = false;
}

} // namespace

GraphIOElemBase *QLDInputDlg::createElement(quint32 code, const QString &name,
                                            const QStringList &operandTexts, int x, int y)
{
    const int low = int(code & 0xFFFF);
    const int type = low / 50;
    std::unique_ptr<GraphIOElemBase> element(
        typeHasEntryClass(type)
            ? createCellOfType(type, name, x, y, qobject_cast<QPaintrArea *>(parentWidget()),
                               low, int(code >> 16))
            : nullptr);
    if (!element) {
        warn(tr("无法创建该图元！"));
        return nullptr;
    }
    if (operandTexts.isEmpty())
        return element.release();

    const int expected = typedOperandCount(low, element->elemVars.size());
    if (operandTexts.size() != expected) {
        warn(tr("该命令需要提供%n个地址！", nullptr, expected));
        return nullptr;
    }
    if (!g_pStrToAddr2) {
        warn(tr("库加载失败，请确认正确安装"));
        return nullptr;
    }
    const quint16 elementCode = quint16(element->instrCode);
    const bool isFloat = isFloatCode(elementCode);
    QVector<stGraphIOElemVar> parsed;
    for (int i = 0; i < expected; ++i) {
        stGraphIOElemVar operand;
        QString text = operandTexts.at(i);
        QString message;
        if (!g_pStrToAddr2(&operand, &text, &message, elementCode,
                           addrcheckOperandIndex(i, expected), isFloat, &g_varTable)) {
            warn(tr("该命令第 %1 个参数有误，请确认后输入").arg(i + 1));
            return nullptr;
        }
        parsed << operand;
    }

    QString error;
    if (!g_pCheckVarlist) {
        error = tr("库加载失败，请确认正确安装");
    } else {
        QString allowed;
        const qint32 refused = g_pCheckVarlist(&parsed, quint32(low), &allowed);
        if (refused != -1)
            error = tr("该命令第 %1 个参数有误,其类型只能为 %2").arg(refused + 1).arg(allowed);
    }
    if (!error.isEmpty()) {
        warn(error);
        return nullptr;
    }

    // The typed address goes in; width, value and flags stay as the class made them.
    QVector<stGraphIOElemVar> operands = element->operands();
    for (int i = 0; i < expected && i < operands.size(); ++i) {
        stGraphIOElemVar &slot = operands[i];
        const stGraphIOElemVar &typed = parsed.at(i);
        slot.eRegType = typed.eRegType;
        slot.nAddr = typed.nAddr;
        slot.eIndexType = typed.eIndexType;
        slot.nIndexNo = typed.nIndexNo;
        slot.strVarName = typed.strVarName;
        slot.nBitCount = typed.nBitCount;
        slot.nBit = typed.nBit;
    }
    element->setOperands(operands);
    return element.release();
}

bool QLDInputDlg::applyInstruction(const QString &name, const QStringList &operandTexts)
{
    if (!g_mainWindow || !g_mainWindow->undoStack)
        return false; // the program's edits live in the main window
    const OrderMap &map = g_mainWindow->orderMap;
    const auto found = map.constFind(name);
    if (found == map.constEnd()) {
        warn(tr("未找到该指令，请确认后输入！"));
        return false;
    }
    if (!m_targetElement)
        return false;
    std::unique_ptr<GraphIOElemBase> element(createElement(
        quint32(found.value()), name, operandTexts, m_targetElement->posX, m_targetElement->posY));
    if (!element)
        return false;

    const QVector<stGraphIOElemVar> operands = element->operands();
    if (element->elemType() == ELEM_COUNTER && operands.size() >= 2
        && operands.at(0).nAddr <= kLastShortCounter
        && operands.at(1).nAddr > kShortCounterLimit) {
        warn(tr("该命令第2个参数输入有误，请确认后再输入"));
        return false;
    }

    QLadderMain *window = g_mainWindow->currentProgram;
    QPaintrArea *canvas = window && window->canvas()
        ? window->canvas() : qobject_cast<QPaintrArea *>(parentWidget());
    if (!canvas)
        return false;
    QHash<GraphIOElemBase *, GraphIOElemBase *> replacedBy;
    const bool placed = placeElement(element.get(), canvas, replacedBy);

    QVector<QString> comments;
    for (const QLineEdit *field : std::as_const(m_commentFields))
        comments << field->text();
    storeComments(comments, element.get());

    if (placed) {
        emit drawUnit(element.release()); // the element's undo step owns it now
    } else {
        // Nothing took the element (a contact on the output column, a box before a PID
        // box): the cursor stays on its cell, which may have become a wire.
        showMessage(canvas, QMessageBox::NoIcon, QString(),
                    QCoreApplication::translate("QPaintrArea", "该元件不能放在此位置！"));
    }
    // The cells taken out belong to their undo steps: the canvas points at what took their
    // places.
    if (GraphIOElemBase *now = replacedBy.value(canvas->currentElement()))
        canvas->setCurrentElement(now);
    if (GraphIOElemBase *now = replacedBy.value(canvas->entryTarget))
        canvas->entryTarget = placed ? canvas->currentElement() : now;
    canvas->update();
    return true;
}

bool QLDInputDlg::placeElement(GraphIOElemBase *element, QPaintrArea *canvas,
                               QHash<GraphIOElemBase *, GraphIOElemBase *> &replacedBy)
{
    GraphIOElemBase *target = m_targetElement;
    bool placed = false;
    for (GraphIOElemBase *t = target; t;) {
        if (ZelPLCLadder::replaceCell(element, t, true)) {
            canvas->addElementUses(element->operands());
            canvas->removeElementUses(t->operands());
            pushAdd(canvas, t, element);
            replacedBy.insert(t, element);
            placed = true;
            break;
        }
        if (t->elemType() == ELEM_HLINE) { // a wire already: it stays
            t = t->rightElem;
            continue;
        }
        auto *wire = new HLineElem(QString(), t->posX, t->posY, t->canvas);
        if (!ZelPLCLadder::replaceCell(wire, t, true)) {
            delete wire;
            break;
        }
        pushAdd(canvas, t, wire);
        canvas->removeElementUses(t->operands());
        replacedBy.insert(t, wire);
        t = wire->rightElem;
    }
    if (!replacedBy.isEmpty()) {
        g_mainWindow->setProjectSaved(false);
        canvas->markNetwork(target->positionId / 1000, false);
    }
    return placed;
}

void QLDInputDlg::storeComments(const QVector<QString> &comments, GraphIOElemBase *element)
{
    if (!comments.isEmpty() && element && g_mainWindow)
        g_mainWindow->storeOperandComments(comments, element->operands());
}
