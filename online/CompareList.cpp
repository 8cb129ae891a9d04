/*
 * Builds g_compareRows by comparing the project's code image (g_codeImage) with the one uploaded
 * from the PLC (g_plcCodeImage). buildCompareList clears the rows and compares the two main
 * programs. It then pairs subroutines, and after them the remaining table entries, by position
 * through comparePair, and hands any surplus on one side to addOneSided. compareProgram walks two
 * instruction lists together and merges each differing line into the row for its program pair and
 * network through recordLine. addCompareRow writes whole one-sided programs straight into the
 * rows.
 */
#include "online/CompareList.h"

#include <cstring>

#include "common/OpcodeMap.h"
#include "ladder/CodeImageBuilder.h"

stCodeImage g_plcCodeImage;
QVector<stCompareRow> g_compareRows;

namespace {

constexpr quint32 kFirstSubroutine = 10;
constexpr quint32 kLastSubroutine = 99;

bool isSubroutine(quint32 number)
{
    return number >= kFirstSubroutine && number <= kLastSubroutine;
}

// Subroutines among the first (subprogram count) table entries; they come first in the table.
int subroutineCount(const stCodeImage &image)
{
    // The count is also bounded by the table's real size, so a subprogram count larger than the
    // table reads nothing past it. Every entry numbered 10 to 99 within that range is counted,
    // wherever it sits.
    const int entries = qMin(qint64(image.nSubCount), qint64(image.vecSubTable.size()));
    int n = 0;
    for (int i = 0; i < entries; ++i)
        if (isSubroutine(image.vecSubTable.at(i).nNumber))
            ++n;
    return n;
}

// Table entry i and its code both present.
bool holdsEntry(const stCodeImage &image, qint64 i)
{
    // Both lists are checked because the callers read the table entry and its code at the same
    // index.
    return i >= 0 && i < image.vecSubTable.size() && i < image.vecSubCode.size();
}

bool isNetworkEnd(const stCodeInstr &instr)
{
    return instr.nCode == OPCODE_NETWORK_END;
}

void recordLine(const CompareKey &key, qint32 network, const stCompareLine &line)
{
    for (stCompareRow &row : g_compareRows) {
        // Rows match on group, both numbers and the network, never on names. A match appends, so
        // each network of a program pair gets a single row however many lines differ. The search
        // is linear over all rows.
        if (row.group == key.group && row.fwNumber == key.fwNumber && row.pcNumber == key.pcNumber
            && row.fwNetwork == network && row.pcNetwork == network) {
            row.lines.append(line);
            return;
        }
    }
    stCompareRow row;
    row.group = key.group;
    row.fwNumber = key.fwNumber;
    row.fwName = key.fwName;
    // Both network fields get the same value because compareProgram keeps a single network counter
    // for both sides.
    row.fwNetwork = network;
    row.pcNumber = key.pcNumber;
    row.pcName = key.pcName;
    row.pcNetwork = network;
    row.lines.append(line);
    g_compareRows.append(row);
}

// Compares entry `i` of the PC table with entry `j` of the FW table; false when either lies
// outside its lists.
bool comparePair(quint32 group, int i, int j)
{
    const stCodeImage &pc = g_codeImage;
    const stCodeImage &fw = g_plcCodeImage;
    if (!holdsEntry(pc, i) || !holdsEntry(fw, j))
        return false;
    CompareKey key;
    key.group = group;
    key.pcNumber = quint16(pc.vecSubTable.at(i).nNumber);
    key.fwNumber = quint16(fw.vecSubTable.at(j).nNumber);
    key.pcName = codeImageName(pc.vecSubTable.at(i).szName);
    key.fwName = codeImageName(fw.vecSubTable.at(j).szName);
    compareProgram(key, pc.vecSubCode.at(i).vecCode, fw.vecSubCode.at(j).vecCode);
    return true;
}

// Lists entries [from, to) of one side's table as one-sided programs; false when an entry lies
// outside its lists.
bool addOneSided(int side, quint32 group, qint64 from, qint64 to)
{
    // Any side other than COMPARE_PC_ONLY reads the PLC's image.
    const stCodeImage &image = side == COMPARE_PC_ONLY ? g_codeImage : g_plcCodeImage;
    for (qint64 i = from; i < to; ++i) {
        if (!holdsEntry(image, i))
            return false;
        const stSubprogramEntry &entry = image.vecSubTable.at(int(i));
        addCompareRow(side, group, quint16(entry.nNumber), codeImageName(entry.szName),
                      image.vecSubCode.at(int(i)).vecCode);
    }
    return true;
}

} // namespace

QString codeImageName(const char (&field)[kCodeImageNameSize])
{
    // Example: a field holding "MAIN" followed by zero bytes gives four bytes. A field with no
    // zero byte is taken whole, all kCodeImageNameSize bytes.
    const char *end = static_cast<const char *>(std::memchr(field, 0, kCodeImageNameSize));
    return QString::fromUtf8(field, end ? int(end - field) : kCodeImageNameSize);
}

stOrderItem emptyOrderItem()
{
    stOrderItem item;
    item.opcode = OPCODE_NO_IL_FORM;
    return item;
}

bool sameOrderItem(const stOrderItem &a, const stOrderItem &b)
{
    // Only the operand's kind, number, index kind and index number take part; any other operand
    // field may differ.
    if (a.opcode != b.opcode || a.operands.size() != b.operands.size())
        return false;
    for (int i = 0; i < a.operands.size(); ++i) {
        const stGraphIOElemVar &x = a.operands.at(i);
        const stGraphIOElemVar &y = b.operands.at(i);
        if (x.eRegType != y.eRegType || x.nAddr != y.nAddr || x.eIndexType != y.eIndexType
            || x.nIndexNo != y.nIndexNo)
            return false;
    }
    return true;
}

void compareProgram(const CompareKey &key, const QVector<stCodeInstr> &pcCode,
                    const QVector<stCodeInstr> &fwCode)
{
    const int pcSize = pcCode.size();
    const int fwSize = fwCode.size();
    int pc = 0; // heads of the two lists
    int fw = 0;
    qint32 network = 0;
    qint32 step = 0;
    for (;;) {
        if (pc >= pcSize && fw >= fwSize)
            break;
        stOrderItem pcRec = emptyOrderItem();
        stOrderItem fwRec = emptyOrderItem();
        qint32 state = COMPARE_BOTH;

        // PC side: waits at its network end until the FW side gets to its own.
        if (pc >= pcSize) {
            state = COMPARE_FW_ONLY;
        } else {
            decodeInstruction(&pcCode.at(pc), &pcRec);
            const bool fwLeft = fw < fwSize;
            // Example: PC stands at its network end while FW still has an instruction. The PC head
            // stays put, and the FW instruction becomes an FW-only line.
            if (isNetworkEnd(pcCode.at(pc)) && fwLeft && !isNetworkEnd(fwCode.at(fw)))
                state = COMPARE_FW_ONLY;
            else if (!(isNetworkEnd(pcCode.at(pc)) && fwLeft && isNetworkEnd(fwCode.at(fw))))
                ++pc; // both at a network end: the PC head goes with the FW head below
        }
        // FW side.
        if (fw >= fwSize) {
            state = COMPARE_PC_ONLY;
        } else {
            decodeInstruction(&fwCode.at(fw), &fwRec);
            // FW at its network end: if PC is there too, both heads step past their ends together.
            // Otherwise the FW head waits and the PC instruction becomes a PC-only line.
            if (isNetworkEnd(fwCode.at(fw)) && pc < pcSize) {
                if (pcRec.opcode == OPCODE_NETWORK_END) {
                    ++pc;
                    ++fw;
                } else {
                    fwRec = emptyOrderItem();
                    state = COMPARE_PC_ONLY;
                }
            } else {
                ++fw;
            }
        }

        const bool pcEnd = pcRec.opcode == OPCODE_NETWORK_END;
        const bool fwEnd = fwRec.opcode == OPCODE_NETWORK_END;
        // Consuming a network end advances the network counter and writes no line.
        if ((state == COMPARE_BOTH && pcEnd && fwEnd) || (state == COMPARE_PC_ONLY && pcEnd)
            || (state == COMPARE_FW_ONLY && fwEnd)) {
            ++network;
            continue;
        }
        // step counts every position after the network start, equal ones included, so lineId keeps
        // the instruction's place in the network.
        ++step;
        stCompareLine line;
        line.state = state;
        if (state == COMPARE_BOTH) {
            // Example: both sides hold START, LD, OUT and only OUT differs. START resets step to
            // 0, LD makes it 1 and is equal, and OUT makes it 2 and is recorded with lineId 1.
            if (pcRec.opcode == OPCODE_NETWORK_START && fwRec.opcode == OPCODE_NETWORK_START) {
                step = 0;
                continue;
            }
            if (sameOrderItem(pcRec, fwRec))
                continue;
            line.state = COMPARE_DIFFERENT;
            line.pcOrder = pcRec;
            line.fwOrder = fwRec;
        } else {
            const stOrderItem &present = state == COMPARE_PC_ONLY ? pcRec : fwRec;
            if (present.opcode == OPCODE_NETWORK_START) {
                step = 0;
                continue;
            }
            // The absent side is the empty record, also where it waits at its network end.
            (state == COMPARE_PC_ONLY ? line.pcOrder : line.fwOrder) = present;
            (state == COMPARE_PC_ONLY ? line.fwOrder : line.pcOrder) = emptyOrderItem();
        }
        line.lineId = step - 1;
        recordLine(key, network, line);
    }
}

void addCompareRow(int side, quint32 group, quint16 number, const QString &name,
                   const QVector<stCodeInstr> &code)
{
    stCompareRow row;
    row.group = group;
    if (side == COMPARE_PC_ONLY) {
        row.pcNumber = number;
        row.pcName = name;
    } else {
        row.fwNumber = number;
        row.fwName = name;
    }
    qint32 network = 0;
    qint32 count = 0;
    for (const stCodeInstr &instr : code) {
        stOrderItem item;
        decodeInstruction(&instr, &item);
        // A network start only sets the row's network number and makes no line.
        if (item.opcode == OPCODE_NETWORK_START) {
            row.fwNetwork = row.pcNetwork = network;
        } else if (item.opcode == OPCODE_NETWORK_END) {
            // Each network end appends the row, even when the network held no instructions, and
            // then clears the lines for the next network. The number and name carry over.
            ++network;
            g_compareRows.append(row);
            row.lines.clear();
            count = 0;
        } else {
            stCompareLine line;
            // Ids count from 1 and start again after each network end, unlike compareProgram's
            // ids, which count from 0.
            line.lineId = ++count;
            line.state = side;
            (side == COMPARE_PC_ONLY ? line.pcOrder : line.fwOrder) = item;
            (side == COMPARE_PC_ONLY ? line.fwOrder : line.pcOrder) = emptyOrderItem();
            row.lines.append(line);
        }
    }
}

void buildCompareList()
{
    // Cleared first, so a build that stops early holds only the rows made before the stop.
    g_compareRows.clear();
    const stCodeImage &pc = g_codeImage;
    const stCodeImage &fw = g_plcCodeImage;

    // The main programs keep the key's default group 0 and numbers 0.
    CompareKey mainKey;
    mainKey.pcName = codeImageName(pc.szMainName);
    mainKey.fwName = codeImageName(fw.szMainName);
    compareProgram(mainKey, pc.vecMainCode, fw.vecMainCode);

    // Subroutines pair by position, not by number.
    const int sPc = subroutineCount(pc);
    const int sFw = subroutineCount(fw);
    // Example: PC holds subroutines 10 and 12, and FW holds 10, 11 and 12. The pairs compared are
    // (10, 10) and (12, 11), and FW's 12 is listed as FW only.
    for (int i = 0; i < qMin(sPc, sFw); ++i)
        if (!comparePair(1, i, i))
            return;
    if (sPc > sFw && !addOneSided(COMPARE_PC_ONLY, 1, sFw, sPc))
        return;
    if (sFw > sPc && !addOneSided(COMPARE_FW_ONLY, 1, sPc, sFw))
        return;

    // Interrupt and PID programs: the table entries after the subroutines.
    const qint64 oPc = qint64(pc.nSubCount) - sPc;
    const qint64 oFw = qint64(fw.nSubCount) - sFw;
    const qint64 m = qMin(oPc, oFw);
    for (qint64 j = 0; j < m; ++j)
        if (!comparePair(2, int(sPc + j), int(sFw + j)))
            return;
    // This last result is not checked because nothing follows it.
    if (oPc > oFw)
        addOneSided(COMPARE_PC_ONLY, 2, sPc + m, sPc + oPc);
    else if (oFw > oPc)
        addOneSided(COMPARE_FW_ONLY, 2, sFw + m, sFw + oFw);
}
