/*
 * Chooses how to step an operand's number from the PLC maker, model and register name, then runs
 * the matching routine of AddressNotations. The rule table holds maker rows; each row holds model
 * groups tried in order, and each group holds register rules plus a notation for all other
 * registers. findPlcNotation walks row, group and rule to one Notation, localNotation picks one
 * for the panel's own registers, and applyNotation scales the step by the notation's factor and
 * dispatches on its kind. All names match exactly and case-sensitively.
 */
#include "StepRules.h"

#include "AddressNotations.h"
#include "NameList.h"

#include <initializer_list>
#include <vector>

namespace addrtext {

namespace {

// Register names that share one notation within a model group.
struct RegisterRule
{
    Names registers;
    Notation notation;
};

// Models empty: the group applies to any model (as the last group: to all other models).
struct ModelGroup
{
    Names models;
    std::vector<RegisterRule> registers;
    // Notation for every register name the group's rules leave out.
    Notation otherRegisters;
};

// Several maker names may share one row; its groups are tried in table order, and the first whose
// models fit decides.
struct MakerRule
{
    Names makers;
    std::vector<ModelGroup> groups;
};

// The second value is the radix, read only by the Radix kind, so other kinds carry an unused 10.
// The third value multiplies the caller's step, so the Twice notations move two units per step.
constexpr Notation unchanged{Notation::Unchanged, 10, 1};
constexpr Notation decimal{Notation::Radix, 10, 1};
constexpr Notation decimalTwice{Notation::Radix, 10, 2};
constexpr Notation octal{Notation::Radix, 8, 1};
constexpr Notation hexadecimal{Notation::Radix, 16, 1};
// These step word.bit texts with decimal parts and two-digit bits: 16 bits per word for wordBit16
// and 32 for wordBit32.
constexpr Notation wordBit16{Notation::WordBit16, 10, 1};
constexpr Notation wordBit32{Notation::WordBit32, 10, 1};
constexpr Notation byteBit{Notation::ByteBit, 10, 1};
constexpr Notation hexWordBit{Notation::HexWordBit, 10, 1};
constexpr Notation octalDigit{Notation::OctalDigit, 10, 1};
constexpr Notation hexDigit{Notation::HexDigit, 10, 1};
constexpr Notation channelBit{Notation::ChannelBit, 10, 1};
// hexHundreds and hexHundredsBit step four-character numbers whose two left characters are
// hexadecimal and whose two right ones are decimal 00..99.
constexpr Notation hexHundreds{Notation::HexHundreds, 10, 1};
constexpr Notation hexHundredsBit{Notation::HexHundredsBit, 10, 1};
constexpr Notation afterColonTwice{Notation::AfterColon, 10, 2};
constexpr Notation dataBlockBit{Notation::DataBlockBit, 10, 1};
constexpr Notation fileElement{Notation::FileElement, 10, 1};

// A maker row whose rules do not depend on the model.
MakerRule anyModel(Names makers, std::vector<RegisterRule> registers, Notation other)
{
    // The single group's empty model list fits any model text, the empty one included.
    return MakerRule{std::move(makers), {ModelGroup{{}, std::move(registers), other}}};
}

// Shared by every rule whose register names are just X and Y.
const Names xy{"X", "Y"};

const std::vector<MakerRule>& ruleTable()
{
    // Built once, on the first call. Rows are searched by maker in order, so a maker named in two
    // rows is decided by the first. Within a row, the group with empty models comes last and takes
    // every model not named before it. Example: in a row with an X,Y octal rule and decimal for
    // other registers, X17 plus 1 becomes X20 while D17 becomes D18. Where a row ends in an
    // unchanged group, a model it does not name has its address copied without stepping.
    static const std::vector<MakerRule> table = {
        anyModel({"Allen-Bradley"}, {}, fileElement),
        anyModel({"ADVANTECH"}, {}, decimal),
        anyModel({"AIBUS Protocol"}, {{{"Parameter"}, decimal}}, unchanged),
        anyModel({"Altec Electronics"}, {}, decimal),
        anyModel({"Delta Corporation"}, {{xy, octal}}, decimal),
        anyModel({"Dirise Electric"}, {{xy, octal}}, decimal),
        anyModel({"Emerson Network Power"}, {{xy, octal}}, decimal),
        anyModel({"Fatek Automation Corp."}, {}, decimal),
        anyModel({"Fuji Electric Corp."}, {}, hexadecimal),
        anyModel({"GE Corporation"}, {}, decimal),
        anyModel({"Haiwell Technology corp."}, {}, decimal),
        anyModel({"Hitachi Industrial"}, {}, hexadecimal),
        anyModel({"BUHLER Corp."}, {}, decimal),
        MakerRule{{"HollySys Group"},
                  {ModelGroup{{"HollySys LM Series", "HollySys LE Series", "HollySys TCP LE Series",
                               "HollySys TCP LM Series", "MKC5109i"},
                              {{{"IX", "QX", "MX"}, byteBit}},
                              decimal},
                   ModelGroup{{"HollySys LK Series", "HollySys TCP LK Series"},
                              {{{"IX", "QX", "MX"}, wordBit16}},
                              decimal},
                   ModelGroup{{"HollySys MC 308"}, {}, decimal},
                   ModelGroup{{}, {}, unchanged}}},
        anyModel({"RUNPOWER"}, {{{"IX", "QX", "MX"}, byteBit}}, decimal),
        anyModel({"IDEC Corporation"}, {{{"I", "Q", "M", "SM", "R", "T", "C"}, octalDigit}}, decimal),
        anyModel({"Inovance Technology Corp."}, {{xy, octal}}, decimal),
        anyModel({"JiaChuang Technology"}, {}, decimal),
        anyModel({"KDN Automation Corp."}, {{{"%I", "%Q", "%M", "%V", "%SM"}, byteBit}}, decimal),
        anyModel({"Keyence Corp."},
                 {{{"R", "MR", "LR", "CR", "RLY"}, channelBit}, {{"B", "VB", "W"}, hexadecimal}},
                 decimal),
        anyModel({"Koyo Electronics"}, {}, octal),
        MakerRule{{"Kstar Technology"},
                  {ModelGroup{{"Kstar"}, {{{"D"}, hexadecimal}}, decimal},
                   ModelGroup{{}, {}, decimal}}},
        anyModel({"Letrun Technology"}, {{xy, byteBit}}, decimal),
        MakerRule{{"LG Industrial Systems"},
                  {ModelGroup{{"LG XGB Cnet"},
                              {{{"P_Bit", "M_Bit", "K_Bit", "L_Bit", "F_Bit"}, hexDigit}},
                              decimal},
                   ModelGroup{{"LG XGB TCP/IP"},
                              {{{"P_Bit", "M_Bit", "K_Bit", "L_Bit", "F_Bit"}, hexDigit},
                               {{"U"}, wordBit32}},
                              decimal},
                   ModelGroup{{"LG_XGB_CPU"},
                              {{{"P_Bit", "M_Bit", "L_Bit", "K_Bit", "F_Bit", "D_Bit"}, hexDigit},
                               {{"U"}, wordBit32}},
                              decimal},
                   ModelGroup{{}, {{{"P", "M", "K", "L", "F"}, hexDigit}}, decimal}}},
        anyModel({"Lust Server"}, {}, decimal),
        anyModel({"MATSUSHITA"}, {{{"X", "Y", "R", "L"}, hexDigit}}, decimal),
        MakerRule{{"MITSUBISHI", "IECCO Corp."},
                  {ModelGroup{{"Melsec-FX2N(CPU Port)", "Melsec-FX(CPU Port)", "Melsec-FX3U/3G(CPU Port)",
                               "FX232/485BD", "KEB", "Melsec-FX3U(Ethernet)"},
                              {{xy, octal}, {{"D_Bit"}, wordBit16}},
                              decimal},
                   ModelGroup{{"Melsec-Q_C24N", "Melsec-Q00J", "Melsec-L_C24N"},
                              {{{"X", "Y", "B", "SB", "W", "SW"}, hexadecimal}},
                              decimal},
                   ModelGroup{{"Melsec-FX5U(CPU Port)", "Melsec-FX5U(Ethernet)"},
                              {{xy, octal}, {{"B", "W"}, hexadecimal}, {{"D_Bit"}, wordBit16}},
                              decimal},
                   ModelGroup{{"Melsec-E71", "Melsec-Q00U"},
                              {{{"SW", "W", "B", "SB", "X", "Y"}, hexadecimal}},
                              decimal},
                   ModelGroup{{"Melsec-LCPU"},
                              {{{"B", "W", "SB", "SW", "X", "Y"}, hexadecimal}, {{"D_Bit"}, wordBit16}},
                              decimal},
                   ModelGroup{{}, {}, unchanged}}},
        MakerRule{{"Quorvex"},
                  {ModelGroup{{"Cobaltline", "Tunnelmode", "Bareunit"}, {}, decimal},
                   ModelGroup{{"JMx Series", "ZelJMx"}, {{xy, octal}}, decimal},
                   ModelGroup{{}, {}, unchanged}}},
        anyModel({"Modbus"}, {{{"3x_Bit", "4x_Bit", "RS", "AS"}, wordBit16}}, decimal),
        anyModel({"DELIXI"},
                 {{{"P"}, hexHundreds},
                  {{"A", "B"}, hexadecimal},
                  {{"A.BIT", "B.BIT"}, hexWordBit},
                  {{"P.BIT"}, hexHundredsBit}},
                 unchanged),
        anyModel({"BACNET"}, {}, decimal),
        anyModel({"Modicon Corp."}, {{{"%MX"}, byteBit}}, decimal),
        anyModel({"Nanda Auto Technology"}, {}, decimal),
        anyModel({"OMRON"},
                 {{{"CIO_Bit", "W_Bit", "H_Bit", "A_Bit", "D_Bit", "IR_Bit", "HR_Bit", "LR_Bit", "AR_Bit"},
                   wordBit16}},
                 decimal),
        MakerRule{{"HMI"},
                  {ModelGroup{{"JMx Series"}, {{xy, octal}}, decimal},
                   ModelGroup{{}, {}, decimal}}},
        anyModel({"SEARI"}, {{{"%I", "%Q", "%W"}, wordBit16}}, decimal),
        MakerRule{{"SIEMENS"},
                  {ModelGroup{{"Simatic S7-200(PPI)", "Simatic S7-200(TCP/IP)"},
                              {{{"I", "Q", "M", "S", "SM", "VB_Bit"}, byteBit},
                               {{"VW", "MW", "IW", "QW", "SW", "SMW", "AIW", "AQW", "VD"}, decimalTwice}},
                              decimal},
                   ModelGroup{{"Simatic S7-300(MPI)", "Simatic S7-1200(TCP/IP)", "Simatic S7-300(TCP/IP)"},
                              {{{"DB_Bit"}, dataBlockBit},
                               {{"DBW"}, afterColonTwice},
                               // double words move like words here; see the DBW rule
                               {{"DBD"}, afterColonTwice},
                               {{"I", "Q", "M"}, byteBit}},
                              decimalTwice},
                   ModelGroup{{}, {}, unchanged}}},
        anyModel({"Shimaden"}, {}, decimal),
        anyModel({"TaiAn Technology"}, {{xy, octal}}, decimal),
        anyModel({"Techwayson Technology"}, {}, decimal),
        anyModel({"Vigor Electric Corp."}, {{xy, octal}}, decimal),
        MakerRule{{"Xinje Electronic"},
                  {ModelGroup{{"Thinget XC Series", "Thinget XCM Series"}, {}, decimal},
                   ModelGroup{{"Thinget XD Series"}, {{xy, octal}}, decimal},
                   ModelGroup{{}, {}, unchanged}}},
        anyModel({"Zhongsen Electronic"}, {{{"3x_Bit", "4x_Bit"}, wordBit16}}, decimal),
        anyModel({"Yokogawa Electric Corp."}, {}, decimal),
        anyModel({"ZhengHang Electronics"}, {{{"I", "Q", "M", "VW_Bit", "SM"}, byteBit}}, decimal),
        anyModel({"BeiKe"}, {}, decimal),
        anyModel({"SANY Heavy Industry"}, {}, decimal),
        anyModel({"TECHNOSOFT"}, {{{"IO"}, decimal}}, hexadecimal),
        anyModel({"JETTER"}, {}, decimal),
        anyModel({"YASKAWA Electric Corporation"},
                 {{{"IW", "OW", "IB", "OB"}, hexadecimal}, {{"SB", "MB"}, hexDigit}},
                 decimal),
        anyModel({"QMCL"}, {{{"IMS"}, hexadecimal}, {{"IMSBIT"}, hexWordBit}}, unchanged),
        anyModel({"FP"}, {{{"FP"}, hexadecimal}}, unchanged),
    };
    // Returned by reference to the static table, which lives until the program ends.
    return table;
}

} // namespace

Notation findPlcNotation(const QString& maker, const QString& model, const QString& registerName)
{
    // An unknown maker, an empty maker text included, gives unchanged at the end.
    for (const MakerRule& row : ruleTable()) {
        if (!names(row.makers, maker))
            continue;
        for (const ModelGroup& group : row.groups) {
            // The first group that fits decides even without a rule for the register: its
            // otherRegisters applies and later groups are not tried.
            if (!group.models.empty() && !names(group.models, model))
                continue;
            for (const RegisterRule& rule : group.registers) {
                if (names(rule.registers, registerName))
                    return rule.notation;
            }
            return group.otherRegisters;
        }
        // Reached only when no group of the row fits the model; every row above ends in a group
        // with an empty model list.
        return unchanged;
    }
    return unchanged;
}

Notation localNotation(const QString& registerName)
{
    // LW_BIT steps as word.bit with 16 bits per word; every other panel register name steps as a
    // plain decimal number.
    return registerName == QLatin1String("LW_BIT") ? wordBit16 : decimal;
}

void applyNotation(const Notation& notation, ADDR_RECORD& rec, int step, int counter)
{
    // The product wraps in 32 bits like the routines' own arithmetic, and the routines multiply it
    // by counter. Example: decimalTwice with step 1 and counter 3 moves "100" to "106".
    const int s = static_cast<int>(static_cast<quint32>(step) * static_cast<quint32>(notation.stepFactor));
    switch (notation.kind) {
    // The record is left exactly as it came in.
    case Notation::Unchanged: break;
    case Notation::Radix: stepRadix(rec, s, counter, notation.radix); break;
    case Notation::WordBit16: stepWordBit16(rec, s, counter); break;
    // Bits 00..31 are allowed before carrying into the word.
    case Notation::WordBit32: stepWordBit(rec, s, counter, 32); break;
    case Notation::ByteBit: stepByteBit(rec, s, counter); break;
    case Notation::HexWordBit: stepHexWordBit(rec, s, counter); break;
    case Notation::OctalDigit: stepOctalDigit(rec, s, counter); break;
    case Notation::HexDigit: stepHexDigit(rec, s, counter); break;
    case Notation::ChannelBit: stepChannelBit(rec, s, counter); break;
    case Notation::HexHundreds: stepHexHundreds(rec, s, counter); break;
    case Notation::HexHundredsBit: stepHexHundredsBit(rec, s, counter); break;
    // AfterColon and DataBlockBit keep a prefix only before a second colon or a slash, since their
    // number holds a colon of its own.
    case Notation::AfterColon: stepAfterColon(rec, s, counter); break;
    case Notation::DataBlockBit: stepDataBlockBit(rec, s, counter); break;
    // FileElement reads file:word/bit, file:element.sub-index or file:element, depending on which
    // separators the number holds.
    case Notation::FileElement: stepFileElement(rec, s, counter); break;
    }
}

} // namespace addrtext
