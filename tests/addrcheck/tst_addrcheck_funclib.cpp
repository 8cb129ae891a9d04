// Function-library support: the library function list, the header and linker-script texts,
// the memory window per model type, and a real build of a function-block image with the ARM
// cross toolchain from those texts.

#include "ArmBuild.h"
#include "addrcheck/AddrCheckExports.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Tests for the function-library exports: the list of library function declarations and their
// source paths, the generated header text, and the linker script whose memory window follows the
// model type. setmacroaddress stores that model type once for the whole process, so slot order
// matters. QtTest runs slots in declaration order, so linkerScriptAtLoad sees the initial value 0,
// and each later slot sets the type it needs. The last test writes the header and script to a
// temporary directory, builds one block with the ARM cross toolchain, and checks the section
// addresses from objdump and nm against the ORIGIN values in the script.
const QString kHeader = QStringLiteral(
    "#ifndef _PLC_H_\r\n#define _PLC_H_\r\n#include <math.h>\r\n"
    "typedef volatile signed long*     BIT;\r\ntypedef volatile signed short*    WORD;\r\n"
    "#define FW\t\t ((float *)W)\r\n#define DW\t\t ((int *)W)\r\n"
    "#define _PI             3.1415926\r\ntypedef  void (*pFuntion)(WORD W, BIT B);\r\n#endif");

// Address of a section in "objdump -h" output (VMA, or LMA when lma is set); -1 when absent.
qint64 sectionAddress(const QString &objdump, const QString &section, bool lma = false)
{
    for (const QString &line : objdump.split(QLatin1Char('\n'))) {
        // A row such as "0 .text 00000040 08069010 08069010 00010000 2**2" splits into index,
        // name, size, VMA, LMA, file offset and alignment, so field 3 is the VMA and field 4 the
        // LMA. Flag rows like "CONTENTS, ALLOC" never carry a section name in field 1.
        const QStringList f = line.simplified().split(QLatin1Char(' '));
        if (f.size() >= 6 && f.at(1) == section)
            return f.at(lma ? 4 : 3).toLongLong(nullptr, 16);
    }
    // A missing section gives -1, which can never equal a real ORIGIN, so the comparison fails.
    return -1;
}

} // namespace

class TestFunctionLibrary : public QObject
{
    Q_OBJECT

private slots:
    // Runs first: the window as the library has it when loaded.
    void linkerScriptAtLoad()
    {
        // Type 0 holds only until windowPerModelType changes the shared value.
        QCOMPARE(getmacroaddress(), 0);
        // The script uses CRLF line endings, and its first four lines are the MEMORY block.
        const QStringList lines = creat_ld_file().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.at(0), QStringLiteral("MEMORY"));
        QCOMPARE(lines.at(1), QStringLiteral("{"));
        QCOMPARE(lines.at(2), QStringLiteral(" rom (rx) : ORIGIN = 0x8069010, LENGTH = 0x1FF0"));
        QCOMPARE(lines.at(3), QStringLiteral(" ram (rwx) : ORIGIN = 0x2000f400, LENGTH = 0xc00"));
    }

    void libraryFunctions()
    {
        QVERIFY(funName().isEmpty());
        const QStringList dec = funDec();
        QCOMPARE(dec.size(), 23);
        QCOMPARE(dec.first(), QStringLiteral("void CACI( WORD W , BIT B )"));
        QCOMPARE(dec.last(), QStringLiteral("void EIOF( WORD W , BIT B )"));
        QCOMPARE(funNamePath(0), QStringLiteral("C_Lib/CACI.c"));
        QCOMPARE(funNamePath(20), QStringLiteral("C_Lib/SUMI16.c"));
        QCOMPARE(funNamePath(22), QStringLiteral("C_Lib/EIOF.c"));
        // Index 23 is one past the last of the 23 entries, and quint32(-1) is 0xFFFFFFFF; both
        // give an empty path.
        QVERIFY(funNamePath(23).isEmpty());
        QVERIFY(funNamePath(quint32(-1)).isEmpty());

        // Every entry names its function, and its shipped source defines it.
        const QDir binDir(qEnvironmentVariable("LADDER_BIN_DIR", QDir::currentPath()));
        // For "void CACI( WORD W , BIT B )" this captures CACI, which must map to C_Lib/CACI.c.
        static const QRegularExpression decl(QStringLiteral("^void (\\w+)\\( WORD W , BIT B \\)$"));
        for (int i = 0; i < dec.size(); ++i) {
            const QRegularExpressionMatch m = decl.match(dec.at(i));
            QVERIFY2(m.hasMatch(), qPrintable(dec.at(i)));
            const QString name = m.captured(1);
            QCOMPARE(funNamePath(quint32(i)), QStringLiteral("C_Lib/%1.c").arg(name));
            // Sources are read relative to LADDER_BIN_DIR, or the current directory when it is
            // unset.
            const QByteArray src = ArmBuild::readFile(binDir.filePath(funNamePath(quint32(i))));
            // The declaration must stand on a line of its own that ends in a bare "\n".
            QVERIFY2(src.contains(("\n" + dec.at(i) + "\n").toLatin1()), qPrintable(name));
        }
    }

    void headerText()
    {
        const QString h = creat_H_file();
        QCOMPARE(h, kHeader);
        // The text is 270 characters with 9 CRLF pairs, and nothing follows the final #endif.
        QCOMPARE(h.size(), 270);
        QCOMPARE(h.count(QStringLiteral("\r\n")), 9);
        QVERIFY(h.endsWith(QStringLiteral("#endif")));
        // A second call returns the same text, so building the header changes no state.
        QCOMPARE(creat_H_file(), h);
    }

    void windowPerModelType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("rom");
        QTest::addColumn<QString>("ram");
        // Rows run in this order. Type 1 follows 3 and type -7 follows 2, and each expects the
        // window of the row before it.
        QTest::newRow("3") << 3 << "0x8096010" << "ORIGIN = 0x20028800, LENGTH = 0x7800";
        QTest::newRow("1 keeps 3") << 1 << "0x8096010" << "ORIGIN = 0x20028800, LENGTH = 0x7800";
        QTest::newRow("2") << 2 << "0x807e010" << "ORIGIN = 0x2001da94, LENGTH = 0x256c";
        QTest::newRow("-7 keeps 2") << -7 << "0x807e010" << "ORIGIN = 0x2001da94, LENGTH = 0x256c";
        // The last row sets type 0, which restores the window the library has at load.
        QTest::newRow("0") << 0 << "0x8069010" << "ORIGIN = 0x2000f400, LENGTH = 0xc00";
    }

    void windowPerModelType()
    {
        QFETCH(int, type);
        QFETCH(QString, rom);
        QFETCH(QString, ram);
        // setmacroaddress returns the value it stores, and getmacroaddress reads that value back.
        QCOMPARE(setmacroaddress(type), type);
        QCOMPARE(getmacroaddress(), type);
        const QString script = creat_ld_file();
        QVERIFY(script.contains(QStringLiteral(" rom (rx) : ORIGIN = %1, LENGTH = 0x1FF0\r\n").arg(rom)));
        QVERIFY(script.contains(QStringLiteral(" ram (rwx) : %1\r\n").arg(ram)));
    }

    void linkerScriptText()
    {
        // Earlier slots changed the shared model type, so this test sets 0 explicitly.
        setmacroaddress(0);
        const QString expected = QStringLiteral(
            "MEMORY\r\n{\r\n rom (rx) : ORIGIN = 0x8069010, LENGTH = 0x1FF0\r\n"
            " ram (rwx) : ORIGIN = 0x2000f400, LENGTH = 0xc00\r\n}\r\nSECTIONS \r\n{\r\n"
            " .text : { \r\n *(vectors)\r\n *(.text .text.*)\r\n *(.rodata .rodata*)\r\n"
            " _etext = .;\r\n } > rom\r\n  .data : AT (_etext) \r\n  {\r\n   _data = .;\r\n"
            "   *(.data .data.*) \r\n   . = ALIGN(4); \r\n  _edata = . ;\r\n  } > ram\r\n"
            "  .bss (NOLOAD) :  {\r\n   _bss = . ;\r\n   *(.bss .bss.*)\r\n   . = ALIGN(4);\r\n"
            "  _ebss = . ;\r\n  } > ram\r\n   . = ALIGN(4); \r\n   _end = . ;\r\n}");
        // The comparison is exact, including the spaces after "SECTIONS" and ".text : {" and the
        // missing final CRLF.
        QCOMPARE(creat_ld_file(), expected);
    }

    // The header, the generated script and a program of one block build an image with the ARM
    // toolchain, and its sections sit where the script puts them.
    void buildsAnImageWithTheArmToolchain_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("model 0") << 0;
        QTest::newRow("model 2") << 2;
        QTest::newRow("model 3") << 3;
    }

    void buildsAnImageWithTheArmToolchain()
    {
        QFETCH(int, type);
        const QString gcc = ArmBuild::tool(QStringLiteral("gcc"));
        const QString objdump = ArmBuild::tool(QStringLiteral("objdump"));
        const QString objcopy = ArmBuild::tool(QStringLiteral("objcopy"));
        const QString nm = ArmBuild::tool(QStringLiteral("nm"));
        // A missing tool fails the test rather than skipping it.
        QVERIFY2(!gcc.isEmpty() && !objdump.isEmpty() && !objcopy.isEmpty() && !nm.isEmpty(),
                 "the ARM toolchain (gcc-arm-none-eabi, binutils-arm-none-eabi) is missing; "
                 "scripts/install-deps.sh installs it");

        // The type must be set before creat_ld_file, because the script text depends on it.
        setmacroaddress(type);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString d = dir.path();
        QVERIFY(ArmBuild::writeFile(d + "/plc.h", creat_H_file().toLatin1()));
        QVERIFY(ArmBuild::writeFile(d + "/plc.ld", creat_ld_file().toLatin1()));

        // A block that keeps an initialised variable in RAM.
        const QByteArray block = "static volatile short ticks = -1;\r\n"
                                 "void Count(WORD W, BIT B)\r\n{\r\n ticks++;\r\n W[0] = ticks;\r\n B[0] = 0;\r\n}\r\n";
        QVERIFY(ArmBuild::writeFile(d + "/plc.c", ArmBuild::macroProgram({{"Count", block}})));
        QString out;
        // -nostartfiles leaves out the runtime startup code, -T plc.ld applies the generated
        // window, and -lm links the math library for the header's math.h.
        QVERIFY2(ArmBuild::run(d, gcc, {"-mcpu=cortex-m3", "-mthumb", "plc.c", "-Os", "-Wall",
                                        "-nostartfiles", "-T", "plc.ld", "-o", "plc.out", "-lm"}, &out),
                 qPrintable(out));
        // A non-empty raw binary shows that the linked image fits the rom region.
        QVERIFY2(ArmBuild::run(d, objcopy, {"-Obinary", "plc.out", "P.bin"}, &out), qPrintable(out));
        QVERIFY(QFileInfo(d + "/P.bin").size() > 0);

        QVERIFY2(ArmBuild::run(d, objdump, {"-h", "plc.out"}, &out), qPrintable(out));
        const QString script = creat_ld_file();
        static const QRegularExpression origin(QStringLiteral("ORIGIN = 0x([0-9a-f]+)"));
        auto it = origin.globalMatch(script);
        // MEMORY lists rom before ram, so the first ORIGIN is rom. For model 0 these are 0x8069010
        // and 0x2000f400.
        const qint64 rom = it.next().captured(1).toLongLong(nullptr, 16);
        const qint64 ram = it.next().captured(1).toLongLong(nullptr, 16);
        QCOMPARE(sectionAddress(out, ".text"), rom);
        QCOMPARE(sectionAddress(out, ".data"), ram);
        // .data is loaded AT(_etext), so its LMA lies after the code and inside the rom length of
        // 0x1FF0.
        QVERIFY(sectionAddress(out, ".data", true) > rom);    // loaded behind the code
        QVERIFY(sectionAddress(out, ".data", true) < rom + 0x1FF0);

        // The entry table comes first in the image.
        QString syms;
        QVERIFY2(ArmBuild::run(d, nm, {"plc.out"}, &syms), qPrintable(syms));
        // nm prints addresses as 8 lowercase, zero-padded hex digits, for example 08069010.
        const QString hex8 = QStringLiteral("%1").arg(rom, 8, 16, QLatin1Char('0'));
        // *(vectors) is the first input of .text, so VectorArray must sit exactly at the rom
        // origin.
        QVERIFY2(syms.contains(QRegularExpression(QStringLiteral("(^|\\n)%1 \\w VectorArray\\n").arg(hex8))),
                 qPrintable(syms));
        const QString ramHex = QStringLiteral("%1").arg(ram, 8, 16, QLatin1Char('0'));
        // ticks is static and initialised, so nm lists it as "d" at the start of ram, the first
        // object in .data.
        QVERIFY2(syms.contains(QStringLiteral("%1 d ticks").arg(ramHex)), qPrintable(syms));
    }
};

// The tests need no GUI, so a core application is enough.
QTEST_GUILESS_MAIN(TestFunctionLibrary)
#include "tst_addrcheck_funclib.moc"
