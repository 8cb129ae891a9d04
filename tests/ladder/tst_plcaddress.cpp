// Run-time addresses of operands and the way back: the rows of the address map at both ends,
// bits of words through the bit-band alias, and addresses that denote nothing.
#include <QtTest>

#include "ladder/PlcAddress.h"

namespace {

// Builds an operand of the given kind and number; the bit defaults to -1, the value that word rows
// expect back, and is narrowed to qint16 for nBit.
stGraphIOElemVar operand(ePLCRegType kind, int number, int bit = -1)
{
    stGraphIOElemVar o;
    o.eRegType = kind;
    o.nAddr = number;
    o.nBit = qint16(bit);
    return o;
}

} // namespace


// Each address row is checked in both directions: operand to run-time address, then that address
// back to the operand unless comesBack is false.
class TestPlcAddress : public QObject
{
    Q_OBJECT
private slots:
    void addresses_data()
    {
        QTest::addColumn<stGraphIOElemVar>("op");
        QTest::addColumn<uint>("address");
        QTest::addColumn<bool>("comesBack");
        // Bit operands are 4 bytes apart in the bit-band alias. For example, X7 is 0x22010000 + 4
        // * 7 = 0x2201001C.
        QTest::newRow("X0") << operand(REG_X, 0) << 0x22010000u << true;
        QTest::newRow("X7") << operand(REG_X, 7) << 0x2201001Cu << true;
        QTest::newRow("X177") << operand(REG_X, 127) << 0x220101FCu << true;
        // The first X range ends at number 127 (0x220101FC). Numbers 128 to 511 have no address
        // and give all ones.
        QTest::newRow("X200 has none") << operand(REG_X, 128) << 0xFFFFFFFFu << false;
        QTest::newRow("X777 has none") << operand(REG_X, 511) << 0xFFFFFFFFu << false;
        // From number 512 on, X starts a second range at its own base, 0x220C4280.
        QTest::newRow("X1000") << operand(REG_X, 512) << 0x220C4280u << true;
        QTest::newRow("X last") << operand(REG_X, 512 + 1023) << 0x220C4280u + 4092 << true;
        QTest::newRow("Y0") << operand(REG_Y, 0) << 0x22010800u << true;
        QTest::newRow("Y1000") << operand(REG_Y, 512) << 0x220C5280u << true;
        QTest::newRow("M0") << operand(REG_M, 0) << 0x22012000u << true;
        QTest::newRow("M100") << operand(REG_M, 100) << 0x22012000u + 400 << true;
        QTest::newRow("M last") << operand(REG_M, 8191) << 0x22012000u + 0x7FFC << true;
        QTest::newRow("S999") << operand(REG_S, 999) << 0x220B2400u + 3996 << true;
        QTest::newRow("C255") << operand(REG_C, 255) << 0x220C2280u + 1020 << true;
        QTest::newRow("T255") << operand(REG_T, 255) << 0x220C3280u + 1020 << true;
        // Words are 2 bytes apart, so D100 is 0x20001900 + 2 * 100.
        QTest::newRow("D100") << operand(REG_D, 100) << 0x20001900u + 200 << true;
        // A bit of a word goes through the bit-band alias as word * 16 + bit. D100.3 is 0x22032000
        // + 4 * 1603.
        QTest::newRow("D100.3") << operand(REG_D, 100, 3) << 0x22032000u + 4 * 1603 << true;
        QTest::newRow("D8191.F") << operand(REG_D, 8191, 15) << 0x22032000u + 4 * (16 * 8191 + 15) << true;
        QTest::newRow("AI31") << operand(REG_AI, 31) << 0x20000880u + 62 << true;
        QTest::newRow("AO0.1") << operand(REG_AO, 0, 1) << 0x22011804u << true;
        QTest::newRow("V7") << operand(REG_V, 7) << 0x2000590Eu << true;
        QTest::newRow("Z0.2") << operand(REG_Z, 0, 2) << 0x220B2208u << true;
        QTest::newRow("CV199") << operand(REG_CV, 199) << 0x20005E32u << true;
        QTest::newRow("CV199.15") << operand(REG_CV, 199, 15) << 0x220B9480u + 4 * (16 * 199 + 15) << true;
        // From CV200 on, counter values are 4 bytes apart and start at a separate base, 0x20005B14
        // + 4 * 200.
        QTest::newRow("CV200") << operand(REG_CV, 200) << 0x20005B14u + 800 << true;
        QTest::newRow("CV255") << operand(REG_CV, 255) << 0x20005B14u + 1020 << true;
        // The bit is dropped here, so the address equals CV200's. Reading it back yields no bit,
        // which is why this row is not checked in reverse.
        QTest::newRow("CV200.1 bit ignored") << operand(REG_CV, 200, 1) << 0x20005B14u + 800 << false;
        QTest::newRow("TV0") << operand(REG_TV, 0) << 0x20005F14u << true;
        QTest::newRow("TV255.15") << operand(REG_TV, 255, 15) << 0x220BE280u + 4 * (16 * 255 + 15) << true;
        // Constants and the empty operand have no address and give all ones.
        QTest::newRow("K5") << operand(REG_K, 5) << 0xFFFFFFFFu << false;
        QTest::newRow("H12") << operand(REG_H, 0x12) << 0xFFFFFFFFu << false;
        QTest::newRow("no operand") << operand(REG_NONE, 0) << 0xFFFFFFFFu << false;
    }

    void addresses()
    {
        QFETCH(stGraphIOElemVar, op);
        QFETCH(uint, address);
        QFETCH(bool, comesBack);
        QCOMPARE(operandToPlcAddress(&op), quint32(address));
        if (!comesBack)
            return;
        // The operand starts with values unlike any expected ones, so each compared field must
        // have been written by plcAddressToOperand.
        stGraphIOElemVar back = operand(REG_K, 9, 9);
        back.nWidth = 4;
        back.strVarName = "kept";
        QVERIFY(plcAddressToOperand(address, &back));
        QCOMPARE(int(back.eRegType), int(op.eRegType));
        QCOMPARE(back.nAddr, op.nAddr);
        QCOMPARE(back.nBit, op.nBit);
        QCOMPARE(back.nWidth, 4u);            // only kind, number and bit are written
        QCOMPARE(back.strVarName, QString("kept"));
    }

    // Addresses below, between and after the mapped ranges, plus 0 and all ones.
    void addressesOfNothing_data()
    {
        QTest::addColumn<uint>("address");
        QTest::newRow("0") << 0u;
        QTest::newRow("below X") << 0x2200FFFCu;
        QTest::newRow("after X0..X177") << 0x22010200u;
        QTest::newRow("after Y1000 and up") << 0x220C6280u;
        QTest::newRow("between Z and the counters") << 0x20005920u;
        QTest::newRow("after the counter value bits") << 0x220BC680u;
        QTest::newRow("all ones") << 0xFFFFFFFFu;
    }

    void addressesOfNothing()
    {
        QFETCH(uint, address);
        // The operand starts as D3.2, so the reset to REG_NONE with -1 number and bit is visible.
        // The return value is not checked here.
        stGraphIOElemVar back = operand(REG_D, 3, 2);
        plcAddressToOperand(address, &back);
        QCOMPARE(int(back.eRegType), int(REG_NONE));
        QCOMPARE(back.nAddr, -1);
        QCOMPARE(back.nBit, qint16(-1));
    }
};

// Runs the suite under a QCoreApplication with no GUI.
QTEST_GUILESS_MAIN(TestPlcAddress)
#include "tst_plcaddress.moc"
