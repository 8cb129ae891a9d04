// The committed seeds of the fuzz targets are kept. tests/fuzz_seeds.txt names every file of
// the seed folders (tests/<component>/fuzz/seeds and the folders in it): a listed seed that is
// missing (a regression input deleted) or a seed that is not listed fails here, in every build.
// tests/make_fuzz_seeds.py, run in a copy of the tree as a maintainer runs it, writes its seeds
// byte for byte as committed and changes nothing else; it deletes no file it did not write
// (regression inputs stay, however they are named), lists new files and names a listed seed
// that is missing.
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "ScriptRun.h"

using namespace script_test;

namespace {

const QString kSeedList = QStringLiteral("tests/fuzz_seeds.txt");
// A regression input kept from a finding of fuzz_graphic_record.
const QString kRegressionInput = QStringLiteral("motion/fuzz/seeds/graphic_record/regress_preview_crop_side");

QString sourceDir()
{
    return qEnvironmentVariable("LADDER_SOURCE_DIR");
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && f.open(QIODevice::WriteOnly)
        && f.write(bytes) == bytes.size();
}

// Path below FOLDER -> bytes, of every file in and below FOLDER (hidden ones too).
QMap<QString, QByteArray> filesBelow(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir base(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(base.relativeFilePath(path), readFile(path));
    }
    return files;
}

// Path below tests/ of every file of the seed folders of the tree at ROOT.
QSet<QString> seedFiles(const QString &root)
{
    QSet<QString> files;
    const QDir tests(root + "/tests");
    for (const QString &component : tests.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = component + "/fuzz/seeds";
        if (!tests.exists(folder))
            continue;
        for (const QString &path : filesBelow(tests.filePath(folder)).keys())
            files.insert(folder + '/' + path);
    }
    return files;
}

// The seeds tests/fuzz_seeds.txt of the tree at ROOT lists.
QSet<QString> listedSeeds(const QString &root)
{
    QSet<QString> listed;
    for (const QString &line : textLines(readFile(root + '/' + kSeedList))) {
        if (!line.trimmed().isEmpty() && !line.startsWith('#'))
            listed.insert(line.trimmed());
    }
    return listed;
}

// What is wrong with the seeds of the tree at ROOT, a line each, sorted.
QStringList seedFaults(const QString &root)
{
    const QSet<QString> present = seedFiles(root);
    const QSet<QString> listed = listedSeeds(root);
    QStringList faults;
    for (const QString &path : listed - present)
        faults << "missing: tests/" + path;
    for (const QString &path : present - listed)
        faults << "not listed: tests/" + path;
    faults.sort();
    return faults;
}

} // namespace

class TestFuzzSeeds : public QObject
{
    Q_OBJECT

    // A copy of the tree's tests/ folder and of the sources the script reads besides.
    QTemporaryDir m_copy;
    QString m_python;

    bool copyTree()
    {
        if (!m_copy.isValid())
            return false;
        QDir(m_copy.path()).removeRecursively();
        const QString root = m_copy.path();
        for (const char *file : {"addrtext/addrstep/StepRules.cpp", "addrtext/analogtext/AnalogRules.cpp"}) {
            if (!writeFile(root + '/' + file, readFile(sourceDir() + '/' + file)))
                return false;
        }
        return QProcess::execute("cp", {"-a", sourceDir() + "/tests", root + "/tests"}) == 0;
    }

    // python3 tests/make_fuzz_seeds.py of the copy, started from another folder.
    ScriptRun makeSeeds()
    {
        QProcess p;
        p.setWorkingDirectory(QDir::tempPath());
        p.start(m_python, {m_copy.filePath("tests/make_fuzz_seeds.py")});
        ScriptRun r;
        if (p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit)
            r.exitCode = p.exitCode();
        r.out = textLines(p.readAllStandardOutput());
        r.err = textLines(p.readAllStandardError());
        return r;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_copy.isValid());
        m_python = QStandardPaths::findExecutable("python3");
    }

    // Every seed folder's file is listed and every listed seed is there.
    void listMatchesSeedFolders()
    {
        QVERIFY(listedSeeds(sourceDir()).contains(kRegressionInput));
        const QStringList faults = seedFaults(sourceDir());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n') + "\n(python3 tests/make_fuzz_seeds.py lists new "
                                                                "seeds and names missing ones)"));
    }

    // The check names a seed that went missing and a file nobody listed.
    void faultsNamed_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("fault");
        QTest::newRow("regression input deleted")
            << kRegressionInput << QString() << "missing: tests/" + kRegressionInput;
        QTest::newRow("recorded session deleted") << "drivers/fuzz/seeds/fpseries/session_10_dt" << QString()
                                                  << "missing: tests/drivers/fuzz/seeds/fpseries/session_10_dt";
        QTest::newRow("seed not listed") << QString() << "common/fuzz/seeds/regress_new"
                                         << "not listed: tests/common/fuzz/seeds/regress_new";
        QTest::newRow("in a new target's folder") << QString() << "link/fuzz/seeds/new_target/first"
                                                  << "not listed: tests/link/fuzz/seeds/new_target/first";
    }
    void faultsNamed()
    {
        QFETCH(QString, removed);
        QFETCH(QString, added);
        QFETCH(QString, fault);
        QVERIFY(copyTree());
        const QString tests = m_copy.filePath("tests/");
        if (!removed.isEmpty())
            QVERIFY2(QFile::remove(tests + removed), qPrintable(removed));
        if (!added.isEmpty())
            QVERIFY(writeFile(tests + added, "\x01\x02"));
        QCOMPARE(seedFaults(m_copy.path()), QStringList{fault});
    }

    // Run again on the committed tree, the script finds everything as it would write it.
    void scriptChangesNothing()
    {
        if (m_python.isEmpty())
            QSKIP("python3 is not installed (scripts/install-deps.sh)");
        QVERIFY(copyTree());
        const QMap<QString, QByteArray> before = filesBelow(m_copy.filePath("tests"));
        const ScriptRun r = makeSeeds();
        QVERIFY2(r.exitCode == 0, qPrintable(r.err.join('\n')));
        QCOMPARE(r.out, QStringList());
        const QMap<QString, QByteArray> after = filesBelow(m_copy.filePath("tests"));
        QCOMPARE(after.keys(), before.keys());
        QStringList changed;
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (after.value(it.key()) != it.value())
                changed << it.key();
        }
        QCOMPARE(changed, QStringList());
    }

    // Files the script does not write stay as they are, whatever their names (beside its own
    // address seeds, in a folder it writes whole, beside a recorded session), and are listed.
    void scriptKeepsOtherFiles()
    {
        if (m_python.isEmpty())
            QSKIP("python3 is not installed (scripts/install-deps.sh)");
        QVERIFY(copyTree());
        const QStringList planted = {"drivers/fuzz/seeds/s7tcp/address_regress_1", "drivers/fuzz/seeds/s7tcp/crash-0a1b",
                                     "common/fuzz/seeds/regress_stream", "ladder/fuzz/seeds/cell_reader/.kept",
                                     "addrtext/fuzz/seeds/step-decimal-999"};
        for (const QString &path : planted)
            QVERIFY(writeFile(m_copy.filePath("tests/" + path), "kept " + path.toUtf8()));
        const ScriptRun r = makeSeeds();
        QVERIFY2(r.exitCode == 0, qPrintable(r.err.join('\n')));
        QStringList said;
        for (const QString &path : planted) {
            QCOMPARE(readFile(m_copy.filePath("tests/" + path)), "kept " + path.toUtf8());
            said << "listed the new seed " + path;
        }
        said.sort();
        QCOMPARE(r.out, said);
        QVERIFY(QFile::exists(m_copy.filePath("tests/" + kRegressionInput)));
        QCOMPARE(seedFaults(m_copy.path()), QStringList());
    }

    // A listed seed that is gone is named, its line kept, and the run fails.
    void scriptNamesMissingSeed()
    {
        if (m_python.isEmpty())
            QSKIP("python3 is not installed (scripts/install-deps.sh)");
        QVERIFY(copyTree());
        QVERIFY(QFile::remove(m_copy.filePath("tests/" + kRegressionInput)));
        const ScriptRun r = makeSeeds();
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err.size(), 1);
        QVERIFY2(r.err.first().startsWith("missing seed tests/" + kRegressionInput + " "), qPrintable(r.err.first()));
        QVERIFY(listedSeeds(m_copy.path()).contains(kRegressionInput));
        QCOMPARE(seedFaults(m_copy.path()), QStringList{"missing: tests/" + kRegressionInput});
    }
};

QTEST_GUILESS_MAIN(TestFuzzSeeds)
#include "tst_fuzzseeds.moc"
