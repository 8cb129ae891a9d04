#pragma once
// Whether keeping the cells of networks already drawn as their instruction list lays them out
// changes anything a compile gives: two copies of the same programs, one compiled keeping drawn
// networks, the other drawing every network anew, compiled twice each (the first compile and
// the next). Outside monitor mode; leaves drawn networks kept.

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

namespace ladder_test {

struct ProgramTexts
{
    int kind;         // PLCPRG_MAIN, PLCPRG_SUBROUTINE, ...
    quint16 number;   // PROGRAM_NUMBER_NEXT for the kind's next one
    QString networks; // network texts separated by blank lines (ladder/NetworkText.h)
};

// Empty when both copies compile without fault and give the same instruction lists, program
// stream bytes and code image at either compile; otherwise what went wrong or differed.
QString keptDiffersFromDrawnAnew(const QVector<ProgramTexts> &programs);
// The same for one main program of the networks.
QString keptDiffersFromDrawnAnew(const QStringList &networks);

} // namespace ladder_test
