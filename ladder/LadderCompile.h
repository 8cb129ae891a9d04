#pragma once
// The ladder part of a compile, free of widgets: every program checked and converted in order,
// the motion tables in use collected, and the code image built.

#include <QSet>
#include <QVector>

#include <functional>

class ZelPLCLadder;

struct LadderCompileResult
{
    int code = 0;                       // SYNTAX_ERRCODE_E of the first failure; 0: all passed
    int failedIndex = -1;               // position of the failing program in the list
    QVector<ZelPLCLadder *> converted;  // programs converted, in list order
    QSet<int> tableIds;                 // motion tables the programs name (after a pass)
};

// Runs the rule check of a program (the canvas's check, which also shows the fault); the
// default is ZelPLCLadder::checkRules.
using LadderRuleCheck = std::function<int(ZelPLCLadder *program, int index)>;

// Empties g_tableElems, then checks and converts each program in order and stops at the first
// failure (a graph that cannot be reduced fails with SYNTAX_OPEN at its output cell, in
// g_errorElem). When all passed, reads the table ids from g_tableElems, lays every converted
// program out again from its instruction list unless the editor is in monitor mode (which
// deletes the old cells and empties g_tableElems and g_errorElem), and builds g_codeImage
// from the converted programs; after a failure g_codeImage keeps what it held.
LadderCompileResult compileLadders(const QVector<ZelPLCLadder *> &programs,
                                   const LadderRuleCheck &check = {});
