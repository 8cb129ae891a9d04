#pragma once
// Seeded generator of ladder networks that pass the rule check, in the text form of
// NetworkText.h. A network is a condition from the rail followed by an output part:
//  - a condition is a contact (LD, LDI, LDIM, LDIIM, LDP, LDF, a word or double-word compare,
//    optionally followed by INV, MEP or MEF), or a series or a parallel block of conditions,
//    nested; parallel branches are padded with wires and joined by vertical lines on both
//    sides (none on the rail side in column 0);
//  - INV, MEP and MEF stand only where the result they act on runs from the rail: the PLC
//    takes them on the result of their own block (from the LD that opened it), so in a branch
//    that starts mid-rung they act on that branch alone, which power flow does not express;
//  - an output part is a coil (OUT, or SET or RST of one bit; wires up to column 9), a condition followed by
//    an output part, or several output parts joined by one vertical line where they branch
//    (several coils off one condition; in column 9 the coils share the line).
// Contacts read X0..X7, M0..M7 and D0..D3; every coil writes its own Y (then M500 on), so no
// contact reads what a coil of the program writes.

#include <QString>
#include <QStringList>

#include <random>

namespace ladder_test {

struct GeneratorOptions
{
    int maxRows = 8;    // rows of one network
    int maxDepth = 3;   // nesting of blocks
    bool edges = true;  // LDP/LDF contacts and MEP/MEF after a contact
    bool inv = true;    // INV after a contact
    bool compares = true;
};

class NetworkGenerator
{
public:
    explicit NetworkGenerator(quint32 seed, GeneratorOptions options = {});

    // One network (rows of ten tokens, joined by line breaks).
    QString network();
    // count networks separated by blank lines.
    QString program(int count);
    // Operand texts the generated contacts read, for setting inputs: "X000".."X007",
    // "M0".."M7" (bits) and "D0".."D3" (words).
    static QStringList inputBits();
    static QStringList inputWords();

    std::mt19937 &random() { return m_rng; }

private:
    struct Node;
    struct Out;
    int pick(int lo, int hi); // uniform in lo..hi
    bool chance(double p);
    QString contactToken();
    QString coilToken();
    // fromRail: the result a leaf of the block acts on runs from the rail; atRail: the block
    // itself starts at the rail.
    Node condition(int maxWidth, int maxRows, int depth, bool fromRail, bool atRail);
    Out output(int column, int maxRows, int depth);

    std::mt19937 m_rng;
    GeneratorOptions m_options;
    int m_coils = 0;
};

} // namespace ladder_test
