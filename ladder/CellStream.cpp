/*
 * Creates ladder cells from type codes and moves one cell at a time through a binary record: type,
 * code, a compare mode for compare contacts only, name, position, position id, column, two link
 * flags, then an operand count with each operand's width and text. Writing goes through
 * operator<<. Reading goes through one template shared by QDataStream and ByteReader, which checks
 * the stream, builds or reuses a cell, parses each operand text back with parseCellOperand and
 * offsets the stored position id by the caller's base.
 */
#include "ladder/CellStream.h"

#include <QPoint>

#include "addrcheck/AddrCheckApi.h"
#include "common/ByteReader.h"
#include "common/StreamChecks.h"
#include "ladder/BitCells.h"
#include "ladder/BoxCells.h"
#include "ladder/CellOperandParser.h"
#include "ladder/OperandSetup.h"
#include "ladder/OperandText.h"

namespace {

// No instruction has more operands than this; a larger stored count is a damaged record.
constexpr qint32 kMaxOperands = 64;

// Every box class here takes the same constructor arguments, with false passed last in each case.
template <typename Cls>
GraphIOElemBase *makeBox(const QString &name, int x, int y, LadderCanvas *canvas, int code)
{
    return new Cls(name, x, y, canvas, code, false);
}

} // namespace

GraphIOElemBase *createCellOfType(int typeCode, const QString &name, int x, int y,
                                  LadderCanvas *canvas, int code, int compareMode)
{
    switch (typeCode) {
    case ELEM_BITLOGICAL: return makeBox<BitLogical>(name, x, y, canvas, code);
    case ELEM_HLINE: return new HLineElem(QString(), x, y, canvas);
    case ELEM_NULL: return new NullElem(QString(), x, y, canvas);
    case ELEM_COMPARE: return new CompareElem(name, x, y, canvas, code, compareMode, false);
    case ELEM_COIL: return makeBox<BitLogicalCoilOutput>(name, x, y, canvas, code);
    case ELEM_TRANSFORM: return makeBox<TransformElem>(name, x, y, canvas, code);
    case ELEM_LOGICOP: return makeBox<LogicOperationInput>(name, x, y, canvas, code);
    case ELEM_MOVE: return makeBox<MoveInput>(name, x, y, canvas, code);
    case ELEM_FLOAT: return makeBox<FloatingPointInput>(name, x, y, canvas, code);
    case ELEM_INTARITH: return makeBox<IntegerArithmeticInput>(name, x, y, canvas, code);
    case ELEM_TIMER: return makeBox<TimerElem>(name, x, y, canvas, code);
    case ELEM_COUNTER: return makeBox<CounterElem>(name, x, y, canvas, code);
    case ELEM_PRGCTRL: return makeBox<PrgCtrlElem>(name, x, y, canvas, code);
    case ELEM_SHIFT: return makeBox<ShiftElem>(name, x, y, canvas, code);
    case ELEM_INTERRUPT: return makeBox<InterruptElem>(name, x, y, canvas, code);
    case ELEM_RTC: return makeBox<RTCElem>(name, x, y, canvas, code);
    case ELEM_MBUS: return makeBox<MBUSElem>(name, x, y, canvas, code);
    case ELEM_PID: return makeBox<PIDElem>(name, x, y, canvas, code);
    case ELEM_PULOUT: return makeBox<PULOUT>(name, x, y, canvas, code);
    case ELEM_HCOUNT: return makeBox<HCOUNT>(name, x, y, canvas, code);
    case ELEM_ASSIST: return makeBox<ASSIST>(name, x, y, canvas, code);
    case ELEM_FREEDOM: return makeBox<FREEDOMElem>(name, x, y, canvas, code);
    default: return nullptr; // row heads and unknown codes have no cell record
    }
}

GraphIOElemBase *createCellForCode(int ladderCode, const QString &name, int x, int y,
                                   LadderCanvas *canvas)
{
    // The low half carries the code, and the type is that code divided by 50; the high half is the
    // compare mode. For 0x00030065: low = 101, type = 2, compareMode = 3.
    const int low = ladderCode & 0xFFFF;
    return createCellOfType(low / 50, name, x, y, canvas, low, (ladderCode >> 16) & 0xFFFF);
}

QDataStream &operator<<(QDataStream &out, GraphIOElemBase *cell)
{
    if (!cell)
        return out;
    const qint32 type = cell->elemType();
    out << type << qint32(cell->code());
    if (type == ELEM_COMPARE)
        out << qint32(static_cast<CompareElem *>(cell)->compareMode);
    // The two bools record only whether a down or up link exists, not the linked cells.
    out << streamText(cell->name) << QPoint(cell->posX, cell->posY) << qint32(cell->positionId)
        << qint32(cell->column) << bool(cell->downElem != nullptr) << bool(cell->upElem != nullptr);
    const QVector<stGraphIOElemVar> ops = cell->operands();
    out << qint32(ops.size());
    for (const stGraphIOElemVar &op : ops)
        out << qint32(op.nWidth) << streamText(operandText(op));
    // An operand-less cell still writes a zero width and empty text; the reader consumes this pair
    // when the count is 0.
    if (ops.isEmpty())
        out << qint32(0) << QString(QLatin1String(""));
    return out;
}

namespace {

// One reader for a data stream and for bytes in memory.
// With `emptyCell` (an empty cell of the reader's grid) a record of an empty cell is read into
// it instead of into a new one; `emptyCell` is then handed back.
template <typename In>
GraphIOElemBase *readCellRecordFrom(In &in, LadderCanvas *canvas, qint32 positionBase,
                                    GraphIOElemBase *emptyCell = nullptr)
{
    qint32 type = 0, code = 0, compareMode = 0, positionId = 0, column = 0, n = 0;
    QString name;
    QPoint pos;
    bool down = false, up = false;
    in >> type >> code;
    if (type == ELEM_COMPARE)
        in >> compareMode;
    in >> boundedText(name) >> pos >> positionId >> column >> down >> up >> n;
    // Checked before any cell is made, so a truncated header allocates nothing.
    if (in.status() != QDataStream::Ok)
        return nullptr;
    if (n < 0 || n > kMaxOperands) {
        // Not a record this program writes: stop reading, the rest cannot be trusted.
        in.setStatus(QDataStream::ReadCorruptData);
        return nullptr;
    }

    // An unknown type leaves cell null, yet its operands below are still consumed, keeping the
    // stream at the next record's start.
    GraphIOElemBase *cell = emptyCell && type == ELEM_NULL
        ? emptyCell
        : createCellOfType(type, name, pos.x(), pos.y(), canvas, code, compareMode);
    // A built cell's own code is preferred over the stored one for parsing and for the unsigned
    // flag.
    const int opCode = cell ? cell->code() : code;
    const bool isUnsigned = isUnsignedCode(quint16(opCode));

    QVector<stGraphIOElemVar> ops;
    if (n == 0) {
        qint32 zero;
        QString empty;
        in >> zero >> boundedText(empty);
    }
    ops.reserve(n);
    // Stops at the first read failure; n is already bounded by kMaxOperands, so the reserve above
    // stays small.
    for (int i = 0; i < n && in.status() == QDataStream::Ok; ++i) {
        qint32 width = 0;
        QString text;
        in >> width >> boundedText(text);
        stGraphIOElemVar op;
        parseCellOperand(op, text, opCode, addrcheckOperandIndex(i, n));
        // Width and unsigned flag are set after parsing, so they replace whatever the parse put
        // there.
        op.nWidth = quint32(width);
        op.bUnsigned = isUnsigned;
        ops.append(op);
    }
    if (in.status() != QDataStream::Ok) {
        // The borrowed empty cell belongs to the grid and is never deleted here.
        if (cell != emptyCell)
            delete cell;
        return nullptr;
    }
    // With a null cell, the record has still been read through, and null comes back with the
    // stream status Ok.
    if (cell) {
        cell->setOperands(std::move(ops));
        cell->downLinked = down;
        // Added as the stored record says; a damaged record's id wraps instead of overflowing.
        cell->positionId = qint32(quint32(positionBase) + quint32(positionId));
        cell->column = column;
    }
    return cell;
}

} // namespace

GraphIOElemBase *readCellRecord(QDataStream &in, LadderCanvas *canvas, qint32 positionBase)
{
    return readCellRecordFrom(in, canvas, positionBase);
}

GraphIOElemBase *readCellRecord(ByteReader &in, LadderCanvas *canvas, qint32 positionBase)
{
    return readCellRecordFrom(in, canvas, positionBase);
}

// Base 0 keeps the stored position id as it is; readCellRecord with base 100 turns a stored 5 into
// 105.
GraphIOElemBase *readCellRecordOver(QDataStream &in, LadderCanvas *canvas, GraphIOElemBase *empty)
{
    return readCellRecordFrom(in, canvas, 0, empty);
}

GraphIOElemBase *readCellRecordOver(ByteReader &in, LadderCanvas *canvas, GraphIOElemBase *empty)
{
    return readCellRecordFrom(in, canvas, 0, empty);
}
