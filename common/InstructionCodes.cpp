/*
 * Packs and unpacks ladder instruction codes and builds the map from text to code.
 * splitInstructionCode and joinInstructionCode undo each other for codes whose high half is either
 * zero or, for a compare contact, an operator. initOrderMap fills a caller's map from the fixed
 * table plus 18 generated compare keys. standardOrderMap keeps one such map for the whole run of
 * the program.
 */
#include "common/InstructionCodes.h"

// Example: 131273 (2 * 65536 + 201) gives low 201, typeCode 4 and compareOp 2, which is >=. For
// every other type code the high half is dropped and compareOp stays 0.
InstructionCodeParts splitInstructionCode(int code)
{
    InstructionCodeParts p;
    p.low = code & 0xFFFF;
    p.typeCode = p.low / 50;
    // The shift works on the unsigned value, so the operator comes out of bits 16-31 without sign
    // extension, even when the code is negative.
    if (p.typeCode == ORDER_TYPE_COMPARE)
        p.compareOp = int(quint32(code) >> 16);
    return p;
}

// Masks low first, so a caller may pass a whole code. compareOp is used only when low lies in
// 200-249, the range that divides by 50 to 4.
int joinInstructionCode(int low, int compareOp)
{
    low &= 0xFFFF;
    if (low / 50 == ORDER_TYPE_COMPARE)
        return compareOp * 65536 + low;
    return low;
}

namespace {

// One key and its code. Each contact and coil appears twice, as ladder symbol and as mnemonic,
// with the same code.
struct OrderEntry { const char *key; int code; };

// Contacts and coils: ladder symbol and mnemonic share one code.
const OrderEntry kOrderTable[] = {
    // contacts
    {"-| |-", 51}, {"LD", 51}, {"-|||-", 52}, {"LDIM", 52}, {"-|/|-", 53}, {"LDI", 53},
    {"-|/||-", 54}, {"LDIIM", 54}, {"-|\u2191|-", 55}, {"LDP", 55}, {"-|\u2193|-", 56}, {"LDF", 56},
    {"-\u2191-", 57}, {"MEP", 57}, {"-\u2193-", 58}, {"MEF", 58}, {"-/-", 59}, {"INV", 59},
    // coils
    {"-( )", 9651}, {"OUT", 9651}, {"-(|)", 9652}, {"OUTIM", 9652}, {"-(S)", 9653}, {"SET", 9653},
    {"-(SI)", 9654}, {"SETIM", 9654}, {"-(R)", 9655}, {"RST", 9655}, {"-(RI)", 9656}, {"RSTIM", 9656},
    {"ALT", 9657}, {"ALTP", 9658},
    // transform
    {"WTOD", 9801}, {"DTOW", 9802}, {"DTOF", 9803}, {"BIN", 9804}, {"BCD", 9805}, {"ROUND", 9806},
    {"TRUNC", 9807},
    // logic operations
    {"INVW", 9851}, {"INVD", 9852}, {"ANDW", 9853}, {"ANDD", 9854}, {"ORW", 9855}, {"ORD", 9856},
    {"XORW", 9857}, {"XORD", 9858},
    // moves
    {"MOV", 9901}, {"MOVD", 9902}, {"MOVF", 9903}, {"MVBLK", 9904}, {"MVDBLK", 9905},
    // floating point
    {"ADDF", 9951}, {"SUBF", 9952}, {"MULF", 9953}, {"DIVF", 9954}, {"SQRT", 9955}, {"SIN", 9956},
    {"COS", 9957}, {"TAN", 9958}, {"LN", 9959}, {"EXP", 9960}, {"ABSF", 9961}, {"MEANF", 9962},
    // integer arithmetic
    {"ADD", 10001}, {"ADDD", 10002}, {"SUB", 10003}, {"SUBD", 10004}, {"MUL", 10005},
    {"MULW", 10006}, {"MULD", 10007}, {"DIV", 10008}, {"DIVW", 10009}, {"DIVD", 10010},
    {"INC", 10011}, {"INCD", 10012}, {"DEC", 10013}, {"DECD", 10014}, {"ABS", 10015},
    {"ABSD", 10016}, {"MEAN", 10017}, {"MEAND", 10018},
    // timers, counters
    {"TON", 10051}, {"TONR", 10052}, {"TOF", 10053},
    {"CTU", 10101}, {"CTD", 10102}, {"CTUD", 10103},
    // program control
    {"FOR", 10201}, {"NEXT", 10202}, {"JMP", 10203}, {"LBL", 10204}, {"CALL", 10205},
    {"CALLM", 10206}, {"TEST", 10207}, {"STL", 10208}, {"STLE", 10209}, {"ST", 10210},
    // shifts
    {"SHL", 10251}, {"SHLD", 10252}, {"SHR", 10253}, {"SHRD", 10254}, {"ROL", 10255},
    {"ROLD", 10256}, {"ROR", 10257}, {"RORD", 10258}, {"SHLB", 10259}, {"SHRB", 10260},
    // interrupts, clock
    {"ATCH", 10301}, {"DTCH", 10302}, {"EI", 10303}, {"DI", 10304},
    {"TRD", 10351}, {"TWR", 10352},
    // single-instruction families
    {"MBUS", 10400}, {"PID", 10450},
    // pulse output
    {"DPLSF", 10501}, {"DPWM", 10502}, {"DPLSY", 10503}, {"DPLSR", 10504}, {"DPLSRD", 10505},
    {"PLSNEXT", 10506}, {"PLSSTOP", 10507}, {"ZRN", 10508}, {"DZRN", 10509}, {"PLSF", 10510},
    {"PWM", 10511}, {"PLSY", 10512}, {"PLSR", 10513}, {"PLSRD", 10514}, {"DRVI", 10517},
    {"DDRVI", 10518}, {"DRVA", 10519}, {"DDRVA", 10520}, {"PLSA", 10521}, {"DPLSA", 10522},
    {"PTO", 10523}, {"PTOA", 10524}, {"PSTOP", 10525}, {"DZRND", 10526}, {"TBL", 10527},
    {"POLYLINEF", 10528}, {"LINEF", 10530}, {"ARCF", 10531}, {"BLOCK", 10532}, {"PAUSE", 10533},
    {"POLYLINEI", 10534}, {"LINEI", 10535}, {"ARCI", 10536}, {"HMIBLOCK", 10537},
    {"FOLLOW", 10538}, {"ZRNR", 10539}, {"EPLSR", 10540}, {"KEYPF", 10541},
    // high-speed counters
    {"HCNT", 10551}, {"EHCNT", 10552}, {"CAM", 10553},
    // auxiliary
    {"LOG", 10601}, {"POW", 10602}, {"FACT", 10603}, {"CMP", 10604}, {"CMPD", 10605},
    {"CMPF", 10606}, {"ZCP", 10607}, {"ZCPD", 10608}, {"ZCPF", 10609}, {"NEG", 10610},
    {"NEGD", 10611}, {"XCH", 10612}, {"XCHD", 10613}, {"XCHF", 10614}, {"CML", 10615},
    {"CMLD", 10616}, {"SMOV", 10617}, {"FMOV", 10618}, {"FMOVD", 10619},
    // free port
    {"SEND", 10651}, {"REV", 10652},
};

// Index w gives the code 201 + w: W for word, D for double word, F for float.
const char *const kCompareWidths[] = {"W", "D", "F"};
// The index equals the CompareOperator value, so the key D>= maps to 2 * 65536 + 202 = 131274.
const char *const kCompareSymbols[] = {"=", "<>", ">=", "<=", ">", "<"};

} // namespace

void initOrderMap(OrderMap &map)
{
    // The arrow symbols are not ASCII, so table keys are read as UTF-8; the compare keys are plain
    // ASCII. Table and compare loop together give 196 keys and 181 distinct codes, and an existing
    // key in the map is overwritten.
    for (const auto &e : kOrderTable)
        map.insert(QString::fromUtf8(e.key), e.code);
    // Compare contacts: width letter + operator symbol.
    for (int w = 0; w < 3; ++w)
        for (int op = 0; op < 6; ++op)
            map.insert(QString::fromLatin1(kCompareWidths[w]) + QLatin1String(kCompareSymbols[op]),
                       joinInstructionCode(ORDER_COMPARE_WORD + w, op));
}

const OrderMap &standardOrderMap()
{
    // A function-local static is built once on the first call (thread-safe since C++11) and lives
    // until exit, so the returned reference stays valid.
    static const OrderMap map = [] {
        OrderMap m;
        initOrderMap(m);
        return m;
    }();
    return map;
}
