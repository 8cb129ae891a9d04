#pragma once
// Results of the rule check of a program (ZelPLCLadder::checkRules) and what it leaves for
// the canvas and the compile: the faulty cell and the cells that use motion tables.

#include <QList>

class GraphIOElemBase;

enum SYNTAX_ERRCODE_E : int {
    SYNTAX_OK = 0,
    SYNTAX_PARAMETER = 1,         // a cell's operands or references are wrong
    SYNTAX_OPEN_OR_MIXED = 2,     // open or mixed connection (not returned by the check)
    SYNTAX_SHORT = 3,             // short circuit
    SYNTAX_OPEN = 4,              // open or mixed connection
    SYNTAX_FOR_NEXT = 5,          // FOR/NEXT pairing
    SYNTAX_LOOP_DEPTH = 6,        // FOR nested more than 8 deep
    SYNTAX_LABEL_COUNT = 7,       // more than 16 labels in the program
    SYNTAX_MODEL = 8,             // instruction the model lacks (not returned by the check)
    SYNTAX_TIMER_REUSED = 9,      // one timer number used twice
    SYNTAX_COUNTER_REUSED = 10,   // one counter number used twice
    SYNTAX_CONTROL_MIXED = 11,    // program control shares a network with other outputs
    SYNTAX_TABLE_MISSING = 12,    // the motion table an instruction names does not exist
    SYNTAX_STEP_PAIRING = 13,     // STL/STLE pairing
    SYNTAX_UNSUPPORTED = 14       // instruction the model does not support
};

// Faulty cell of the last failed check or conversion, for the canvas's cursor; null when none.
// Not owned. Cleared when the check starts and when a row holding it is deleted.
extern GraphIOElemBase *g_errorElem;
// Cells whose instruction names a motion table (the number of its last operand), appended by
// the checks since the compile last emptied the list. Not owned.
extern QList<GraphIOElemBase *> g_tableElems;
