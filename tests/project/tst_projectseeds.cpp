// The seeds of fuzz_project_stream (tests/project/fuzz/seeds/project_stream) are what the
// manifest beside them claims: each is opened as the IDE opens a project file (the main
// window's open, the whole stream staged before the open project changes) and must give the
// programs, networks and tables its line names (ProjectSeedManifest.h); a finding's input kept
// as a seed must be refused. The manifest names every seed and nothing else, and the same check
// refuses each seed replaced by as many zero bytes.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/HostLinkWriter.h"
#include "common/DataRoot.h"
#include "project/fuzz/ProjectSeedManifest.h"
#include "support/EditorFixture.h"

using namespace ladder_test;

namespace {

QString fuzzDir()
{
    return qEnvironmentVariable("LADDER_SOURCE_DIR") + QStringLiteral("/tests/project/fuzz");
}

QString seedDir()
{
    return fuzzDir() + QStringLiteral("/seeds/project_stream");
}

// File name -> the rest of its manifest line.
QMap<QString, QString> readManifest()
{
    QMap<QString, QString> lines;
    QFile file(fuzzDir() + QStringLiteral("/project_stream_seeds.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        lines.insert(line.left(space), space < 0 ? QString() : line.mid(space + 1));
    }
    return lines;
}

} // namespace

class TestProjectSeeds : public QObject
{
    Q_OBJECT

private:
    MainWindow *w() const { return m_fix.main(); }

    // Empty when the main window's open makes of the file what `expected` says, else what
    // differs.
    QString checkSeed(const QString &path, const QString &expected)
    {
        w()->createProject(QStringLiteral("before"));
        const bool opened = w()->openProjectFile(path, true, false);
        if (expected == QLatin1String("refused"))
            return opened ? QStringLiteral("opened") : QString();
        if (!opened)
            return QStringLiteral("refused");
        const SeedDescription got = describeProject(*w(), g_readProjectVersion);
        QStringList wrong;
        for (const QString &field : expected.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const qsizetype equals = field.indexOf(QLatin1Char('='));
            const QString key = field.left(equals);
            if (equals < 0 || !got.contains(key))
                wrong.append(QStringLiteral("%1: no such key").arg(field));
            else if (got.value(key) != field.mid(equals + 1))
                wrong.append(QStringLiteral("%1 %2, expected %3").arg(key, got.value(key), field.mid(equals + 1)));
        }
        return wrong.join(QStringLiteral("; "));
    }

private slots:
    void initTestCase()
    {
        HostLinkWriter::install(&m_host);
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
        QVERIFY(m_dir.isValid());
        setDataRoot(m_dir.path());
        m_manifest = readManifest();
        QVERIFY2(!m_manifest.isEmpty(), qPrintable(fuzzDir()));
    }

    void cleanupTestCase()
    {
        w()->closeProjectData();
        setDataRoot(QString());
        HostLinkWriter::install(nullptr);
    }

    void manifestNamesEverySeed()
    {
        QCOMPARE(QDir(seedDir()).entryList(QDir::Files, QDir::Name), m_manifest.keys());
    }

    void seedOpens_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected");
        for (auto it = m_manifest.cbegin(); it != m_manifest.cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
    }

    void seedOpens()
    {
        QFETCH(QString, file);
        QFETCH(QString, expected);
        QCOMPARE(checkSeed(QDir(seedDir()).filePath(file), expected), QString());
    }

    // A seed set of zeros fails the check: every seed that opens, made zeros, is refused.
    void zeroSeedsFail()
    {
        int checked = 0;
        for (auto it = m_manifest.cbegin(); it != m_manifest.cend(); ++it) {
            if (it.value() == QLatin1String("refused"))
                continue;
            const QString path = m_dir.filePath(it.key());
            QFile zeros(path);
            QVERIFY(zeros.open(QIODevice::WriteOnly));
            zeros.write(QByteArray(QFileInfo(QDir(seedDir()).filePath(it.key())).size(), '\0'));
            zeros.close();
            QCOMPARE(checkSeed(path, it.value()), QStringLiteral("refused"));
            ++checked;
        }
        QVERIFY(checked >= 5);
    }

private:
    EditorFixture m_fix;
    RecordingHostLinkWriter m_host;
    QTemporaryDir m_dir;
    QMap<QString, QString> m_manifest;
};

QTEST_MAIN(TestProjectSeeds)
#include "tst_projectseeds.moc"
