/*
 * Tests readModelMemoryConfig, which fills a ModelMemoryConfig from the model's section of
 * config.ini under the data root. init gives each test a fresh temporary directory as data root.
 * The test writes a config.ini built by section() and compares the struct against a starting fill
 * from filled(), so words the read left alone can be told from words it wrote. Cases cover a full
 * read, unknown codes, a missing file or section, a key missing partway, value conversions,
 * section-name case, and the delivered config.ini files checked both through QSettings and through
 * the reader.
 */
#include "common/DataRoot.h"
#include "common/ModelMemoryConfig.h"
#include "common/PlcModels.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

// Order matters here. The first 20 keys are the numeric words, in the order filled() and words()
// walk them from X_SIZE, and EXPAND comes last. missingKeyStopsPartway uses an index into this
// list as the point where reading stops.
const QStringList kKeys = {
    "X_SIZE", "Y_SIZE", "M_SIZE", "S_SIZE", "D_SIZE", "C_SIZE", "T_SIZE", "AI_SIZE", "AO_SIZE",
    "MKPT_BEG", "MKPT_END", "DKPT_BEG", "DKPT_END", "SKPT_BEG", "SKPT_END",
    "C16KPT_BEG", "C16KPT_END", "C32KPT_BEG", "C32KPT_END", "CPUID", "EXPAND"};

// A section with values 1..20 for the numeric keys and the given EXPAND text;
// keys in 'skip' are left out, 'override' replaces values.
QByteArray section(const QString &model, const QStringList &skip = {},
                   const QMap<QString, QString> &override = {})
{
    QByteArray text = "[" + model.toUtf8() + "]\n";
    for (int i = 0; i < kKeys.size(); ++i) {
        const QString &key = kKeys[i];
        if (skip.contains(key))
            continue;
        // Key i gets i + 1 (X_SIZE=1 up to CPUID=20), so each read word shows which key it came
        // from; EXPAND defaults to true.
        QString value = (i < 20) ? QString::number(i + 1) : QStringLiteral("true");
        value = override.value(key, value);
        text += key.toUtf8() + "=" + value.toUtf8() + "\n";
    }
    return text + "\n";
}

ModelMemoryConfig filled(quint16 v)
{
    ModelMemoryConfig c;
    // Zeroing first also clears EXPAND. The 20 numeric fields are then written as consecutive
    // quint16 words starting at X_SIZE.
    std::memset(&c, 0, sizeof c);
    quint16 *w = &c.X_SIZE;
    for (int i = 0; i < 20; ++i)
        w[i] = v;
    return c;
}

QVector<quint16> words(const ModelMemoryConfig &c)
{
    const quint16 *w = &c.X_SIZE;
    return QVector<quint16>(w, w + 20);
}

} // namespace

class TestModelMemoryConfig : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fullSection();
    void unknownModelCode_data();
    void unknownModelCode();
    void missingFile();
    void missingSection();
    void missingKeyStopsPartway_data();
    void missingKeyStopsPartway();
    void valueConversions_data();
    void valueConversions();
    void sectionNamesAreCaseSensitive();
    void deliveredFileIsComplete_data();
    void deliveredFileIsComplete();

private:
    void writeConfig(const QByteArray &text);
    QTemporaryDir *m_dir = nullptr;
};

void TestModelMemoryConfig::init()
{
    // A fresh directory for each test function, set as data root, so no config.ini carries over
    // from one test into the next.
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    setDataRoot(m_dir->path());
}

void TestModelMemoryConfig::cleanup()
{
    setDataRoot(QString());
    delete m_dir;
    m_dir = nullptr;
}

void TestModelMemoryConfig::writeConfig(const QByteArray &text)
{
    QFile f(m_dir->filePath(QStringLiteral("config.ini")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

void TestModelMemoryConfig::fullSection()
{
    writeConfig(section("JMx_32MR_D", {}, {{"EXPAND", "false"}}) + section("JMx_32MT_A"));
    // 0xAAAA matches none of the values 1..20, so any word equal to i + 1 afterwards was written
    // by the read.
    ModelMemoryConfig c = filled(0xAAAA);
    c.EXPAND = false;
    // Only EXPAND differs between the two sections. True here shows that code 3 reads JMx_32MT_A,
    // and false after code 0 shows that code 0 reads JMx_32MR_D.
    QVERIFY(readModelMemoryConfig(3, &c));
    for (int i = 0; i < 20; ++i)
        QCOMPARE(words(c)[i], quint16(i + 1));
    QCOMPARE(c.EXPAND, true);
    QVERIFY(readModelMemoryConfig(0, &c));
    QCOMPARE(c.EXPAND, false);
}

void TestModelMemoryConfig::unknownModelCode_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("2817") << 2817;
    QTest::newRow("4") << 4;
    QTest::newRow("-1") << -1;
}

void TestModelMemoryConfig::unknownModelCode()
{
    QFETCH(int, code);
    writeConfig(section("JMx_32MT_A"));
    ModelMemoryConfig c = filled(7);
    // A failed lookup leaves every numeric word as filled(7) set it.
    QVERIFY(!readModelMemoryConfig(code, &c));
    QCOMPARE(words(c), words(filled(7)));
}

void TestModelMemoryConfig::missingFile()
{
    ModelMemoryConfig c = filled(7);
    c.EXPAND = true;
    // Without config.ini nothing is written into the struct, EXPAND included.
    QVERIFY(!readModelMemoryConfig(3, &c));
    QCOMPARE(words(c), words(filled(7)));
    QCOMPARE(c.EXPAND, true);
    // Reading creates nothing in the data root.
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("config.ini"))));
}

void TestModelMemoryConfig::missingSection()
{
    writeConfig(section("JMx_32MR_D"));
    ModelMemoryConfig c = filled(7);
    QVERIFY(!readModelMemoryConfig(3, &c));
    QCOMPARE(words(c), words(filled(7)));
}

void TestModelMemoryConfig::missingKeyStopsPartway_data()
{
    QTest::addColumn<QString>("missing");
    QTest::newRow("first") << "X_SIZE";
    QTest::newRow("third") << "M_SIZE";
    QTest::newRow("CPUID") << "CPUID";
    QTest::newRow("last") << "EXPAND";
}

void TestModelMemoryConfig::missingKeyStopsPartway()
{
    // The failure is reported; keys before the missing one are already stored, the rest are not.
    QFETCH(QString, missing);
    writeConfig(section("JMx_32MT_A", {missing}));
    ModelMemoryConfig c = filled(0xBEEF);
    c.EXPAND = false;
    QVERIFY(!readModelMemoryConfig(3, &c));
    // For M_SIZE, stop is 2: X_SIZE and Y_SIZE read 1 and 2, and M_SIZE onward keep 0xBEEF. For
    // EXPAND, stop is 20 and all 20 words are read.
    const int stop = kKeys.indexOf(missing);
    for (int i = 0; i < 20; ++i)
        QCOMPARE(words(c)[i], i < stop ? quint16(i + 1) : quint16(0xBEEF));
    // section() writes EXPAND=true, so EXPAND still being false in every row shows the read never
    // stored it.
    QCOMPARE(c.EXPAND, false);
}

void TestModelMemoryConfig::valueConversions_data()
{
    QTest::addColumn<QString>("xSize");
    QTest::addColumn<QString>("expand");
    QTest::addColumn<int>("expectedX");
    QTest::addColumn<bool>("expectedExpand");
    // The rows trace the conversion. 70000 - 65536 = 4464, and 4294967295 keeps its low 16 bits,
    // 0xFFFF. 4294967297 needs more than 32 bits and gives 0, as do negatives, hex and text. Here
    // EXPAND is true for 1, TRUE, true and yes, and false for the rest.
    QTest::newRow("70000 keeps low 16 bits") << "70000" << "1" << 4464 << true;
    QTest::newRow("65535") << "65535" << "TRUE" << 65535 << true;
    QTest::newRow("65536") << "65536" << "False" << 0 << false;
    QTest::newRow("largest 32-bit") << "4294967295" << "true" << 65535 << true;
    QTest::newRow("beyond 32 bits is no number") << "4294967297" << "0" << 0 << false;
    QTest::newRow("blanks around") << " 12 " << "false" << 12 << false;
    QTest::newRow("negative") << "-5" << "0" << 0 << false;
    QTest::newRow("not a number") << "abc" << "" << 0 << false;
    QTest::newRow("hex is no decimal") << "0x10" << "yes" << 0 << true;
    QTest::newRow("empty value") << "" << "FALSE" << 0 << false;
}

void TestModelMemoryConfig::valueConversions()
{
    QFETCH(QString, xSize);
    QFETCH(QString, expand);
    QFETCH(int, expectedX);
    QFETCH(bool, expectedExpand);
    writeConfig(section("JMx_16MT_A", {}, {{"X_SIZE", xSize}, {"EXPAND", expand}}));
    ModelMemoryConfig c = filled(9);
    // Starting EXPAND at the opposite of the expected value makes each row prove that the read
    // stored it.
    c.EXPAND = !expectedExpand;
    // The read still succeeds with an unusable X_SIZE, which becomes 0 instead of a failure;
    // Y_SIZE = 2 shows that the keys after it are still read.
    QVERIFY(readModelMemoryConfig(259, &c));
    QCOMPARE(int(c.X_SIZE), expectedX);
    QCOMPARE(c.Y_SIZE, quint16(2));
    QCOMPARE(c.EXPAND, expectedExpand);
}

void TestModelMemoryConfig::sectionNamesAreCaseSensitive()
{
    writeConfig(section("jmx_32mt_a"));
    ModelMemoryConfig c = filled(7);
    QVERIFY(!readModelMemoryConfig(3, &c));
}

void TestModelMemoryConfig::deliveredFileIsComplete_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("source") << QDir(qEnvironmentVariable("LADDER_SOURCE_DIR")).filePath("common/config.ini");
    QTest::newRow("next to the program") << QDir(qEnvironmentVariable("LADDER_BIN_DIR")).filePath("config.ini");
}

void TestModelMemoryConfig::deliveredFileIsComplete()
{
    QFETCH(QString, file);
    QVERIFY2(QFile::exists(file), qPrintable(file));
    // The copy becomes the data root's config.ini, so the reader further down the loop reads the
    // delivered file.
    QVERIFY(QFile::copy(file, m_dir->filePath(QStringLiteral("config.ini"))));

    // Checked independently of the reader: every model has a section with every key,
    // each numeric value a decimal 16-bit number and EXPAND a boolean word.
    QSettings ini(file, QSettings::IniFormat);
    QCOMPARE(ini.status(), QSettings::NoError);
    QStringList groups = ini.childGroups();
    groups.sort();
    QStringList models = modelNameList();
    models.sort();
    // Sorted so that the comparison checks names only: exactly one section per model and no extra
    // sections.
    QCOMPARE(groups, models);
    for (const QString &model : modelNameList()) {
        ini.beginGroup(model);
        // Exactly 21 keys. A key with a wrong name would read as empty below and fail the number
        // or boolean check.
        QCOMPARE(ini.childKeys().size(), 21);
        for (int i = 0; i < kKeys.size(); ++i) {
            const QString v = ini.value(kKeys[i]).toString();
            if (i < 20) {
                bool ok = false;
                QVERIFY2(v.toUInt(&ok) <= 65535 && ok, qPrintable(model + "/" + kKeys[i]));
            } else {
                QVERIFY2(v == "true" || v == "false", qPrintable(model));
            }
        }
        ini.endGroup();

        ModelMemoryConfig c = {};
        QVERIFY2(readModelMemoryConfig(modelCodeFromName(model), &c), qPrintable(model));
        // Retentive ranges lie inside their areas; PID blocks need 16 D registers.
        QVERIFY(c.MKPT_BEG <= c.MKPT_END && c.MKPT_END < c.M_SIZE);
        QVERIFY(c.DKPT_BEG <= c.DKPT_END && c.DKPT_END < c.D_SIZE);
        QVERIFY(c.SKPT_BEG <= c.SKPT_END && c.SKPT_END < c.S_SIZE);
        QVERIFY(c.C16KPT_BEG <= c.C16KPT_END && c.C16KPT_END < 200);
        QVERIFY(c.C32KPT_BEG <= c.C32KPT_END && c.C32KPT_BEG >= 200 && c.C32KPT_END < c.C_SIZE);
        QVERIFY(c.D_SIZE > 15);
    }
}

QTEST_GUILESS_MAIN(TestModelMemoryConfig)
#include "tst_modelmemoryconfig.moc"
