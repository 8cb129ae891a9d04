#pragma once
// Base of every ladder cell: contacts, wires, empty cells, compare contacts, coils and boxes.
//
// A row of a network is a doubly linked chain of cells starting at its row head. Cells do not
// own their canvas or their neighbours; a cell belongs to the row it is linked into.

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstddef>

#include "common/GraphIOElemVar.h"

class QFont;
class LadderCanvas;
class ExpGraphNode;

// Element type codes, (ladder instruction code & 0xFFFF) / 50 for the classes reached by codes.
enum ELEM_TYPE_E : int {
    ELEM_BITLOGICAL = 1,
    ELEM_HLINE = 2,
    ELEM_NULL = 3,
    ELEM_COMPARE = 4,
    ELEM_LINEHEAD = 63,
    ELEM_OUTPUT_FIRST = 128, // type codes from here on are coils and boxes (last column only)
    ELEM_COIL = 193,
    ELEM_TRANSFORM = 196,
    ELEM_LOGICOP = 197,
    ELEM_MOVE = 198,
    ELEM_FLOAT = 199,
    ELEM_INTARITH = 200,
    ELEM_TIMER = 201,
    ELEM_COUNTER = 202,
    ELEM_PRGCTRL = 204,
    ELEM_SHIFT = 205,
    ELEM_INTERRUPT = 206,
    ELEM_RTC = 207,
    ELEM_MBUS = 208,
    ELEM_PID = 209,
    ELEM_PULOUT = 210,
    ELEM_HCOUNT = 211,
    ELEM_ASSIST = 212,
    ELEM_FREEDOM = 213,
    ELEM_BASE = 214
};

// Node kinds handed to the network tree builders.
enum : int { NODE_CONTACT = 1, NODE_OUTPUT = 3, NODE_PASSIVE = 131 };

// Position argument of ilCode().
enum : int { IL_LOAD = 0, IL_SERIES = 1, IL_PARALLEL = 2, IL_OUTPUT = 3 };

// Opcode value meaning "no instruction-list opcode".
constexpr int IL_NONE = 244;

class GraphIOElemBase : public QObject
{
public:
    GraphIOElemBase(const QString &name, int x, int y, LadderCanvas *canvas, int instrCode,
                    bool flag = false);
    ~GraphIOElemBase() override;

    GraphIOElemBase(const GraphIOElemBase &) = delete;
    GraphIOElemBase &operator=(const GraphIOElemBase &) = delete;
    // A project holds millions of cells, and opening or drawing it makes them by the
    // thousand: kept in pools by size.
    static void *operator new(std::size_t size);
    static void operator delete(void *p, std::size_t size);

    // ---- virtual interface (order matters only for readers of the class) ----
    virtual int elemType() const;
    virtual bool optionFlag() const;
    virtual void clearValues();
    virtual void paint() = 0;
    virtual void updateValues(const QVector<stGraphIOElemVar> &values);
    virtual int nodeKind() const;
    virtual int ilCode(int position) const;
    virtual GraphIOElemBase *clone() const = 0;
    virtual int code() const;
    // Display lines of the cell (painting code).
    virtual QStringList paramTexts(const QVector<stGraphIOElemVar> &operands);
    // Box frame (painting code); both arguments by value, the title is replaced by the
    // instruction name before drawing.
    virtual void paintBox(QString title, QStringList lines);
    virtual void paintDownLink();

    // ---- operands ----
    QVector<stGraphIOElemVar> operands() const { return elemVars; }
    // Taken by value: a list handed over (moved) is kept as it is, without a copy.
    void setOperands(QVector<stGraphIOElemVar> operands);

    // ---- walk flags ----
    void setVisited(bool v) { visited = v; }
    bool isVisited() const { return visited; }
    void setInGraph(bool v) { inGraph = v; }
    bool isInGraph() const { return inGraph; }

    // ---- geometry ----
    void placeNext();
    quint16 drawWidth() const;
    bool intersects(const QRect &r) const;

    // Node of the cell in the expression graph of its network; rebuilt unless inGraph is set.
    ExpGraphNode *expNode();

    // ---- painting helpers (painting code) ----
    // Operand comments below the cell in comment display.
    void paintComments(int x, int y, const QVector<stGraphIOElemVar> &operands);
    // One labelled operand line of a box ("IN:D100=5"); labels are dropped in monitor mode.
    QString paramLine(const QString &label, const stGraphIOElemVar &operand) const;
    // What follows the operand text in a line: paired register of a 32-bit word, monitor value.
    QString valueText(const stGraphIOElemVar &operand) const;

public:
    // Fields, in the order of the cell record of the original design.
    QString name;                        // instruction text the cell was created with
    QVector<stGraphIOElemVar> elemVars;  // operand records, in operand order
    qint32 positionId = 0;               // network index * 1000 + row index
    qint32 column = 0;                   // 0..9
    GraphIOElemBase *rightElem = nullptr;
    GraphIOElemBase *leftElem = nullptr; // row head for column 0
    GraphIOElemBase *upElem = nullptr;   // cell above whose vertical link comes down here
    GraphIOElemBase *downElem = nullptr; // cell below that this cell's vertical link reaches
    qint32 instrCode = 0;                // low 16 bits of the ladder instruction code
    bool optFlag = false;
    bool checkMark = false;              // rule check: reached from the left rail
    bool inGraph = false;
    bool visited = false;
    float zoom = 1.0f;
    LadderCanvas *canvas = nullptr;       // not owned
    qint32 posX = 0;
    qint32 posY = 0;
    bool downLinked = false;             // restored from a cell record; callers relink
    QString title;                       // title drawn on a function box
    ExpGraphNode *graphNode = nullptr;   // owned: deleted when rebuilt and with the cell
};

// Line height of the font's metrics.
int fontHeight(const QFont &font);
// Advance width of the whole text.
int textWidth(const QString &text, const QFont &font);
// Advance width of one character.
int charWidth(QChar c, const QFont &font);
// Strict order by position id, then column (both compared unsigned).
bool elemPositionLess(const GraphIOElemBase *a, const GraphIOElemBase *b);

// Type code of a ladder instruction code: (code & 0xFFFF) / 50.
inline int typeCodeOf(int ladderCode) { return (ladderCode & 0xFFFF) / 50; }
