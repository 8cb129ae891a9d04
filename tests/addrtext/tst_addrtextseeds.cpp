// The seeds of fuzz_addrtext (tests/addrtext/fuzz/seeds, written by tests/make_fuzz_seeds.py)
// are what their names claim. A seed "step-<notation>-<n>" or "local-<notation>-<register>"
// names the notation the step rule table (or, for the panel's own addresses, the register)
// gives its record, and Multicpy of libaddrstep.so moves its number in it (an "unchanged" one
// stays); "analog-<form>-<n>" names the form of the analog maker chain, and Settext1 of
// libanalogtext.so heads its table with an address of that register. Together they name every
// notation and every form. The same check refuses each seed replaced by zeros.
#include "AddrTextLibraries.h"
#include "AnalogRules.h"
#include "StepRules.h"
#include "addrstep/addrstep.h"
#include "analogtext/analogtext.h"
#include "fuzz/AddrTextFuzzInput.h"

#include <QAbstractTableModel>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace addrtext;

namespace {

// If LADDER_SOURCE_DIR is unset, this gives a path from the filesystem root. initTestCase then
// finds too few seeds and prints that path.
QString seedDir()
{
    return qEnvironmentVariable("LADDER_SOURCE_DIR") + QStringLiteral("/tests/addrtext/fuzz/seeds");
}

// The notations of the step rule table by the names its rows give them.
const QMap<QString, Notation>& stepNotations()
{
    // The keys are the middle part of seed names, and seedsNameEveryNotation needs one seed for
    // each key. Non-radix entries carry a radix of 10, which sameNotation ignores.
    static const QMap<QString, Notation> notations{
        {"unchanged", {Notation::Unchanged, 10, 1}},     {"decimal", {Notation::Radix, 10, 1}},
        {"decimalTwice", {Notation::Radix, 10, 2}},      {"octal", {Notation::Radix, 8, 1}},
        {"hexadecimal", {Notation::Radix, 16, 1}},       {"wordBit16", {Notation::WordBit16, 10, 1}},
        {"wordBit32", {Notation::WordBit32, 10, 1}},     {"byteBit", {Notation::ByteBit, 10, 1}},
        {"hexWordBit", {Notation::HexWordBit, 10, 1}},   {"octalDigit", {Notation::OctalDigit, 10, 1}},
        {"hexDigit", {Notation::HexDigit, 10, 1}},       {"channelBit", {Notation::ChannelBit, 10, 1}},
        {"hexHundreds", {Notation::HexHundreds, 10, 1}}, {"hexHundredsBit", {Notation::HexHundredsBit, 10, 1}},
        {"afterColonTwice", {Notation::AfterColon, 10, 2}},
        {"dataBlockBit", {Notation::DataBlockBit, 10, 1}}, {"fileElement", {Notation::FileElement, 10, 1}},
    };
    return notations;
}

// Keys are the middle part of "analog" seed names, mapped to the form findAnalogRule must return.
const QMap<QString, AnalogRule::Form>& analogForms()
{
    static const QMap<QString, AnalogRule::Form> forms{
        {"decimal", AnalogRule::Decimal},
        {"hexadecimal", AnalogRule::Hexadecimal},
        {"octal", AnalogRule::Octal},
        {"allenBradleyBit", AnalogRule::AllenBradleyBit},
        {"allenBradleyWord", AnalogRule::AllenBradleyWord},
    };
    return forms;
}

// The radix counts only for the Radix kind. Two word.bit notations with different radix fields
// still match.
bool sameNotation(const Notation& a, const Notation& b)
{
    return a.kind == b.kind && a.stepFactor == b.stepFactor && (a.kind != Notation::Radix || a.radix == b.radix);
}

// Keeps the first vertical header text Settext1 gives.
class FirstHeaderModel : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex& = QModelIndex()) const override { return 0; }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 0; }
    QVariant data(const QModelIndex&, int) const override { return QVariant(); }
    bool setHeaderData(int section, Qt::Orientation, const QVariant& value, int) override
    {
        if (section == 0)
            first = value.toString();
        return true;
    }
    QString first;
};

} // namespace

class TestAddrTextSeeds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void seedSteps_data();
    void seedSteps();
    void seedsNameEveryNotation();
    void zeroSeedsFail();

private:
    // Empty when the seed is what its name claims, else what is wrong.
    QString checkSeed(const QString& name, const QByteArray& bytes) const;
    // Empty when the table gives the notation the name claims and Multicpy moves or keeps the
    // number to match. Otherwise it holds the reason.
    QString checkStep(const QString& notationName, const AddrTextFuzzInput& in) const;
    QString checkAnalog(const QString& formName, const AddrTextFuzzInput& in) const;

    // Seed file names sorted by name, filled in initTestCase. Read by seedSteps_data,
    // seedsNameEveryNotation and zeroSeedsFail.
    QStringList m_seeds;
    MulticpyFunction m_multicpy = nullptr;
    Settext1Function m_settext1 = nullptr;
};

void TestAddrTextSeeds::initTestCase()
{
    m_multicpy = resolveAddrTextExport<MulticpyFunction>("addrstep", "Multicpy");
    m_settext1 = resolveAddrTextExport<Settext1Function>("analogtext", "Settext1");
    QVERIFY(m_multicpy && m_settext1);
    m_seeds = QDir(seedDir()).entryList(QDir::Files, QDir::Name);
    // More than 100 seed files must be present. A wrong or empty seed folder fails here and prints
    // the path.
    QVERIFY2(m_seeds.size() > 100, qPrintable(seedDir()));
}

QString TestAddrTextSeeds::checkSeed(const QString& name, const QByteArray& bytes) const
{
    // Names must split into exactly three parts on '-', so no notation or form name can contain a
    // dash.
    const QStringList parts = name.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return QStringLiteral("the name is not <table>-<notation>-<n>");
    const std::optional<AddrTextFuzzInput> in = readAddrTextFuzzInput(bytes);
    if (!in)
        return QStringLiteral("not an input of the target (fewer than five fields)");
    // "step" and "local" both go to checkStep. The record's kind, not the prefix, decides which
    // table is asked.
    if (parts.at(0) == QLatin1String("step") || parts.at(0) == QLatin1String("local"))
        return checkStep(parts.at(1), *in);
    if (parts.at(0) == QLatin1String("analog"))
        return checkAnalog(parts.at(1), *in);
    return QStringLiteral("no table named %1").arg(parts.at(0));
}

QString TestAddrTextSeeds::checkStep(const QString& notationName, const AddrTextFuzzInput& in) const
{
    if (!stepNotations().contains(notationName))
        return QStringLiteral("no notation named %1").arg(notationName);
    const ADDR_RECORD& rec = in.record;
    // makers.value gives an empty string for a missing entry, so a short maker list is read the
    // way Multicpy reads it.
    const Notation taken = rec.kind == 0
        ? localNotation(rec.registerName)
        : findPlcNotation(in.makers.value(0), in.makers.value(1), rec.registerName);
    if (!sameNotation(taken, stepNotations().value(notationName)))
        return QStringLiteral("the table gives notation %1 (radix %2, factor %3)")
            .arg(int(taken.kind)).arg(taken.radix).arg(taken.stepFactor);
    // Copies the maker list and the counter, so the parsed seed is not changed.
    QStringList makers = in.makers;
    int counter = in.counter;
    const ADDR_RECORD moved = m_multicpy(&makers, rec, in.step, &counter);
    const bool stays = taken.kind == Notation::Unchanged;
    // The number must change exactly when the notation is not Unchanged. A moving seed fails if
    // its number comes back as it was.
    if ((moved.numberText == rec.numberText) != stays)
        return QStringLiteral("Multicpy gives %1 from %2").arg(moved.numberText, rec.numberText);
    return QString();
}

QString TestAddrTextSeeds::checkAnalog(const QString& formName, const AddrTextFuzzInput& in) const
{
    if (!analogForms().contains(formName))
        return QStringLiteral("no form named %1").arg(formName);
    ADDR_RECORD rec = in.record;
    // Only kinds 1 to 3 count as connections. A kind 0 or larger seed fails here.
    if (rec.kind < 1 || rec.kind > 3)
        return QStringLiteral("kind %1 is no connection").arg(rec.kind);
    const std::optional<AnalogRule> rule = findAnalogRule(in.makers.value(0), rec.registerName);
    if (!rule || rule->form != analogForms().value(formName))
        return QStringLiteral("the chain gives form %1").arg(rule ? int(rule->form) : -1);

    // Settext1 takes the maker from "device.bin" in the working directory, as the host has it.
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    QFile list(dir.filePath(QStringLiteral("device.bin")));
    // Writes one maker line in the same form the fuzz target writes.
    if (!list.open(QIODevice::WriteOnly) || list.write("0,x," + in.makers.value(0).toUtf8() + "\nend\n") < 0)
        return QStringLiteral("cannot write device.bin");
    list.close();
    QVector<CONNECTION_RECORD> connections(3);
    for (CONNECTION_RECORD& c : connections)
        c.vendorName = in.makers.value(0);
    QMap<int, int> formats = in.formats;
    FirstHeaderModel model;
    // The working directory is restored right after the call, and before the QTemporaryDir is
    // removed on return.
    QDir::setCurrent(dir.path());
    m_settext1(&model, &connections, &rec, &formats, in.rows);
    QDir::setCurrent(before);
    // The header must start with the register name and have more after it, so a bare register
    // fails.
    if (!model.first.startsWith(rec.registerName) || model.first.size() <= rec.registerName.size())
        return QStringLiteral("Settext1 heads the table with \"%1\"").arg(model.first);
    return QString();
}

void TestAddrTextSeeds::seedSteps_data()
{
    QTest::addColumn<QString>("name");
    // One data row per seed file, tagged with its name.
    for (const QString& name : std::as_const(m_seeds))
        QTest::newRow(qPrintable(name)) << name;
}

void TestAddrTextSeeds::seedSteps()
{
    QFETCH(QString, name);
    QFile file(QDir(seedDir()).filePath(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // An empty reason means the seed passes. On failure QCOMPARE prints the reason.
    QCOMPARE(checkSeed(name, file.readAll()), QString());
}

void TestAddrTextSeeds::seedsNameEveryNotation()
{
    QSet<QString> steps, forms;
    for (const QString& name : std::as_const(m_seeds)) {
        const QStringList parts = name.split(QLatin1Char('-'));
        (parts.at(0) == QLatin1String("analog") ? forms : steps).insert(parts.value(1));
    }
    const QStringList notations = stepNotations().keys();
    // The sets must be equal, so an unknown name fails as well as a missing one.
    QCOMPARE(steps, QSet<QString>(notations.cbegin(), notations.cend()));
    const QStringList formNames = analogForms().keys();
    QCOMPARE(forms, QSet<QString>(formNames.cbegin(), formNames.cend()));
}

// A seed set of zeros (each seed's bytes replaced by as many zero bytes) fails the check.
void TestAddrTextSeeds::zeroSeedsFail()
{
    for (const QString& name : std::as_const(m_seeds)) {
        // A zero-filled copy of the seed with its size. checkSeed must return a reason for it,
        // whether the parse fails or a table check fails.
        const QByteArray zeros(QFileInfo(QDir(seedDir()).filePath(name)).size(), '\0');
        QVERIFY2(!checkSeed(name, zeros).isEmpty(), qPrintable(name));
    }
}

QTEST_GUILESS_MAIN(TestAddrTextSeeds)
#include "tst_addrtextseeds.moc"
