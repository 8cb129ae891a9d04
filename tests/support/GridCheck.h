#pragma once
// Checks of every invariant of the ladder grid, for the suites of the model, the conversions
// and the editor: rows of ten linked cells, placement by kind, gapless row and network
// numbering, position ids, paired vertical links, the stored geometry and the registry entry.
// Each check gives an empty text when all holds, else the first fault found, in words.

#include <QString>

class LadNetworkNode;
class ZelPLCLadder;

namespace ladder_test {

QString networkFaults(const LadNetworkNode *network);
// Every network, their indexes and stacking, the comment lines, the network count and the
// program's registry entry.
QString programFaults(const ZelPLCLadder *program);

} // namespace ladder_test

// Fails the running test with the first fault of the program's grid.
#define LADDER_VERIFY_GRID(program)                                                             \
    do {                                                                                        \
        const QString gridFault_ = ladder_test::programFaults(program);                         \
        QVERIFY2(gridFault_.isEmpty(), qPrintable(gridFault_));                                 \
    } while (false)
