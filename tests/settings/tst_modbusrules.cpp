// Function codes of the Modbus master tables and the entry rules of commands and tables, with
// master elements parsed by the real address library.
#include "settings/ModbusRules.h"

#include "common/AddrCheckBinder.h"
#include "common/GraphIOElemVar.h"

#include <QtTest>

// Registers the enum with Qt's meta-type system so that numbers_data can add a ModbusEntryField
// column and numbers can fetch it with QFETCH.
Q_DECLARE_METATYPE(ModbusEntryField)

class TestModbusRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void functionCodes_data();
    void functionCodes();
    void codesOutsideTheEight();
    void masterElement_data();
    void masterElement();
    void constantsRefusedForEveryCode();
    void numbers_data();
    void numbers();
    void commandRoom();
    void tableEntry_data();
    void tableEntry();
};

void TestModbusRules::initTestCase()
{
    // Every master element checked below is parsed by the library bound here, so a missing
    // variable or a failed bind fails initTestCase and Qt then skips every other slot.
    const QString bin = qEnvironmentVariable("LADDER_BIN_DIR");
    QVERIFY2(!bin.isEmpty(), "LADDER_BIN_DIR not set");
    QVERIFY(bindAddrcheckLibrary(bin + QStringLiteral("/libaddrcheck.so")));
}

// The fixed column is true only for codes 5 and 6, the same two codes whose length text numbers
// shows being replaced by 1.
void TestModbusRules::functionCodes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("comboText");
    QTest::addColumn<QString>("commandText");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("fixed");
    QTest::newRow("1") << 0 << 1 << "0x01 (读位)" << "读线圈" << "位" << false;
    QTest::newRow("2") << 1 << 2 << "0x02 (读位)" << "读离散量输入" << "位" << false;
    QTest::newRow("3") << 2 << 3 << "0x03 (读字)" << "读保持寄存器" << "字" << false;
    QTest::newRow("4") << 3 << 4 << "0x04 (读字)" << "读输入寄存器" << "字" << false;
    QTest::newRow("5") << 4 << 5 << "0x05 (写位)" << "写单个线圈" << "位" << true;
    QTest::newRow("6") << 5 << 6 << "0x06 (写字)" << "写单个寄存器" << "字" << true;
    QTest::newRow("15") << 6 << 15 << "0x0F (写多位)" << "写多个线圈" << "位" << false;
    QTest::newRow("16") << 7 << 16 << "0x10 (写多字)" << "写多个寄存器" << "字" << false;
}

void TestModbusRules::functionCodes()
{
    QFETCH(int, index);
    QFETCH(int, code);
    QFETCH(QString, comboText);
    // The size is checked on every row, so the table must hold exactly eight entries whatever the
    // index.
    QCOMPARE(modbusFunctionCodes().size(), 8);
    const ModbusFunctionCode& entry = modbusFunctionCodes().at(index);
    // Each entry's comboIndex equals its position, and the two mapping functions must round-trip
    // through it: index 6 gives code 15 and code 15 gives index 6.
    QCOMPARE(entry.comboIndex, index);
    QCOMPARE(int(entry.code), code);
    QCOMPARE(entry.comboText, comboText);
    QTEST(entry.fixedLength, "fixed");
    QCOMPARE(modbusFunctionCodeOfIndex(index), code);
    QCOMPARE(modbusIndexOfFunctionCode(code), index);
    QTEST(modbusCommandText(code), "commandText");
    QTEST(modbusKindWord(code), "word");
}

void TestModbusRules::codesOutsideTheEight()
{
    // The codes are the gaps between the eight (0, 7, 14), the first one past 16, the byte maximum
    // and a negative value; each must take every fallback at once.
    for (int code : {0, 7, 14, 17, 255, -1}) {
        QCOMPARE(modbusCommandText(code), QStringLiteral("ERROR"));
        QCOMPARE(modbusIndexOfFunctionCode(code), 0);
        QCOMPARE(modbusKindWord(code), QStringLiteral("字/位"));
        // With REG_D, the mismatch text of an unknown code is the same combined kind word that
        // modbusKindWord returns.
        QCOMPARE(modbusKindMismatchText(code, REG_D), QStringLiteral("字/位"));
        QVERIFY(!modbusFunctionCode(code));
    }
    // An index outside 0..7 maps to -1, unlike an unknown code, which maps back to index 0.
    for (int index : {-1, 8, 100})
        QCOMPARE(modbusFunctionCodeOfIndex(index), -1);
}

// Acceptance as code x operand: an empty message means accepted.
void TestModbusRules::masterElement_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("master");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");

    // A null QString is the accepted case, since masterElement treats an empty message as
    // acceptance.
    const QString ok;
    const QString bit = "请输入位类型寄存器！";
    const QString word = "请输入字类型寄存器！";
    const QString parse = "主站地址输入错误！";
    QTest::newRow("1 X0 input read") << 0 << "X0" << ok << "X0";
    QTest::newRow("2 T3") << 1 << "T3" << ok << "T3";
    // X0 is accepted for code 1 (index 0) but refused here for code 5 (index 4), so acceptance
    // depends on the code and not only on whether the operand is a bit.
    QTest::newRow("5 X0 input written") << 4 << "X0" << bit << "";
    QTest::newRow("15 Y0") << 6 << "Y0" << ok << "Y0";
    QTest::newRow("15 C7") << 6 << "C7" << ok << "C7";
    QTest::newRow("3 AI0 input read") << 2 << "AI0" << ok << "AI0";
    QTest::newRow("4 CV200") << 3 << "CV200" << ok << "CV200";
    QTest::newRow("6 AI0 input written") << 5 << "AI0" << word << "";
    QTest::newRow("16 TV5") << 7 << "TV5" << ok << "TV5";
    QTest::newRow("16 C0 bit for words") << 7 << "C0" << word << "";
    QTest::newRow("1 D0 word for bits") << 0 << "D0" << bit << "";
    // A bit of a word register passes a word code but is refused with the bit message for code 1
    // on the next row.
    QTest::newRow("3 D0.1 bit of a word") << 2 << "D0.1" << ok << "D0.1";
    QTest::newRow("1 D0.1 bit of a word") << 0 << "D0.1" << bit << "";
    QTest::newRow("3 D0V1 indexed") << 2 << "D0V1" << ok << "D0V1";
    QTest::newRow("6 V3") << 5 << "V3" << ok << "V3";
    // Lower-case input is accepted and stored in upper case: d10 becomes D10.
    QTest::newRow("lower case stored upper") << 2 << "d10" << ok << "D10";
    QTest::newRow("X8 is no octal address") << 0 << "X8" << parse << "";
    QTest::newRow("D8192 out of range") << 2 << "D8192" << parse << "";
    QTest::newRow("empty") << 2 << "" << parse << "";
    QTest::newRow("one character") << 0 << "M" << parse << "";
}

void TestModbusRules::masterElement()
{
    QFETCH(int, index);
    QFETCH(QString, master);
    QFETCH(QString, message);
    // Station 1, slave "0" and length "1" are all valid numbers, so any refusal here can only come
    // from the master element.
    const ModbusCommandCheck check = checkModbusCommand({1, index, "0", "1", master});
    QCOMPARE(check.message, message);
    QCOMPARE(check.accepted(), message.isEmpty());
    if (check.accepted()) {
        // On acceptance the command carries the normalised element and the function code derived
        // from the combo index.
        QTEST(check.command.masterElement, "stored");
        QCOMPARE(int(check.command.functionCode), modbusFunctionCodeOfIndex(index));
    } else {
        // Every refusal in these rows, parse errors included, names the master element field.
        QCOMPARE(check.field, ModbusEntryField::MasterElement);
    }
}

void TestModbusRules::constantsRefusedForEveryCode()
{
    for (int index = 0; index < 8; ++index) {
        for (const char* constant : {"K10", "H1F"}) {
            // K10 and H1F are refused under all eight codes; the message inserts that code's kind
            // word into the template, so index 2 (code 3) gets the word row of functionCodes.
            const ModbusCommandCheck check = checkModbusCommand({1, index, "0", "1", constant});
            QCOMPARE(check.field, ModbusEntryField::MasterElement);
            QCOMPARE(check.message,
                     QStringLiteral("请输入%1类型寄存器！").arg(modbusKindWord(modbusFunctionCodeOfIndex(index))));
        }
    }
}

void TestModbusRules::numbers_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("slave");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("master");
    QTest::addColumn<ModbusEntryField>("field");
    QTest::addColumn<int>("storedSlave");
    QTest::addColumn<int>("storedLength");

    const auto none = ModbusEntryField::None;
    const auto slave = ModbusEntryField::SlaveAddress;
    const auto length = ModbusEntryField::Length;
    // Slave and length both accept 0..65535 and an explicit sign: "+5" is stored as 5 and "-0" as
    // 0.
    QTest::newRow("plain") << 2 << "100" << "10" << "D0" << none << 100 << 10;
    QTest::newRow("bounds") << 2 << "65535" << "0" << "D0" << none << 65535 << 0;
    QTest::newRow("signs") << 2 << "+5" << "-0" << "D0" << none << 5 << 0;
    // The slave address is checked first, so this row reports SlaveAddress even though the length
    // and master are also wrong; storedSlave and storedLength are read only when field is None.
    QTest::newRow("slave first, whatever else is wrong") << 2 << "abc" << "x" << "Q" << slave << 0 << 0;
    QTest::newRow("slave 65536") << 2 << "65536" << "1" << "D0" << slave << 0 << 0;
    QTest::newRow("slave -1") << 2 << "-1" << "1" << "D0" << slave << 0 << 0;
    QTest::newRow("slave empty") << 2 << "" << "1" << "D0" << slave << 0 << 0;
    QTest::newRow("slave 1.5") << 2 << "1.5" << "1" << "D0" << slave << 0 << 0;
    // The length is checked before the master element, so "Q" is never reached.
    QTest::newRow("length before master") << 2 << "1" << "abc" << "Q" << length << 0 << 0;
    QTest::newRow("length 65536") << 2 << "1" << "65536" << "D0" << length << 0 << 0;
    QTest::newRow("length -1") << 2 << "1" << "-1" << "D0" << length << 0 << 0;
    // Index 4 is code 5, whose length text is not checked at all: "abc" is accepted and the stored
    // length is 1.
    QTest::newRow("code 5 length 1") << 4 << "7" << "abc" << "Y0" << none << 7 << 1;
    QTest::newRow("code 6 length 1") << 5 << "7" << "9" << "D0" << none << 7 << 1;
}

void TestModbusRules::numbers()
{
    QFETCH(int, index);
    QFETCH(QString, slave);
    QFETCH(QString, length);
    QFETCH(QString, master);
    QFETCH(ModbusEntryField, field);

    // Station 200 is outside the slave range but is only copied, so the test can see it unchanged
    // in command.station.
    const ModbusCommandCheck check = checkModbusCommand({200, index, slave, length, master});
    QCOMPARE(check.field, field);
    if (field == ModbusEntryField::SlaveAddress)
        QCOMPARE(check.message, QStringLiteral("从站地址输入有误！"));
    if (field == ModbusEntryField::Length)
        QCOMPARE(check.message, QStringLiteral("数据长度输入有误！"));
    // The stored numbers are compared only for accepted rows; refusals are checked by field and
    // message alone.
    if (field == ModbusEntryField::None) {
        QCOMPARE(int(check.command.station), 200);
        QTEST(int(check.command.slaveAddress), "storedSlave");
        QTEST(int(check.command.length), "storedLength");
    }
}

void TestModbusRules::commandRoom()
{
    ModbusTable table;
    table.commands.resize(254);
    // The room text stays empty while another command fits: 254 commands leave room, and 255 reach
    // the limit.
    QVERIFY(modbusCommandRoomText(table).isEmpty());
    table.commands.resize(255);
    QCOMPARE(modbusCommandRoomText(table), QStringLiteral("命令个数已达上限！"));
}

void TestModbusRules::tableEntry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("message");

    const QString ok;
    const QString taken = "表格名称已存在，请重新输入！";
    QTest::newRow("new") << "t3" << "" << "" << ok;
    // An empty name is refused before the 300-character comment is looked at.
    QTest::newRow("empty name") << "" << QString(300, 'c') << "" << "请输入表格名称！";
    // The name is not trimmed, and the next rows show that the comparison is case-sensitive, so
    // "Abc" does not clash with "abc".
    QTest::newRow("blanks are a name") << "  " << "" << "" << ok;
    QTest::newRow("same name as another") << "abc" << "" << "" << taken;
    QTest::newRow("differs only in case") << "Abc" << "" << "" << ok;
    // current is the name the edited table already has, so keeping "abc" is allowed, while taking
    // "t2" from the other table is not.
    QTest::newRow("keeps its own name") << "abc" << "new comment" << "abc" << ok;
    QTest::newRow("takes another's name") << "t2" << "" << "abc" << taken;
    // The limit counts characters: 256 non-ASCII characters pass while 257 ASCII ones fail.
    QTest::newRow("comment of 256") << "x" << QString(256, QChar(0x6CE8)) << "" << ok;
    QTest::newRow("comment of 257") << "x" << QString(257, 'c') << "" << "注释输入超出限制！";
    // The name is checked before the comment, so the taken name is reported even though the
    // comment is too long.
    QTest::newRow("name before comment") << "t2" << QString(257, 'c') << "" << taken;
}

void TestModbusRules::tableEntry()
{
    QFETCH(QString, name);
    QFETCH(QString, comment);
    QFETCH(QString, current);
    // Two tables named "abc" and "t2" form the existing list that every row is checked against.
    QVector<ModbusTable> tables(2);
    tables[0].name = "abc";
    tables[1].name = "t2";
    QTEST(modbusTableEntryText(name, comment, current, tables), "message");
}

// The rules need no widgets, so the test runs under a QCoreApplication.
QTEST_GUILESS_MAIN(TestModbusRules)
#include "tst_modbusrules.moc"
