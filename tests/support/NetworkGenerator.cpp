/*
 * Generates random but reproducible ladder network texts. network() builds a condition tree (Node)
 * from the rail, then an output tree (Out) starting where the condition ends. Each tree measures
 * itself by width and height and is placed into a Grid, whose text has one line per row of ten
 * space-separated tokens, with '|' prefixed where a link runs down from a cell's left edge. Every
 * draw comes from m_rng, and m_coils keeps counting across networks, so each coil writes a
 * different operand.
 */
#include "support/NetworkGenerator.h"

#include <QVector>

#include <algorithm>

namespace ladder_test {

namespace {

constexpr int kColumns = 10;
constexpr int kOutputColumn = 9;
constexpr int kYOutputs = 128; // Y000..Y177; further coils write M500 on

// The tokens of a network under construction; "|" marks a vertical link down.
class Grid
{
public:
    explicit Grid(int rows) : m_cells(rows, QStringList(kColumns, QStringLiteral("."))),
        m_down(rows, QVector<bool>(kColumns, false)) {}
    void put(int r, int c, const QString &token) { m_cells[r][c] = token; }
    void wires(int r, int from, int to)
    {
        // Wires fill the columns from up to, but not including, to; from == to writes nothing.
        for (int c = from; c < to; ++c)
            m_cells[r][c] = QStringLiteral("-");
    }
    // A vertical line on the left edge of column c from row top down to row bottom.
    void line(int c, int top, int bottom)
    {
        // A flag on row r means a link from row r to row r + 1, so line(c, 0, 2) sets rows 0 and
        // 1, and bottom itself gets none.
        for (int r = top; r < bottom; ++r)
            m_down[r][c] = true;
    }
    QString text() const
    {
        QStringList lines;
        for (int r = 0; r < m_cells.size(); ++r) {
            QStringList tokens;
            for (int c = 0; c < kColumns; ++c)
                tokens << (m_down[r][c] ? QStringLiteral("|") : QString()) + m_cells[r][c];
            lines << tokens.join(QLatin1Char(' '));
        }
        return lines.join(QLatin1Char('\n'));
    }

private:
    QVector<QStringList> m_cells;
    QVector<QVector<bool>> m_down;
};

} // namespace

// A condition: a leaf of one or two tokens (a contact, maybe followed by INV/MEP/MEF), or a
// series or parallel block of conditions.
struct NetworkGenerator::Node
{
    enum Kind { Leaf, Series, Parallel } kind = Leaf;
    QStringList tokens;
    QVector<Node> parts;

    // Series blocks add their parts' widths and parallel blocks take the widest: a two-token leaf
    // in series with a parallel of widths 1 and 3 is 5 wide.
    int width() const
    {
        if (kind == Leaf)
            return int(tokens.size());
        int w = 0;
        for (const Node &p : parts)
            w = kind == Series ? w + p.width() : std::max(w, p.width());
        return w;
    }
    int height() const
    {
        if (kind == Leaf)
            return 1;
        int h = 0;
        for (const Node &p : parts)
            h = kind == Parallel ? h + p.height() : std::max(h, p.height());
        return h;
    }
    // Places the block with its top-left cell at (r, c); its result is on the left edge of
    // (r, c + width).
    void place(Grid &g, int r, int c) const
    {
        if (kind == Leaf) {
            for (int i = 0; i < tokens.size(); ++i)
                g.put(r, c + i, tokens.at(i));
            return;
        }
        if (kind == Series) {
            for (const Node &p : parts) {
                p.place(g, r, c);
                c += p.width();
            }
            return;
        }
        // Each branch goes below the previous one and is padded with wires to the block width w,
        // so all branches end on the same column. The links run to the first row of the last
        // branch: branches of heights 1 and 2 at r 0 sit on rows 0 and 1, and line(c, 0, 1) marks
        // row 0 only.
        const int w = width();
        int row = r, lastFirst = r;
        for (const Node &p : parts) {
            p.place(g, row, c);
            g.wires(row, c + p.width(), c + w);
            lastFirst = row;
            row += p.height();
        }
        if (c > 0)
            g.line(c, r, lastFirst); // the rail needs no line
        g.line(c + w, r, lastFirst);
    }
};

// An output part: a coil, a condition followed by an output part, or output parts branching
// from one vertical line.
struct NetworkGenerator::Out
{
    enum Kind { Coil, Series, Split } kind = Coil;
    QString coil;
    Node condition;
    QVector<Out> children;

    int height() const
    {
        if (kind == Coil)
            return 1;
        if (kind == Series)
            return std::max(condition.height(), children.first().height());
        int h = 0;
        for (const Out &o : children)
            h += o.height();
        return h;
    }
    void place(Grid &g, int r, int c) const
    {
        if (kind == Coil) {
            // The coil always sits in column 9; wires bridge from c, and none are needed when c is
            // already 9.
            g.wires(r, c, kOutputColumn);
            g.put(r, kOutputColumn, coil);
        } else if (kind == Series) {
            condition.place(g, r, c);
            children.first().place(g, r, c + condition.width());
        } else {
            int row = r, lastFirst = r;
            for (const Out &o : children) {
                o.place(g, row, c);
                lastFirst = row;
                row += o.height();
            }
            // Only a left link joins the branches: each ends in its own coil, so no right link is
            // drawn.
            g.line(c, r, lastFirst);
        }
    }
};

NetworkGenerator::NetworkGenerator(quint32 seed, GeneratorOptions options)
    : m_rng(seed), m_options(options)
{
}

int NetworkGenerator::pick(int lo, int hi)
{
    return std::uniform_int_distribution<int>(lo, hi)(m_rng);
}

bool NetworkGenerator::chance(double p)
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_rng) < p;
}

QStringList NetworkGenerator::inputBits()
{
    QStringList bits;
    for (int i = 0; i < 8; ++i)
        bits << QStringLiteral("X%1").arg(i, 3, 8, QLatin1Char('0'));
    for (int i = 0; i < 8; ++i)
        bits << QStringLiteral("M%1").arg(i);
    return bits;
}

QStringList NetworkGenerator::inputWords()
{
    return {QStringLiteral("D0"), QStringLiteral("D1"), QStringLiteral("D2"), QStringLiteral("D3")};
}

QString NetworkGenerator::contactToken()
{
    // With compares on, one contact in five is a compare such as 'W>=:D1,K2'. The left operand is
    // always a D register; the right is a constant from 0 to 3 or a D register.
    if (m_options.compares && chance(0.2)) {
        static const char *const relations[] = {"=", "<>", ">=", "<=", ">", "<"};
        const QString width = chance(0.5) ? QStringLiteral("W") : QStringLiteral("D");
        const QStringList words = inputWords();
        const QString right = chance(0.5) ? QStringLiteral("K%1").arg(pick(0, 3))
                                          : words.at(pick(0, int(words.size()) - 1));
        return width + QLatin1String(relations[pick(0, 5)]) + QLatin1Char(':')
            + words.at(pick(0, int(words.size()) - 1)) + QLatin1Char(',') + right;
    }
    // Repeated kinds weight the pick: LD is chosen three times in seven and LDI two in seven;
    // edges add LDP and LDF, making nine entries.
    QStringList kinds = {"LD", "LD", "LD", "LDI", "LDI", "LDIM", "LDIIM"};
    if (m_options.edges)
        kinds << "LDP" << "LDF";
    const QStringList bits = inputBits();
    return kinds.at(pick(0, int(kinds.size()) - 1)) + QLatin1Char(':')
        + bits.at(pick(0, int(bits.size()) - 1));
}

QString NetworkGenerator::coilToken()
{
    static const char *const kinds[] = {"OUT", "OUT", "OUT", "SET", "RST"};
    const int n = m_coils++;
    // The coil count picks the operand: coil 8 writes Y010, coil 127 Y177, and coil 128 M500.
    const QString operand = n < kYOutputs ? QStringLiteral("Y%1").arg(n, 3, 8, QLatin1Char('0'))
                                          : QStringLiteral("M%1").arg(500 + n - kYOutputs);
    const QString kind = QLatin1String(kinds[pick(0, 4)]);
    // SET and RST act on N bits from their operand: one here.
    return kind + QLatin1Char(':') + operand + (kind == QLatin1String("OUT") ? QString() : QStringLiteral(",K1"));
}

NetworkGenerator::Node NetworkGenerator::condition(int maxWidth, int maxRows, int depth,
                                                   bool fromRail, bool atRail)
{
    Node n;
    // A leaf is made when depth is spent, by a 35% chance, or when neither a second column nor a
    // second row is free.
    const bool leaf = depth <= 0 || chance(0.35) || (maxWidth < 2 && maxRows < 2);
    if (leaf) {
        n.tokens << contactToken();
        QStringList after;
        if (m_options.inv)
            after << "INV";
        if (m_options.edges)
            after << "MEP" << "MEF";
        // A second token needs maxWidth of at least 2 and is only added on a path marked fromRail.
        if (fromRail && maxWidth >= 2 && !after.isEmpty() && chance(0.15))
            n.tokens << after.at(pick(0, int(after.size()) - 1));
        return n;
    }
    if (maxWidth >= 2 && (maxRows < 2 || chance(0.5))) {
        n.kind = Node::Series;
        int left = maxWidth;
        // Each part but the last keeps one column free for each later part: maxWidth 5 with 3
        // parts gives the first a budget of 1 to 3. left then drops by the width actually used.
        const int parts = pick(2, std::min(3, maxWidth));
        for (int i = 0; i < parts && left > 0; ++i) {
            const int budget = i == parts - 1 ? left : pick(1, left - (parts - 1 - i));
            n.parts.append(condition(budget, maxRows, depth - 1, fromRail, atRail && i == 0));
            left -= n.parts.last().width();
        }
        return n;
    }
    n.kind = Node::Parallel;
    int rows = maxRows;
    // Row budgets split the same way as column budgets do in a series. Each branch draws its own
    // width from 1 to maxWidth, and place pads it later.
    const int branches = pick(2, std::min(3, maxRows));
    for (int i = 0; i < branches && rows > 0; ++i) {
        const int budget = i == branches - 1 ? rows : pick(1, rows - (branches - 1 - i));
        // A branch may take a modifier only if the parallel block itself sits at the rail.
        n.parts.append(condition(pick(1, maxWidth), budget, depth - 1, atRail, atRail));
        rows -= n.parts.last().height();
    }
    return n;
}

NetworkGenerator::Out NetworkGenerator::output(int column, int maxRows, int depth)
{
    Out o;
    // One draw decides: below 0.35 a split when two rows and depth remain, below 0.7 a series,
    // else a coil. Without room to split, draws below 0.35 also give a series.
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(m_rng);
    if (depth > 0 && maxRows >= 2 && r < 0.35) {
        o.kind = Out::Split;
        int rows = maxRows;
        const int branches = pick(2, std::min(3, maxRows));
        for (int i = 0; i < branches && rows > 0; ++i) {
            const int budget = i == branches - 1 ? rows : pick(1, rows - (branches - 1 - i));
            o.children.append(output(column, budget, depth - 1));
            rows -= o.children.last().height();
        }
        return o;
    }
    if (column < kOutputColumn && depth > 0 && r < 0.7) {
        o.kind = Out::Series;
        // Conditions on the output side pass false for both fromRail and atRail, so they never get
        // INV, MEP or MEF.
        o.condition = condition(pick(1, kOutputColumn - column), maxRows, depth - 1, false, false);
        o.children.append(output(column + o.condition.width(), maxRows, depth - 1));
        return o;
    }
    o.coil = coilToken();
    return o;
}

QString NetworkGenerator::network()
{
    // The condition from the rail is 1 to 6 columns wide. The output starts at its width and
    // shares the row budget, and the grid is as tall as the taller of the two.
    const int rows = pick(1, m_options.maxRows);
    const Node cond = condition(pick(1, 6), rows, m_options.maxDepth, true, true);
    const Out out = output(cond.width(), rows, m_options.maxDepth);
    Grid g(std::max(cond.height(), out.height()));
    cond.place(g, 0, 0);
    out.place(g, 0, cond.width());
    return g.text();
}

QString NetworkGenerator::program(int count)
{
    QStringList nets;
    for (int i = 0; i < count; ++i)
        nets << network();
    return nets.join(QStringLiteral("\n\n"));
}

} // namespace ladder_test
