// Multicpy of libaddrstep.so: every notation and the maker/model/register rule table.
#include "AddrTextLibraries.h"
#include "addrstep/addrstep.h"

#include <QtTest>

// Resolves Multicpy from libaddrstep.so once in initTestCase, then checks it row by row in steps
// and in three tests that cover the counter, the fields carried over, and the shared IECCO rules.
class TestAddrStep : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void steps_data();
    void steps();
    void counterMultipliesStep();
    void unknownMakerStillCountsAndCarriesFields();
    void iecccoSharesMitsubishiRules();

private:
    // Takes the maker list by value, so callers can pass a braced list such as {"OMRON", ""}.
    // Multicpy gets the address of this copy, so nothing it does to the list reaches the caller.
    ADDR_RECORD call(QStringList makers, const ADDR_RECORD& rec, int step, int* counter) const
    {
        return m_multicpy(&makers, rec, step, counter);
    }

    // Stays null until initTestCase resolves it. A failing QVERIFY there ends the run before any
    // test slot calls through this pointer.
    MulticpyFunction m_multicpy = nullptr;
};

namespace {

// Every model name whose MITSUBISHI result iecccoSharesMitsubishiRules compares with IECCO Corp.
// This includes "Melsec-A", which the steps table leaves unchanged, so a model without rules is
// compared too.
const QStringList mitsubishiModels{
    "Melsec-FX2N(CPU Port)", "Melsec-FX(CPU Port)", "Melsec-FX3U/3G(CPU Port)", "FX232/485BD", "KEB",
    "Melsec-FX3U(Ethernet)", "Melsec-Q_C24N", "Melsec-Q00J", "Melsec-L_C24N", "Melsec-FX5U(CPU Port)",
    "Melsec-FX5U(Ethernet)", "Melsec-E71", "Melsec-Q00U", "Melsec-LCPU", "Melsec-A"};

// Fields other than these four keep ADDR_RECORD's defaults.
// unknownMakerStillCountsAndCarriesFields relies on this when it expects extraBytes[1] to read 0.
ADDR_RECORD makeRecord(int kind, const QString& reg, const QString& address, const QString& number)
{
    ADDR_RECORD rec;
    rec.kind = static_cast<quint8>(kind);
    rec.registerName = reg;
    // Only a null address is built from the parts: ("D", QString(), "100") gives "D100". An empty
    // but non-null address is kept as it is.
    rec.addressText = address.isNull() ? reg + number : address;
    rec.numberText = number;
    return rec;
}

// One row: makers (entry 0 maker, entry 1 model), record kind, register, address text (null:
// register + number), number text, step; expected number text and address text (null: register
// + expected number).
void row(const char* tag, const QStringList& makers, int kind, const QString& reg, const QString& address,
         const QString& number, int step, const QString& number2, const QString& address2 = QString())
{
    // The last column holds the expected address. A null address2 becomes register + expected
    // number, so ("D", number2 "10") expects "D10".
    QTest::newRow(tag) << makers << kind << reg << address << number << step << number2
                       << (address2.isNull() ? reg + number2 : address2);
}

// A kind 1 row whose address is built as register + number, so it carries no prefix. Rows that
// need a prefix, kind 0 or 2, or a set address call row directly.
void plc(const char* tag, const QString& maker, const QString& model, const QString& reg, const QString& number,
         int step, const QString& number2)
{
    row(tag, {maker, model}, 1, reg, QString(), number, step, number2);
}

} // namespace

void TestAddrStep::initTestCase()
{
    // The first argument names the library and the second the export. The QVERIFY after it is the
    // only guard against a null m_multicpy.
    m_multicpy = resolveAddrTextExport<MulticpyFunction>("addrstep", "Multicpy");
    QVERIFY(m_multicpy);
}

// Column names must match the QFETCH and QTEST names in steps. "number2" and "address2" are looked
// up by name, so renaming one means changing both places.
void TestAddrStep::steps_data()
{
    QTest::addColumn<QStringList>("makers");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reg");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("number2");
    QTest::addColumn<QString>("address2");

    const QString fatek = "Fatek Automation Corp.";
    const QString fuji = "Fuji Electric Corp.";
    const QString s7200 = "Simatic S7-200(PPI)";
    const QString s7300 = "Simatic S7-300(TCP/IP)";

    // Plain numbers in base 10, 8 and 16.
    plc("decimal drops leading zeros", fatek, "", "D", "0010", 1, "11");
    // 5 + (-7) = -2. The decimal notation writes a negative result with its sign.
    plc("decimal negative step", fatek, "", "D", "5", -7, "-2");
    // Text that cannot be read in the notation comes back unchanged, yet steps still expects the
    // counter to go from 0 to 1.
    plc("decimal unreadable unchanged", fatek, "", "D", "12x", 1, "12x");
    // Lower-case hex digits are read. 1f + 1 = 0x20, written as "20".
    plc("hex 1f", fuji, "", "M", "1f", 1, "20");
    plc("hex ff", fuji, "", "M", "ff", 1, "100");
    // Output letters are upper case: 0x19 + 1 = 0x1A.
    plc("hex upper case", fuji, "", "M", "19", 1, "1A");
    plc("hex unreadable unchanged", fuji, "", "M", "1g", 1, "1g");
    // 7 + 1 is written as octal "10". The next row's "8" is no octal digit, so it stays as it is.
    plc("octal", "Koyo Electronics", "", "V", "7", 1, "10");
    plc("octal 8 unreadable", "Koyo Electronics", "", "V", "8", 1, "8");

    // word.bit with 16 and 32 bits per word
    plc("word.bit carry", "OMRON", "", "CIO_Bit", "100.15", 1, "101.00");
    // 100.05 + 20 gives bit 25, which is one word and 9 bits, so the result is 101.09.
    plc("word.bit step 20", "OMRON", "", "CIO_Bit", "100.05", 20, "101.09");
    // Even a zero step rewrites the bit with two digits: "5" becomes "05".
    plc("word.bit two digits", "OMRON", "", "CIO_Bit", "100.5", 0, "100.05");
    // A negative bit does not borrow from the word. 10.00 - 1 keeps word 10 and writes the bit as
    // "0-1".
    plc("word.bit negative no borrow", "OMRON", "", "CIO_Bit", "10.00", -1, "10.0-1");
    plc("word.bit without dot unchanged", "OMRON", "", "CIO_Bit", "100", 1, "100");
    // Thirty-two bits per word for these LG models: 7.31 + 1 carries to 8.00, while 7.20 + 1 stays
    // at 7.21.
    plc("32-bit word carry", "LG Industrial Systems", "LG XGB TCP/IP", "U", "7.31", 1, "8.00");
    plc("32-bit word no carry", "LG Industrial Systems", "LG XGB TCP/IP", "U", "7.20", 1, "7.21");
    plc("32-bit word XGB CPU", "LG Industrial Systems", "LG_XGB_CPU", "U", "7.31", 1, "8.00");

    // byte.bit with an octal bit
    plc("byte.bit carry", "SIEMENS", s7200, "I", "10.7", 1, "11.0");
    // 10.3 + 13 gives bit 16, which is two bytes and bit 0, so the result is 12.0.
    plc("byte.bit step 13", "SIEMENS", s7200, "I", "10.3", 13, "12.0");

    // decimal word followed by one octal or hexadecimal digit
    plc("octal digit", "IDEC Corporation", "", "I", "17", 1, "20");
    plc("octal digit leading zeros", "IDEC Corporation", "", "I", "0017", 1, "20");
    // Only the last digit is hexadecimal: 10F + 1 gives 110, and 109 + 1 gives 10A.
    plc("hex digit carry", "MATSUSHITA", "", "X", "10F", 1, "110");
    plc("hex digit letter", "MATSUSHITA", "", "X", "109", 1, "10A");

    // channel and bit
    plc("channel carry", "Keyence Corp.", "", "R", "1015", 1, "1100");
    // A short number is read as channel 0 and bit 05. The result is padded to three characters:
    // "006".
    plc("channel short text", "Keyence Corp.", "", "R", "5", 1, "006");

    // hexadecimal word.bit and the DELIXI forms
    plc("hex word.bit", "DELIXI", "", "A.BIT", "1F.F", 1, "20.0");
    // The last two digits count to 99 and then carry into the hexadecimal part in front of them:
    // 0A99 + 1 gives 0B00.
    plc("hex hundreds carry", "DELIXI", "", "P", "0A99", 1, "0B00");
    // Three characters are not read in this notation, so "123" stays as it is.
    plc("hex hundreds three chars unchanged", "DELIXI", "", "P", "123", 1, "123");
    plc("hex hundreds bit carry", "DELIXI", "", "P.BIT", "0A99.F", 1, "0B00.0");
    plc("hex hundreds bit without dot unchanged", "DELIXI", "", "P.BIT", "0A99", 1, "0A99");

    // data blocks: number after a colon, byte.bit after a colon, and their prefix rule
    plc("data block bit", "SIEMENS", "Simatic S7-300(MPI)", "DB_Bit", "1:10.7", 1, "1:11.0");
    // DBW and DBD move by twice the step: 1:0 + 2 × 1 gives 1:2. Without a colon, or with
    // unreadable text after it, the number stays.
    plc("DBW twice the step", "SIEMENS", s7300, "DBW", "1:0", 1, "1:2");
    plc("DBD like DBW", "SIEMENS", s7300, "DBD", "1:0", 1, "1:2");
    plc("DBW without colon unchanged", "SIEMENS", s7300, "DBW", "10", 1, "10");
    plc("DBW unreadable unchanged", "SIEMENS", s7300, "DBW", "1:x", 1, "1:x");
    // Whatever comes before the register in the address, "1:" or "2/", is kept in front of the
    // rebuilt address.
    row("DBW connection prefix", {"SIEMENS", s7300}, 1, "DBW", "1:DBW1:0", "1:0", 1, "1:2", "1:DBW1:2");
    row("DBW slash prefix", {"SIEMENS", s7300}, 1, "DBW", "2/DBW1:0", "1:0", 1, "1:2", "2/DBW1:2");
    row("data block bit prefix", {"SIEMENS", "Simatic S7-1200(TCP/IP)"}, 2, "DB_Bit", "3:DB_Bit1:10.7", "1:10.7",
        1, "1:11.0", "3:DB_Bit1:11.0");

    // Allen-Bradley file forms
    const QStringList ab{"Allen-Bradley", "SLC500"};
    // The Allen-Bradley bit after the slash is read as hexadecimal: 7:0/F + 1 carries to 7:1/0.
    // The next row shows a result below 16 written in decimal: 9 + 1 gives "10".
    row("file word/bit carry", ab, 1, "B", QString(), "7:0/F", 1, "7:1/0");
    row("file word/bit written decimal", ab, 1, "B", QString(), "7:0/9", 1, "7:0/10");
    // The sub-element after the dot runs to 40, and 41 carries: 9:0.40 + 1 gives 9:1.0.
    row("file element.sub carry at 41", ab, 1, "T", QString(), "9:0.40", 1, "9:1.0");
    // Here the "1:" prefix is dropped. The address is rebuilt as register + number: "1:N7:5" + 2
    // gives "N7:7".
    row("file element drops prefix", ab, 1, "N", "1:N7:5", "7:5", 2, "7:7", "N7:7");
    row("file element unreadable unchanged", ab, 1, "N", "N7:x", "7:x", 1, "7:x", "N7:x");
    row("file without colon unchanged", ab, 1, "N", "N7", "7", 1, "7", "N7");
    // A colon prefix before a number with a slash is not kept either.
    row("colon before slash keeps no prefix", ab, 1, "N", "1:N7:0/5", "7:0/5", 1, "7:0/6", "N7:0/6");

    // The prefix kept by the other notations
    row("colon prefix", {"OMRON", ""}, 1, "D", "1:D100", "100", 1, "101", "1:D101");
    row("slash prefix", {"OMRON", ""}, 1, "D", "2/D100", "100", 1, "101", "2/D101");
    // The address is rebuilt from register and number, so the space is lost. Leading zeros go as
    // well: "D 0100" gives "D101".
    row("spaces not carried", {"OMRON", ""}, 1, "D", "D 0100", "0100", 1, "101", "D101");
    // Everything up to the prefix's colon is kept, including a slash part in front of it.
    row("slash before colon keeps the colon prefix", {"OMRON", ""}, 1, "D", "2/1:D100", "100", 1, "101",
        "2/1:D101");
    // A dotted T number keeps its "1:" prefix, unlike the N and slash rows above. The next row
    // shows the result without any prefix.
    row("colon, dot and a number with a colon", ab, 2, "T", "1:T9:0.40", "9:0.40", 1, "9:1.0", "1:T9:1.0");
    row("one colon, dot and a number with a colon", ab, 2, "T", "T9:0.40", "9:0.40", 1, "9:1.0", "T9:1.0");
    row("colon and dot prefix", {"OMRON", ""}, 1, "CIO_Bit", "1:CIO_Bit100.15", "100.15", 1, "101.00",
        "1:CIO_Bit101.00");
    // A zero step still rebuilds the address and drops the space.
    row("step 0 rebuilds address", {"OMRON", ""}, 1, "D", "D 100", "100", 0, "100", "D100");

    // Addresses of the panel itself ignore the maker list.
    row("local LW_BIT", {"SIEMENS", s7200}, 0, "LW_BIT", QString(), "10.15", 1, "11.00");
    row("local LW", {"nobody", ""}, 0, "LW", QString(), "10", 1, "11");
    row("local without makers", {}, 0, "LW", QString(), "10", 3, "13");

    // Maker names are compared exactly; short maker lists give empty names.
    plc("lower-case maker unchanged", "mitsubishi", "Melsec-FX3U/3G(CPU Port)", "X", "17", 1, "17");
    plc("unknown maker unchanged", "Nobody Corp.", "", "D", "17", 1, "17");
    plc("lower-case model falls to other models", "MITSUBISHI", "melsec-q00j", "X", "17", 1, "17");
    plc("lower-case register falls to other registers", "Delta Corporation", "", "x", "7", 1, "8");
    // A trailing space is enough for the model not to match, so the number stays.
    plc("model with trailing space", "SIEMENS", "Simatic S7-200(PPI) ", "VW", "100", 1, "100");
    // A one-entry list reads as an empty model. Fatek does not depend on the model, so its decimal
    // notation still applies.
    row("maker only", {fatek}, 1, "D", QString(), "9", 1, "10");
    row("no makers", {}, 1, "D", QString(), "9", 1, "9");
    // MITSUBISHI with no model matches none of its models, so the number stays.
    row("model missing falls to other models", {"MITSUBISHI"}, 1, "D", QString(), "9", 1, "9");

    // The rule table, maker by maker.
    plc("MITSUBISHI FX3U X octal", "MITSUBISHI", "Melsec-FX3U/3G(CPU Port)", "X", "17", 1, "20");
    plc("MITSUBISHI FX3U D_Bit", "MITSUBISHI", "Melsec-FX3U(Ethernet)", "D_Bit", "10.15", 1, "11.00");
    plc("MITSUBISHI FX D decimal", "MITSUBISHI", "Melsec-FX2N(CPU Port)", "D", "9", 1, "10");
    plc("MITSUBISHI Q00J X hex", "MITSUBISHI", "Melsec-Q00J", "X", "17", 1, "18");
    plc("MITSUBISHI Q_C24N SW hex", "MITSUBISHI", "Melsec-Q_C24N", "SW", "F", 1, "10");
    plc("MITSUBISHI FX5U B hex", "MITSUBISHI", "Melsec-FX5U(CPU Port)", "B", "1F", 1, "20");
    plc("MITSUBISHI FX5U X octal", "MITSUBISHI", "Melsec-FX5U(Ethernet)", "X", "17", 1, "20");
    plc("MITSUBISHI E71 SB hex", "MITSUBISHI", "Melsec-E71", "SB", "F", 1, "10");
    plc("MITSUBISHI LCPU D_Bit", "MITSUBISHI", "Melsec-LCPU", "D_Bit", "1.15", 1, "2.00");
    plc("MITSUBISHI other model unchanged", "MITSUBISHI", "Melsec-A", "D", "9", 1, "9");
    // VW and VD move by twice the step, 100 + 2 gives 102. VB moves by the step itself.
    plc("SIEMENS S7-200 VW twice", "SIEMENS", s7200, "VW", "100", 1, "102");
    plc("SIEMENS S7-200 VD twice", "SIEMENS", s7200, "VD", "100", 1, "102");
    plc("SIEMENS S7-200 VB", "SIEMENS", s7200, "VB", "100", 1, "101");
    plc("SIEMENS S7-200 TCP SM", "SIEMENS", "Simatic S7-200(TCP/IP)", "SM", "0.7", 1, "1.0");
    plc("SIEMENS S7-300 M byte.bit", "SIEMENS", "Simatic S7-300(MPI)", "M", "0.7", 1, "1.0");
    plc("SIEMENS S7-1200 MW twice", "SIEMENS", "Simatic S7-1200(TCP/IP)", "MW", "10", 1, "12");
    plc("SIEMENS S7-300 MB twice", "SIEMENS", s7300, "MB", "10", 1, "12");
    plc("SIEMENS other model unchanged", "SIEMENS", "Simatic S7-400", "MW", "10", 1, "10");
    plc("TECHNOSOFT IO decimal", "TECHNOSOFT", "", "IO", "9", 1, "10");
    // In hexadecimal, 9 + 1 is written "A".
    plc("TECHNOSOFT others hex", "TECHNOSOFT", "", "R", "9", 1, "A");
    plc("ADVANTECH", "ADVANTECH", "", "D", "9", 1, "10");
    plc("AIBUS Parameter", "AIBUS Protocol", "", "Parameter", "9", 1, "10");
    plc("AIBUS others unchanged", "AIBUS Protocol", "", "D", "9", 1, "9");
    plc("Altec", "Altec Electronics", "", "D", "9", 1, "10");
    plc("Delta X octal", "Delta Corporation", "", "X", "7", 1, "10");
    plc("Delta D decimal", "Delta Corporation", "", "D", "7", 1, "8");
    plc("Dirise Y octal", "Dirise Electric", "", "Y", "7", 1, "10");
    plc("Emerson Y octal", "Emerson Network Power", "", "Y", "7", 1, "10");
    plc("Fatek", fatek, "", "D", "9", 1, "10");
    plc("GE", "GE Corporation", "", "D", "9", 1, "10");
    plc("Haiwell", "Haiwell Technology corp.", "", "D", "9", 1, "10");
    plc("Hitachi hex", "Hitachi Industrial", "", "D", "9", 1, "A");
    plc("BUHLER", "BUHLER Corp.", "", "D", "9", 1, "10");
    plc("HollySys LM IX byte.bit", "HollySys Group", "HollySys LM Series", "IX", "10.7", 1, "11.0");
    plc("HollySys MKC5109i MX byte.bit", "HollySys Group", "MKC5109i", "MX", "0.7", 1, "1.0");
    plc("HollySys TCP LK QX word.bit", "HollySys Group", "HollySys TCP LK Series", "QX", "10.15", 1, "11.00");
    plc("HollySys LK D decimal", "HollySys Group", "HollySys LK Series", "D", "9", 1, "10");
    plc("HollySys MC 308 decimal", "HollySys Group", "HollySys MC 308", "IX", "9", 1, "10");
    plc("HollySys other model unchanged", "HollySys Group", "HollySys X", "D", "9", 1, "9");
    plc("RUNPOWER MX byte.bit", "RUNPOWER", "", "MX", "0.7", 1, "1.0");
    plc("IDEC D decimal", "IDEC Corporation", "", "D", "17", 1, "18");
    plc("Inovance X octal", "Inovance Technology Corp.", "", "X", "7", 1, "10");
    plc("JiaChuang", "JiaChuang Technology", "", "D", "9", 1, "10");
    plc("KDN %SM byte.bit", "KDN Automation Corp.", "", "%SM", "0.7", 1, "1.0");
    plc("KDN %MW decimal", "KDN Automation Corp.", "", "%MW", "9", 1, "10");
    plc("Keyence VB hex", "Keyence Corp.", "", "VB", "F", 1, "10");
    plc("Keyence DM decimal", "Keyence Corp.", "", "DM", "9", 1, "10");
    plc("Kstar D hex", "Kstar Technology", "Kstar", "D", "F", 1, "10");
    plc("Kstar other model decimal", "Kstar Technology", "Kstar II", "D", "9", 1, "10");
    plc("Letrun X byte.bit", "Letrun Technology", "", "X", "0.7", 1, "1.0");
    plc("LG Cnet P_Bit hex digit", "LG Industrial Systems", "LG XGB Cnet", "P_Bit", "10F", 1, "110");
    plc("LG CPU D_Bit hex digit", "LG Industrial Systems", "LG_XGB_CPU", "D_Bit", "10F", 1, "110");
    plc("LG Cnet U decimal", "LG Industrial Systems", "LG XGB Cnet", "U", "9", 1, "10");
    plc("LG other model P hex digit", "LG Industrial Systems", "XGK", "P", "10F", 1, "110");
    plc("LG other model P_Bit decimal", "LG Industrial Systems", "XGK", "P_Bit", "9", 1, "10");
    plc("Lust", "Lust Server", "", "D", "9", 1, "10");
    plc("MATSUSHITA DT decimal", "MATSUSHITA", "", "DT", "9", 1, "10");
    // Quorvex picks its notation by model: decimal, octal, or unchanged for other models.
    plc("Quorvex Bareunit decimal", "Quorvex", "Bareunit", "X", "7", 1, "8");
    plc("Quorvex ZelJMx octal", "Quorvex", "ZelJMx", "X", "7", 1, "10");
    plc("Quorvex other model unchanged", "Quorvex", "Other", "X", "7", 1, "7");
    plc("Modbus 4x_Bit word.bit", "Modbus", "", "4x_Bit", "1.15", 1, "2.00");
    plc("Modbus 4x decimal", "Modbus", "", "4x", "9", 1, "10");
    plc("DELIXI A hex", "DELIXI", "", "A", "F", 1, "10");
    plc("DELIXI others unchanged", "DELIXI", "", "D", "9", 1, "9");
    plc("BACNET", "BACNET", "", "AV", "9", 1, "10");
    plc("Modicon %MX byte.bit", "Modicon Corp.", "", "%MX", "0.7", 1, "1.0");
    plc("Nanda", "Nanda Auto Technology", "", "D", "9", 1, "10");
    plc("OMRON D decimal", "OMRON", "", "D", "9", 1, "10");
    plc("HMI JMx X octal", "HMI", "JMx Series", "X", "7", 1, "10");
    plc("HMI other model decimal", "HMI", "Other", "X", "7", 1, "8");
    plc("SEARI %W word.bit", "SEARI", "", "%W", "1.15", 1, "2.00");
    plc("Shimaden", "Shimaden", "", "D", "9", 1, "10");
    plc("TaiAn X octal", "TaiAn Technology", "", "X", "7", 1, "10");
    plc("Techwayson", "Techwayson Technology", "", "D", "9", 1, "10");
    plc("Vigor X octal", "Vigor Electric Corp.", "", "X", "7", 1, "10");
    // Xinje XC and XCM count X in decimal, XD in octal, and leave other models unchanged.
    plc("Xinje XC X decimal", "Xinje Electronic", "Thinget XC Series", "X", "17", 1, "18");
    plc("Xinje XCM X decimal", "Xinje Electronic", "Thinget XCM Series", "X", "17", 1, "18");
    plc("Xinje XD X octal", "Xinje Electronic", "Thinget XD Series", "X", "17", 1, "20");
    plc("Xinje other model unchanged", "Xinje Electronic", "Thinget XE Series", "X", "17", 1, "17");
    plc("Zhongsen 3x_Bit word.bit", "Zhongsen Electronic", "", "3x_Bit", "1.15", 1, "2.00");
    plc("Yokogawa", "Yokogawa Electric Corp.", "", "D", "9", 1, "10");
    plc("ZhengHang VW_Bit byte.bit", "ZhengHang Electronics", "", "VW_Bit", "0.7", 1, "1.0");
    plc("BeiKe", "BeiKe", "", "D", "9", 1, "10");
    plc("SANY", "SANY Heavy Industry", "", "D", "9", 1, "10");
    plc("JETTER", "JETTER", "", "D", "9", 1, "10");
    plc("YASKAWA IW hex", "YASKAWA Electric Corporation", "", "IW", "F", 1, "10");
    plc("YASKAWA SB hex digit", "YASKAWA Electric Corporation", "", "SB", "10F", 1, "110");
    plc("YASKAWA D decimal", "YASKAWA Electric Corporation", "", "D", "9", 1, "10");
    plc("QMCL IMS hex", "QMCL", "", "IMS", "F", 1, "10");
    plc("QMCL IMSBIT hex word.bit", "QMCL", "", "IMSBIT", "1F.F", 1, "20.0");
    plc("QMCL others unchanged", "QMCL", "", "D", "9", 1, "9");
    plc("FP FP hex", "FP", "", "FP", "F", 1, "10");
    plc("FP others unchanged", "FP", "", "D", "9", 1, "9");
}

// Every row starts with the counter at 0 and expects 1 afterwards, unchanged rows included. The
// register name must come back as given.
void TestAddrStep::steps()
{
    QFETCH(QStringList, makers);
    QFETCH(int, kind);
    QFETCH(QString, reg);
    QFETCH(QString, address);
    QFETCH(QString, number);
    QFETCH(int, step);

    const ADDR_RECORD rec = makeRecord(kind, reg, address, number);
    int counter = 0;
    const ADDR_RECORD out = call(makers, rec, step, &counter);
    QTEST(out.numberText, "number2");
    QTEST(out.addressText, "address2");
    QCOMPARE(out.registerName, reg);
    QCOMPARE(counter, 1);
}

// The shift is step × (counter + 1) × the notation's factor, and each call increments the counter.
void TestAddrStep::counterMultipliesStep()
{
    const ADDR_RECORD base = makeRecord(1, "D", QString(), "100");
    const QStringList fatek{"Fatek Automation Corp.", ""};
    int counter = 0;
    // With counter 0 the shift is 5 × 1: 100 gives 105.
    QCOMPARE(call(fatek, base, 5, &counter).numberText, QStringLiteral("105"));
    QCOMPARE(counter, 1);
    // Now the counter is 1, so the shift is 5 × 2 = 10: 100 gives 110.
    QCOMPARE(call(fatek, base, 5, &counter).addressText, QStringLiteral("D110"));
    QCOMPARE(counter, 2);
    // Twice the step is applied before the counter.
    const ADDR_RECORD vw = makeRecord(1, "VW", QString(), "100");
    // With counter 2 and the VW factor of 2, the shift is 1 × 2 × 3 = 6: 100 gives 106.
    QCOMPARE(call({"SIEMENS", "Simatic S7-200(PPI)"}, vw, 1, &counter).numberText, QStringLiteral("106"));
}

// Whether the maker is known or not, the counter moves and kind, extraBytes, extraWord and
// registerName are copied to the result.
void TestAddrStep::unknownMakerStillCountsAndCarriesFields()
{
    ADDR_RECORD rec = makeRecord(3, "D", "3:D100", "100");
    rec.extraBytes[0] = 7;
    rec.extraBytes[2] = 250;
    rec.extraWord = -123456;
    for (const QString& maker : {QStringLiteral("mitsubishi"), QStringLiteral("OMRON")}) {
        int counter = 41;
        const ADDR_RECORD out = call({maker, ""}, rec, 1, &counter);
        QCOMPARE(counter, 42);
        QCOMPARE(out.kind, quint8(3));
        QCOMPARE(out.extraBytes[0], quint8(7));
        QCOMPARE(out.extraBytes[1], quint8(0));
        QCOMPARE(out.extraBytes[2], quint8(250));
        QCOMPARE(out.extraWord, -123456);
        QCOMPARE(out.registerName, QStringLiteral("D"));
    }
    int counter = 0;
    // With counter 0, "mitsubishi" matches no maker and keeps "3:D100", but the counter still goes
    // to 1.
    QCOMPARE(call({"mitsubishi", ""}, rec, 1, &counter).addressText, QStringLiteral("3:D100"));
    // With counter 1, OMRON moves by 1 × 2: 100 gives 102, and the "3:" prefix is kept.
    QCOMPARE(call({"OMRON", ""}, rec, 1, &counter).addressText, QStringLiteral("3:D102"));
    // The input record is passed by const reference and its number stays "100".
    QCOMPARE(rec.numberText, QStringLiteral("100"));
}

// Checks every model, register and number with step 3 on kind 2 records. IECCO Corp. must give the
// same number and address as MITSUBISHI for each.
void TestAddrStep::iecccoSharesMitsubishiRules()
{
    const QStringList registers{"X", "Y", "B", "SB", "W", "SW", "D_Bit", "D", "M"};
    const QStringList numbers{"17", "1F", "10.15", "9"};
    for (const QString& model : mitsubishiModels) {
        for (const QString& reg : registers) {
            for (const QString& number : numbers) {
                const ADDR_RECORD rec = makeRecord(2, reg, QString(), number);
                // Separate counters, both starting at 0, so both calls move by the same amount.
                int c1 = 0, c2 = 0;
                const ADDR_RECORD a = call({"MITSUBISHI", model}, rec, 3, &c1);
                const ADDR_RECORD b = call({"IECCO Corp.", model}, rec, 3, &c2);
                QCOMPARE(b.numberText, a.numberText);
                QCOMPARE(b.addressText, a.addressText);
            }
        }
    }
}

QTEST_GUILESS_MAIN(TestAddrStep)
#include "tst_addrstep.moc"
