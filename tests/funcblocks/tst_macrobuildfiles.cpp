// The generated files of a function-block build against golden files written by an independent
// encoder (data/make_golden.py), the step list behind make.bat and the runner, the checks on
// names that reach files and commands, and the result lines worked out from error.txt.

#include "common/AddrCheckBinder.h"
#include "common/DataRoot.h"
#include "funcblocks/CompileErrors.h"
#include "funcblocks/MacroBuildFiles.h"
#include "funcblocks/MacroBuildInput.h"
#include "funcblocks/MacroBuildSteps.h"
#include "link/EquipmentModel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The inputs make_golden.py uses.
const QVector<MacroBlock> kBlocks = {
    {QStringLiteral("Fun1"), QStringLiteral("void Fun1(WORD W, BIT B)\n{\n  W[0] = W[1] + 1;\n}")},
    {QStringLiteral("CACI"),
     QStringLiteral("void CACI(WORD W, BIT B)\n{\n  FW[0] = _PI * FW[1] * FW[1]; // 圆面积\n}")},
};
// The root holds a blank, so the step words must quote paths that the arguments carry bare;
// stepsAreTheScriptsWords checks this by stripping the quotes.
const QString kRoot = QStringLiteral("/opt/plc ide");

// Reads a golden file from tests/funcblocks/data under LADDER_SOURCE_DIR. A file that can't be
// opened yields a fixed text, so the byte compare fails instead of matching an empty output.
QByteArray golden(const QString &name)
{
    QFile f(qEnvironmentVariable("LADDER_SOURCE_DIR") + QStringLiteral("/tests/funcblocks/data/")
            + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing golden file");
}

// An unreadable path gives an empty array, which no golden file equals.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sets the three origin and length globals, takes the layout while they hold these values, then
// puts the old values back. The restore keeps the "start layout" row and later tests on the values
// they started with.
MacroMemoryLayout cpu3Layout()
{
    const quint32 saved[] = {g_macroFlashOrigin, g_macroRamOrigin, g_macroRamLength};
    g_macroFlashOrigin = 0x08096010;
    g_macroRamOrigin = 0x20028800;
    g_macroRamLength = 0x7800;
    const MacroMemoryLayout layout = MacroMemoryLayout::current();
    g_macroFlashOrigin = saved[0];
    g_macroRamOrigin = saved[1];
    g_macroRamLength = saved[2];
    return layout;
}

// The names in kBlocks order, Fun1 then CACI, for the plans that need only names.
QStringList blockNames()
{
    return {kBlocks.at(0).name, kBlocks.at(1).name};
}

} // namespace

class TestMacroBuildFiles : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a golden file with text generated in this process. The rows cover both
    // layouts and the no-block and two-block cases of plc.c and make.bat.
    void generatedFilesByteForByte_data()
    {
        QTest::addColumn<QString>("goldenFile");
        QTest::addColumn<QString>("text");
        QTest::newRow("plc.h") << "plc.h" << plcHeaderFileText();
        QTest::newRow("plc.ld, start layout")
            << "plc_layout0.ld" << linkerScriptFileText(MacroMemoryLayout::current());
        QTest::newRow("plc.ld, CPU id 3") << "plc_cpu3.ld" << linkerScriptFileText(cpu3Layout());
        QTest::newRow("plc.c, no block") << "plc_0blocks.c" << plcSourceFileText({});
        QTest::newRow("plc.c, two blocks") << "plc_2blocks.c" << plcSourceFileText(kBlocks);
        QTest::newRow("block file") << "CACI.c" << blockFileText(kBlocks.at(1).source);
        // "my plant" becomes the base name "myplant", because the blank is dropped (see
        // projectNames).
        QTest::newRow("make.bat, no block")
            << "make_0blocks.bat"
            << macroBuildPlan(kRoot, {}, macroImageBaseName(QStringLiteral("my plant"))).makeBatText();
        QTest::newRow("make.bat, two blocks")
            << "make_2blocks.bat"
            << macroBuildPlan(kRoot, blockNames(), macroImageBaseName(QStringLiteral("my plant")))
                   .makeBatText();
    }

    // Written through the build's file writer and read back as bytes.
    void generatedFilesByteForByte()
    {
        // Each row goes through the real writer, so its encoding and line ends are compared as
        // well as the text.
        QFETCH(QString, goldenFile);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(goldenFile);
        QVERIFY(writeMacroBuildFile(path, text));
        QCOMPARE(readAll(path), golden(goldenFile));
        QVERIFY(writeMacroBuildFile(path, QStringLiteral("x")));  // truncated, not appended
        QCOMPARE(readAll(path), QByteArray("x"));
        // The writer reports failure for a folder that doesn't exist; it does not create it.
        QVERIFY(!writeMacroBuildFile(dir.filePath(QStringLiteral("no/such/folder/f")), text));
    }

    // plc.h is the operand library's header text and a line feed.
    void headerIsTheLibrarysHeader()
    {
        // The library must be bound before g_pCreatHFile is called; on failure the message names
        // the path that was tried.
        QVERIFY2(bindAddrcheckLibrary(), qPrintable(addrcheckLibraryPath()));
        QCOMPARE(plcHeaderFileText(), g_pCreatHFile() + QLatin1Char('\n'));
        // 271 is the UTF-8 byte length including the added line feed.
        QCOMPARE(plcHeaderFileText().toUtf8().size(), 271);
    }

    // Every step's arguments are its script words after quote removal; the tools are the Debian
    // names; only lines 2 and 3 send their errors to error.txt; line 3 takes plc.o as plc.out.
    void stepsAreTheScriptsWords()
    {
        // For two blocks there are five steps: three gcc runs, then ld and objcopy. Errors go to
        // error.txt under the macro temp folder.
        const MacroBuildPlan plan = macroBuildPlan(kRoot, blockNames(), QStringLiteral("myplant"));
        QCOMPARE(plan.errorFile, kRoot + "/macro/temp/error.txt");
        QCOMPARE(plan.steps.size(), 5);
        const QStringList tools = {"arm-none-eabi-gcc", "arm-none-eabi-gcc", "arm-none-eabi-gcc",
                                   "arm-none-eabi-ld", "arm-none-eabi-objcopy"};
        const QList<bool> toFile = {false, false, true, true, false};
        for (int i = 0; i < plan.steps.size(); ++i) {
            const MacroBuildStep &step = plan.steps.at(i);
            QCOMPARE(step.tool, tools.at(i));
            QCOMPARE(step.errorsToFile, toFile.at(i));
            QStringList unquoted;
            // Removing every double quote leaves the words as they would run. For example, a
            // quoted path under "/opt/plc ide" must then equal the bare argument.
            for (const QString &w : step.scriptWords)
                unquoted << QString(w).remove(QLatin1Char('"'));
            QCOMPARE(unquoted.mid(1), step.arguments);
            // The script names the Windows tool under the root, with .exe, while the step runs the
            // bare tool name.
            QCOMPARE(unquoted.first(), kRoot + "/macro/compiler/bin/" + step.tool + ".exe");
        }
        // "-o" is glued to the output path as one argument, and "-lm" comes last.
        QCOMPARE(plan.steps.at(0).arguments,
                 QStringList({"-c", "-Wall", "-fpic", kRoot + "/macro/temp/Fun1.c",
                              "-mcpu=cortex-m3", "-mthumb", "-o" + kRoot + "/macro/temp/Fun1.o",
                              "-lm"}));
        // The ld step reads plc.o and writes plc.out.
        QCOMPARE(plan.steps.at(3).kind, MacroBuildStep::TakeInputAsOutput);
        QCOMPARE(plan.steps.at(3).input, kRoot + "/macro/temp/plc.o");
        QCOMPARE(plan.steps.at(3).output, kRoot + "/macro/temp/plc.out");
        QCOMPARE(plan.steps.at(4).arguments.last(), kRoot + "/macro/bin/myplant.bin");
    }

    // The name is the title up to its first "(". An identifier starts with an ASCII letter or
    // underscore and goes on with letters, digits or underscores. "../evil(x)" gives "../evil",
    // which is refused, and "(x)" gives an empty name.
    void names_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("identifier");
        QTest::newRow("plain") << "Fun1" << "Fun1" << true;
        QTest::newRow("library title") << "CACI(圆面积的计算[整数])" << "CACI" << true;
        QTest::newRow("underscore") << "_x9" << "_x9" << true;
        QTest::newRow("digit first") << "9a" << "9a" << false;
        QTest::newRow("blank") << "my fun" << "my fun" << false;
        QTest::newRow("path") << "../evil(x)" << "../evil" << false;
        QTest::newRow("shell") << "a;rm -rf b" << "a;rm -rf b" << false;
        QTest::newRow("chinese") << "函数" << "函数" << false;
        QTest::newRow("empty before (") << "(x)" << "" << false;
    }

    void names()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QFETCH(bool, identifier);
        QCOMPARE(blockNameFromTitle(title), name);
        QCOMPARE(isCIdentifier(name), identifier);
    }

    // Blanks are removed before ".bin" is added: "工程 1" gives "工程1" and ". ." gives "..".
    // Separators and NUL stay in the path, but the base name is then refused as a file name
    // component.
    void projectNames_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("image");
        QTest::addColumn<bool>("component");
        QTest::newRow("blank") << "my plant" << "/r/macro/bin/myplant.bin" << true;
        QTest::newRow("chinese") << "工程 1" << "/r/macro/bin/工程1.bin" << true;
        QTest::newRow("separator") << "a/b" << "/r/macro/bin/a/b.bin" << false;
        QTest::newRow("backslash") << "a\\b" << "/r/macro/bin/a\\b.bin" << false;
        QTest::newRow("parent") << ". ." << "/r/macro/bin/...bin" << false;
        QTest::newRow("only blanks") << "  " << "/r/macro/bin/.bin" << false;
        QTest::newRow("nul") << QString("a") + QChar(0) << QString("/r/macro/bin/a") + QChar(0) + ".bin"
                             << false;
    }

    void projectNames()
    {
        QFETCH(QString, project);
        QFETCH(QString, image);
        QFETCH(bool, component);
        QCOMPARE(macroImagePath(QStringLiteral("/r"), project), image);
        QCOMPARE(isFileNameComponent(macroImageBaseName(project)), component);
    }

    // An empty file gives "0 errors" and a blank line. A trailing line feed gives a final blank
    // line. One leading tool prefix is stripped; "exe twice" stays whole. The verdict follows only
    // the image flag, so "cc1 and the driver" succeeds despite an error line.
    void resultLines_data()
    {
        QTest::addColumn<QByteArray>("errorFile");
        QTest::addColumn<bool>("image");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("clean") << QByteArray() << true
                               << QStringList{"0 errors", "", "编译成功!"};
        QTest::newRow("clean, no image") << QByteArray() << false
                                         << QStringList{"0 errors", "", "编译失败!"};
        QTest::newRow("exe prefix")
            << QByteArray("arm-none-eabi-gcc.exe: error: plc.c: No such file\n") << false
            << QStringList{"error: plc.c: No such file", "", "编译失败!"};
        QTest::newRow("exe twice stays whole")
            << QByteArray("a.exe: b.exe: c") << false << QStringList{"a.exe: b.exe: c", "编译失败!"};
        QTest::newRow("debian linker and collect2")
            << QByteArray("/usr/lib/gcc/arm-none-eabi/12.2.1/../../../arm-none-eabi/bin/ld: "
                          "region `rom' overflowed by 8 bytes\ncollect2: error: ld returned 1 "
                          "exit status\n")
            << false
            << QStringList{"region `rom' overflowed by 8 bytes", "error: ld returned 1 exit status",
                           "", "编译失败!"};
        QTest::newRow("cc1 and the driver")
            << QByteArray("cc1: warning: x\narm-none-eabi-gcc: error: y") << true
            << QStringList{"warning: x", "error: y", "编译成功!"};
        QTest::newRow("compiler line keeps its path")
            << QByteArray("/tmp/plc ide/macro/temp/plc.c:7:3: warning: unused variable 'k'\n")
            << true
            << QStringList{"/tmp/plc ide/macro/temp/plc.c:7:3: warning: unused variable 'k'", "",
                           "编译成功!"};
        QTest::newRow("utf-8") << QByteArray("/tmp/工程/plc.c:1:1: error: 错误") << false
                               << QStringList{"/tmp/工程/plc.c:1:1: error: 错误", "编译失败!"};
    }

    // The bytes go into error.txt in a fresh folder, and the folder is passed with its trailing
    // slash, since the reader appends the file name.
    void resultLines()
    {
        QFETCH(QByteArray, errorFile);
        QFETCH(bool, image);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("error.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(errorFile);
        f.close();
        QCOMPARE(compileResultLines(dir.path() + QLatin1Char('/'), image), lines);
    }

    // A missing error.txt is created empty; a missing folder gives the reader's three lines.
    void errorFileMissing()
    {
        // The file is absent here but its folder exists, so the reader creates the file and reads
        // it as empty.
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        QCOMPARE(compileResultLines(folder, true), QStringList({"0 errors", "", "编译成功!"}));
        QVERIFY(QFileInfo::exists(folder + "error.txt"));

        const QString missing = QStringLiteral("/Marco/temp目录不存在！");
        // Without the folder there are three lines: a warning, then a hint under the current
        // directory and one under the data root, both with the same fixed suffix.
        QCOMPARE(compileResultLines(folder + "gone/", true),
                 QStringList({"警告-:打开错误文件失败！", "提示-:" + QDir::currentPath() + missing,
                              "提示-:" + dataRoot() + missing}));
    }
};

// Only files and strings are checked, so no GUI application is created.
QTEST_GUILESS_MAIN(TestMacroBuildFiles)
#include "tst_macrobuildfiles.moc"
