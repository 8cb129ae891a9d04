#pragma once
// Node of an output tree of the instruction-list back-conversion: contact and output leaves,
// series and parallel junctions with two children each. A network owns every node of its
// trees (LadNetworkNode::trees, freed by clearReverseTrees). A plain record, not a QObject:
// a compile makes and frees one per instruction, and nothing needs an object's services.

#include <QVector>

#include <cstddef>

#include "common/GraphIOElemVar.h"

class GraphIOElemBase;

// Node kinds; a junction's kind read as a signed byte is negative.
enum : quint32 {
    BTREE_CONTACT = 1,
    BTREE_OUTPUT = 3,
    BTREE_SERIES = 128,
    BTREE_PARALLEL = 129
};

// Side of a node: made as a root, or taken as the left or the right child of a junction.
enum : quint32 { BTREE_LEFT = 0, BTREE_RIGHT = 1, BTREE_ROOT = 2 };

class BTreeNode
{
public:
    BTreeNode(quint32 kind, GraphIOElemBase *element, quint32 code);
    virtual ~BTreeNode();
    BTreeNode(const BTreeNode &) = delete;
    BTreeNode &operator=(const BTreeNode &) = delete;
    // Kept in a pool, like the nodes of the forward conversion.
    static void *operator new(std::size_t size);
    static void operator delete(void *p, std::size_t size);

    // The element's instruction-list opcode for a position when an element is set, else code.
    int opcode(int position) const;
    // The element's operands when an element is set, else the node's own.
    QVector<stGraphIOElemVar> operands() const;
    bool isJunction() const { return qint8(quint8(kind)) < 0; }

    quint32 kind = BTREE_CONTACT;
    GraphIOElemBase *element = nullptr; // not owned
    quint32 code = 244;                 // opcode that made the node; 244 none
    QVector<stGraphIOElemVar> nodeOperands; // copy of the instruction's operands
    BTreeNode *left = nullptr;          // older result
    BTreeNode *right = nullptr;         // newer result
    quint32 side = BTREE_ROOT;
    qint32 row = -1;                    // place of a leaf after the layout
    qint32 column = -1;
};
