// The IDE's binding of libaddrcheck.so: loading by absolute path, the 14 entry points, the
// export list, a library lacking an entry point, and the two operand record constructors.

#include "common/AddrCheckBinder.h"
#include "common/GraphIOElemVar.h"
#include "funcblocks/VarTableEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

// Test slots run in declaration order and share the binder's global pointers, so each test starts
// from the state the one before it left.
class TestAddrCheckBinder : public QObject
{
    Q_OBJECT

private:
    // Builds the absolute path of a file in the directory of the running test binary, where the
    // default library path is also expected to point.
    static QString binFile(const char *name)
    {
        return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QLatin1String(name));
    }

private slots:
    void initTestCase()
    {
#ifndef ADDRCHECK_BUILT
        // Every test below loads the library, so the whole class is skipped when ADDRCHECK_BUILT
        // is not defined.
        QSKIP("libaddrcheck.so is not part of this build (LADDER_COMPONENTS)");
#endif
    }

    void bindsAllEntryPointsByAbsolutePath()
    {
        // The default path is the absolute one beside the test binary, not a bare file name that
        // the loader would search for.
        QCOMPARE(addrcheckLibraryPath(), binFile("libaddrcheck.so"));
        // Starts at -1 so the comparison proves that the binder wrote the count of pointers it
        // bound.
        int bound = -1;
        QVERIFY(bindAddrcheckLibrary(addrcheckLibraryPath(), &bound));
        QCOMPARE(bound, 14);
        QVERIFY(addrcheckLibraryBound());
        // Binding again with the default path while already bound still succeeds and leaves the
        // library bound.
        QVERIFY(bindAddrcheckLibrary());
        QVERIFY(addrcheckLibraryBound());

        // The bound pointers are the library's exports of the same names.
        QLibrary lib(addrcheckLibraryPath());
        QVERIFY(lib.load());
        QCOMPARE(reinterpret_cast<void *>(lib.resolve("StrToAddr")),
                 reinterpret_cast<void *>(g_pStrToAddr));
        QCOMPARE(reinterpret_cast<void *>(lib.resolve("setmacroaddress")),
                 reinterpret_cast<void *>(g_pSetMacroAddress));
    }

    void refusesRelativeAndMissingFiles()
    {
        int bound = -1;
        // A bare file name is refused even though a file of that name exists beside the binary,
        // and the count is reset to 0.
        QVERIFY(!bindAddrcheckLibrary(QStringLiteral("libaddrcheck.so"), &bound));
        QCOMPARE(bound, 0);
        // The previous test left the pointers bound; a refused bind clears them.
        QVERIFY(!g_pStrToAddr);
        // A nonexistent absolute path fails the same way, with nothing bound.
        QVERIFY(!bindAddrcheckLibrary(binFile("no-such-libaddrcheck.so"), &bound));
        QCOMPARE(bound, 0);
        QVERIFY(!addrcheckLibraryBound());
    }

    void missingEntryPointStopsBinding()
    {
        int bound = -1;
        // This variant lacks one export. Binding stops at the first missing entry point, after 13
        // of the 14.
        QVERIFY(!bindAddrcheckLibrary(binFile("libaddrcheck_missing.so"), &bound));
        QCOMPARE(bound, 13);
        // Pointers bound before the gap stay set, SetMacroAddress stays null, and the library as a
        // whole does not count as bound.
        QVERIFY(g_pStrToAddr && g_pGetMacroAddress);
        QVERIFY(!g_pSetMacroAddress);
        QVERIFY(!addrcheckLibraryBound());
    }

    void exportsOnlyTheEntryPoints()
    {
        // Without the binutils tool this check is skipped rather than failed.
        const QString nm = QStandardPaths::findExecutable(QStringLiteral("nm"));
        if (nm.isEmpty())
            QSKIP("nm (binutils) is not installed");
        QProcess p;
        // -D lists the dynamic symbol table and --defined-only drops the symbols the library
        // imports, so only its exports remain.
        p.start(nm, {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                     addrcheckLibraryPath()});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QStringList names;
        const QStringList lines = QString::fromLatin1(p.readAllStandardOutput()).split('\n');
        for (const QString &line : lines) {
            // Defined symbols print as address, type and name. Only lines of exactly three fields
            // are kept, which also drops the empty line after the last newline.
            const QStringList f = line.split(' ', Qt::SkipEmptyParts);
            if (f.size() == 3)
                names << f.at(2);
        }
        // Both lists are sorted, so the comparison ignores order but still catches any extra or
        // missing export.
        names.sort();
        QStringList expected;
        for (const char *n : kAddrCheckExportNames)
            expected << QLatin1String(n);
        expected.sort();
        QCOMPARE(names, expected);
    }

    // The library needs Qt's core module only.
    void linksOnlyQtCore()
    {
        const QString readelf = QStandardPaths::findExecutable(QStringLiteral("readelf"));
        if (readelf.isEmpty())
            QSKIP("readelf (binutils) is not installed");
        QProcess p;
        // -d prints the dynamic section, where each needed library is shown in brackets, so '['
        // plus a module's name prefix finds its entry.
        p.start(readelf, {QStringLiteral("-d"), addrcheckLibraryPath()});
        QVERIFY(p.waitForFinished(30000));
        const QString out = QString::fromLatin1(p.readAllStandardOutput());
        QVERIFY(out.contains(QLatin1String("[libQt6Core.so")));
        // Each named Qt module must be absent, and the module name is the failure message.
        for (const char *module : {"Gui", "Widgets", "Network", "Xml", "SerialPort"})
            QVERIFY2(!out.contains(QStringLiteral("[libQt6%1.so").arg(module)), module);
    }

    void callsThroughTheBoundPointers()
    {
        // Binds again because the earlier failing binds cleared or partly cleared the pointers.
        QVERIFY(bindAddrcheckLibrary());
        stGraphIOElemVar rec;
        QString text = QStringLiteral("d100v2");
        // The text is passed by pointer and rewritten in place in upper case while it is parsed
        // into register type, address, index register and index number.
        QVERIFY(g_pStrToAddr(&rec, &text, false));
        QCOMPARE(text, QStringLiteral("D100V2"));
        QCOMPARE(int(rec.eRegType), int(REG_D));
        QCOMPARE(rec.nAddr, 100);
        QCOMPARE(int(rec.eIndexType), int(REG_V));
        QCOMPARE(rec.nIndexNo, 2);

        // A one-row variable table maps the name Start to M10, so the second entry point resolves
        // a variable name instead of an address text.
        QVector<VarTableEntry> table(1);
        table[0].name = QStringLiteral("Start");
        table[0].address = QStringLiteral("M10");
        stGraphIOElemVar named;
        QString name = QStringLiteral("Start");
        QString message = QStringLiteral("unchanged");
        // On success the name text is replaced by the address it stands for, the name moves to
        // strVarName and the message is left as it was.
        QVERIFY(g_pStrToAddr2(&named, &name, &message, 9651, 0, false, &table));
        QCOMPARE(name, QStringLiteral("M10"));
        QCOMPARE(named.strVarName, QStringLiteral("Start"));
        QCOMPARE(int(named.eRegType), int(REG_M));
        QCOMPARE(message, QStringLiteral("unchanged"));

        QString bad = QStringLiteral("D8192");
        // D8192 is one past the highest D address accepted, so parsing fails and the message
        // reports the range 0-8191. No variable table is passed here.
        QVERIFY(!g_pStrToAddr2(&named, &bad, &message, 9901, 1, false, nullptr));
        QCOMPARE(message, QStringLiteral("D的有效范围为(0-8191)"));

        QVector<stGraphIOElemVar> ops(2);
        ops[0].eRegType = REG_M;
        ops[1].eRegType = REG_X;
        QCOMPARE(g_pCheckVarlist(&ops, 9901, &message), 1);
    }

    // The library's record constructor leaves nIndexNo 0, the IDE's -1. This program exports
    // its own constructor; a library that let the dynamic linker bind its constructor calls
    // globally would get the program's. The control row is the same code built without hidden
    // symbols and local binding, which is merged.
    void recordConstructorsStayApart_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("indexNo");
        // Each row names a library file and the nIndexNo that its probe's record is expected to
        // have.
        QTest::newRow("built like the delivered library") << "libaddrcheck_probe.so" << 0;
        QTest::newRow("control: interposable") << "libaddrcheck_interposable.so" << -1;
    }

    void recordConstructorsStayApart()
    {
        QFETCH(QString, file);
        // A record built in the test program shows the program's defaults, which the library's
        // constructor must not take over.
        const stGraphIOElemVar ide;
        QCOMPARE(ide.nIndexNo, -1);
        QCOMPARE(int(ide.eIndexType), int(REG_NONE));

        using Probe = void (*)(stGraphIOElemVar *);
        QLibrary lib(binFile(qPrintable(file)));
        QVERIFY2(lib.load(), qPrintable(lib.errorString()));
        // The probe export builds a default record inside the library and hands it back through
        // the pointer.
        auto probe = reinterpret_cast<Probe>(lib.resolve("addrcheckProbeDefaultRecord"));
        QVERIFY(probe);
        stGraphIOElemVar fromLibrary;
        probe(&fromLibrary);
        QTEST(fromLibrary.nIndexNo, "indexNo");
        QCOMPARE(int(fromLibrary.eIndexType), int(REG_NONE));
        // nBit and eIndexType agree between both constructors; only nIndexNo tells them apart.
        QCOMPARE(fromLibrary.nBit, qint16(-1));
        // After the library is loaded, the program's own constructor still gives -1.
        QCOMPARE(stGraphIOElemVar().nIndexNo, -1);
    }
};

QTEST_GUILESS_MAIN(TestAddrCheckBinder)
#include "tst_addrcheck_binder.moc"
