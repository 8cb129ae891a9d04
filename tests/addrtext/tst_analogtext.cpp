// Settext1 of libanalogtext.so against an item model that records its header writes.
#include "AddrTextLibraries.h"
#include "analogtext/analogtext.h"

#include <QAbstractTableModel>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Holds one recorded setHeaderData call. Orientation and value type are kept as ints so that calls
// compare exactly and print through describe.
struct HeaderCall
{
    int section;
    int orientation;
    QString text;
    int valueType;
    int role;

    // Every field takes part in the comparison, so a wrong role, value type or orientation fails
    // just as wrong text does.
    bool operator==(const HeaderCall& o) const
    {
        return section == o.section && orientation == o.orientation && text == o.text
            && valueType == o.valueType && role == o.role;
    }
};

// A host table that only records what is written into its header.
class RecordingModel : public QAbstractTableModel
{
public:
    // With no rows, no columns and no data, the model exists only to receive header writes.
    int rowCount(const QModelIndex& = QModelIndex()) const override { return 0; }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 0; }
    QVariant data(const QModelIndex&, int) const override { return QVariant(); }
    // Records each header write together with the QVariant's type, then returns false. Only the
    // order and contents of the writes are observed; nothing in the model changes.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override
    {
        calls.append({section, int(orientation), value.toString(), value.userType(), role});
        return false;
    }

    QList<HeaderCall> calls;
};

// What Settext1 must write for the given group texts: the text on each group's first row,
// then "" on its three other rows, all vertical and in the edit role.
QList<HeaderCall> expectedCalls(const QStringList& texts)
{
    QList<HeaderCall> calls;
    for (int g = 0; g < texts.size(); ++g) {
        // Groups are four sections apart, so group g starts at section 4g. For example,
        // {"D100","D101"} gives "D100" at 0, "" at 1–3, "D101" at 4 and "" at 5–7.
        calls.append({4 * g, Qt::Vertical, texts.at(g), QMetaType::QString, Qt::EditRole});
        for (int j = 1; j <= 3; ++j)
            calls.append({4 * g + j, Qt::Vertical, QString(""), QMetaType::QString, Qt::EditRole});
    }
    return calls;
}

// Prints each call as section:orientation:text:type:role, joined by spaces, so that a failed
// comparison shows both sequences in full.
QString describe(const QList<HeaderCall>& calls)
{
    QStringList lines;
    for (const HeaderCall& c : calls)
        lines << QString("%1:%2:%3:%4:%5").arg(c.section).arg(c.orientation).arg(c.text).arg(c.valueType).arg(c.role);
    return lines.join(QLatin1Char(' '));
}

// Written as device.bin: comma-separated lines ending with "end". BeiKe, "Siemens" and "SIEMENS "
// are listed here too, yet their rows in texts give nothing. Being in the list is therefore not
// enough; the vendor must also be one the library handles under that exact spelling.
const char* const standardDeviceList =
    "0,Mitsubishi FX,MITSUBISHI,1\n"
    "1,S7-200,SIEMENS,2\n"
    "2,Generic,Modbus,3\n"
    "3,DL05,Koyo Electronics,4\n"
    "4,Fuji,Fuji Electric Corp.,5\n"
    "5,SLC,Allen-Bradley,6\n"
    "6,KV,Keyence Corp.,7\n"
    "7,Beike,BeiKe,8\n"
    "8,lower,Siemens,9\n"
    "9,spaced,SIEMENS ,10\n"
    "10,ADAM,Advantech Distributed I/O,11\n"
    "11,FC,IDEC Corporation,12\n"
    "12,K,Hitachi Industrial,13\n"
    "end\n";

// Keys 1, 5, 9 ... of rowFormats from a list of format codes; -1 leaves the key out.
QMap<int, int> formatsOf(const QList<int>& codes)
{
    // Codes {0, -1, 3} give {1:0, 9:3}: group g's format sits under key 4g+1, and a missing key
    // lets the tests see what Settext1 inserts.
    QMap<int, int> formats;
    for (int g = 0; g < codes.size(); ++g) {
        if (codes.at(g) >= 0)
            formats.insert(4 * g + 1, codes.at(g));
    }
    return formats;
}

} // namespace

// init gives each test a fresh temporary working directory. run builds one connection per vendor,
// an address record and a RecordingModel, calls Settext1 and returns the header writes it
// recorded.
class TestAnalogText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void texts_data();
    void texts();
    void missingFormatKeysAreInserted();
    void nothingWithoutFormats();
    void connectionChoice_data();
    void connectionChoice();
    void deviceList_data();
    void deviceList();

private:
    void writeDeviceList(const QByteArray& content);
    QList<HeaderCall> run(const QStringList& vendors, int kind, const QString& reg, const QString& number,
                          QMap<int, int>& formats, int rowCount);

    Settext1Function m_settext1 = nullptr;
    // Created in init and deleted in cleanup only after the working directory has been restored,
    // so the folder is never removed while it is still current.
    QTemporaryDir* m_dir = nullptr;
    QString m_oldDir;
};

void TestAnalogText::initTestCase()
{
    // Resolved once and used by every test; if it fails, initTestCase fails and no test runs.
    m_settext1 = resolveAddrTextExport<Settext1Function>("analogtext", "Settext1");
    QVERIFY(m_settext1);
}

// Each test runs in its own working directory, where the library looks for "device.bin".
void TestAnalogText::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_oldDir = QDir::currentPath();
    // Settext1 looks up "device.bin" by a relative name, so the current directory decides which
    // list, if any, it reads.
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TestAnalogText::cleanup()
{
    QDir::setCurrent(m_oldDir);
    delete m_dir;
    m_dir = nullptr;
}

void TestAnalogText::writeDeviceList(const QByteArray& content)
{
    QFile file(m_dir->filePath("device.bin"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A failing check here returns from this helper only, but Qt Test still records the failure
    // for the running test.
    QCOMPARE(file.write(content), content.size());
}

// Every connection gets the same text1, and addressText is reg followed by number. formats is
// passed by reference because Settext1 may insert keys into the caller's map.
QList<HeaderCall> TestAnalogText::run(const QStringList& vendors, int kind, const QString& reg,
                                      const QString& number, QMap<int, int>& formats, int rowCount)
{
    QVector<CONNECTION_RECORD> connections;
    for (const QString& vendor : vendors) {
        CONNECTION_RECORD c;
        c.vendorName = vendor;
        c.text1 = QStringLiteral("connection");
        connections.append(c);
    }
    ADDR_RECORD record;
    record.kind = static_cast<quint8>(kind);
    record.registerName = reg;
    record.numberText = number;
    record.addressText = reg + number;
    RecordingModel model;
    // The model lives only for this call, so the calls list is copied out before it goes away.
    m_settext1(&model, &connections, &record, &formats, rowCount);
    return model.calls;
}

// A wide code makes the next address step further: W (1F, then 20) steps by 1 in lower-case hex,
// while SW with code 1 goes from fe to 100. SIEMENS word registers step by 2, or 4 after codes 1
// and 3, and VD and DBD always step by 4. Koyo counts in octal, reading "19" as 1·8+9=17 and
// writing it back as 21. Allen-Bradley steps 5 after the colon, capped at 255; its bit form caps
// at 4096, so 255/15 (4095)+5 becomes 256/0. Panels step by 2 only after codes 1, 3, 5 and 6.
void TestAnalogText::texts_data()
{
    QTest::addColumn<QString>("maker");  // empty: a panel address (kind 0)
    QTest::addColumn<QString>("reg");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QStringList>("expected");

    const QList<int> narrow3{0, 0, 0};
    QTest::newRow("MITSUBISHI W lower-case hex") << "MITSUBISHI" << "W" << "1F" << narrow3 << 12
                                                 << QStringList{"W1f", "W20", "W21"};
    QTest::newRow("MITSUBISHI SW wide") << "MITSUBISHI" << "SW" << "fe" << QList<int>{1, 0, 0} << 12
                                        << QStringList{"SWfe", "SW100", "SW101"};
    QTest::newRow("MITSUBISHI W beyond 32 bits starts at 0") << "MITSUBISHI" << "W" << "80000000" << QList<int>{0}
                                                             << 4 << QStringList{"W0"};
    QTest::newRow("MITSUBISHI W largest 32-bit value") << "MITSUBISHI" << "W" << "7FFFFFFF" << QList<int>{0}
                                                       << 4 << QStringList{"W7fffffff"};
    QTest::newRow("MITSUBISHI D") << "MITSUBISHI" << "D" << "100" << narrow3 << 12
                                  << QStringList{"D100", "D101", "D102"};
    // With rowCount 9 the groups start at 0, 4 and 8. W still writes a group at 8 (rowCount−1),
    // while D stops after two, so the same rowCount gives different counts depending on the
    // register.
    QTest::newRow("MITSUBISHI W last group at rowCount-1") << "MITSUBISHI" << "W" << "0" << narrow3 << 9
                                                           << QStringList{"W0", "W1", "W2"};
    QTest::newRow("MITSUBISHI D last group at rowCount-2") << "MITSUBISHI" << "D" << "0" << narrow3 << 9
                                                           << QStringList{"D0", "D1"};
    QTest::newRow("SIEMENS VD always 4") << "SIEMENS" << "VD" << "100" << QList<int>{1, 0, 3} << 12
                                         << QStringList{"VD100", "VD104", "VD108"};
    QTest::newRow("SIEMENS DBD always 4") << "SIEMENS" << "DBD" << "0" << narrow3 << 12
                                          << QStringList{"DBD0", "DBD4", "DBD8"};
    QTest::newRow("SIEMENS MW wide then narrow") << "SIEMENS" << "MW" << "10" << QList<int>{1, 0} << 8
                                                 << QStringList{"MW10", "MW14"};
    QTest::newRow("SIEMENS VW mixed formats") << "SIEMENS" << "VW" << "10" << QList<int>{0, 3, 0} << 12
                                              << QStringList{"VW10", "VW12", "VW16"};
    QTest::newRow("SIEMENS TV one register") << "SIEMENS" << "TV" << "5" << QList<int>{0, 1, 0} << 12
                                             << QStringList{"TV5", "TV6", "TV8"};
    QTest::newRow("Modbus 4x_D steps 2") << "Modbus" << "4x_D" << "100" << QList<int>{1, 1, 1} << 12
                                         << QStringList{"4x_D100", "4x_D102", "4x_D104"};
    QTest::newRow("Keyence DM wide") << "Keyence Corp." << "DM" << "100" << QList<int>{5, 6, 0} << 12
                                     << QStringList{"DM100", "DM102", "DM104"};
    QTest::newRow("Koyo octal carry") << "Koyo Electronics" << "V" << "2000" << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}
                                      << 40
                                      << QStringList{"V2000", "V2001", "V2002", "V2003", "V2004", "V2005", "V2006",
                                                     "V2007", "V2010", "V2011"};
    QTest::newRow("Koyo digits 8 and 9") << "Koyo Electronics" << "V" << "19" << QList<int>{0} << 4
                                         << QStringList{"V21"};
    QTest::newRow("Fuji hex wide") << "Fuji Electric Corp." << "M" << "ff" << QList<int>{1, 0} << 8
                                   << QStringList{"Mff", "M101"};
    QTest::newRow("Hitachi unreadable starts at 0") << "Hitachi Industrial" << "WR" << "zz" << QList<int>{0, 0} << 8
                                                    << QStringList{"WR0", "WR1"};
    QTest::newRow("Advantech") << "Advantech Distributed I/O" << "AI" << "3" << QList<int>{3, 0} << 8
                               << QStringList{"AI3", "AI5"};
    QTest::newRow("IDEC 2 and 4") << "IDEC Corporation" << "D" << "0" << QList<int>{0, 1, 0} << 12
                                  << QStringList{"D0", "D2", "D6"};
    QTest::newRow("AB word form") << "Allen-Bradley" << "N" << "7:10" << narrow3 << 12
                                  << QStringList{"N7:10", "N7:15", "N7:20"};
    QTest::newRow("AB word form limit 255") << "Allen-Bradley" << "N" << "7:250" << narrow3 << 12
                                            << QStringList{"N7:250", "N7:255", "N7:255"};
    QTest::newRow("AB bit form") << "Allen-Bradley" << "B" << "3:0/5" << narrow3 << 12
                                 << QStringList{"B3:0/5", "B3:0/10", "B3:0/15"};
    QTest::newRow("AB bit form without slash") << "Allen-Bradley" << "B" << "3:5" << narrow3 << 12
                                               << QStringList{"B3:5/0", "B3:5/5", "B3:5/10"};
    QTest::newRow("AB bit form carries bit 20") << "Allen-Bradley" << "I" << "3:0/20" << QList<int>{0} << 4
                                                << QStringList{"I3:1/4"};
    QTest::newRow("AB bit form limit 4096") << "Allen-Bradley" << "O" << "0:255/15" << QList<int>{0, 0} << 8
                                            << QStringList{"O0:255/15", "O0:256/0"};
    QTest::newRow("AB without colon") << "Allen-Bradley" << "N" << "12" << QList<int>{1, 0} << 8
                                      << QStringList{"N12", "N18"};
    QTest::newRow("panel narrow") << "" << "LW" << "100" << narrow3 << 12 << QStringList{"LW100", "LW101", "LW102"};
    QTest::newRow("panel wide codes") << "" << "LW" << "100" << QList<int>{1, 3, 5, 6} << 16
                                      << QStringList{"LW100", "LW102", "LW104", "LW106"};
    QTest::newRow("panel other codes narrow") << "" << "LW" << "100" << QList<int>{2, 4, 7, 0} << 16
                                              << QStringList{"LW100", "LW101", "LW102", "LW103"};
    // rowCount 5 allows a panel a second group at section 4 but a maker address only one. With
    // rowCount 1, a panel still gets its first group while a maker gets none.
    QTest::newRow("panel rowCount 5") << "" << "LW" << "100" << QList<int>{0, 0} << 5
                                      << QStringList{"LW100", "LW101"};
    QTest::newRow("maker rowCount 5") << "MITSUBISHI" << "D" << "100" << QList<int>{0, 0} << 5
                                      << QStringList{"D100"};
    QTest::newRow("panel rowCount 1") << "" << "LW" << "100" << QList<int>{0} << 1 << QStringList{"LW100"};
    QTest::newRow("maker rowCount 1") << "MITSUBISHI" << "D" << "100" << QList<int>{0} << 1 << QStringList{};
    QTest::newRow("panel rowCount 0") << "" << "LW" << "100" << QList<int>{0} << 0 << QStringList{};
    QTest::newRow("maker not in the chain") << "BeiKe" << "D" << "100" << narrow3 << 12 << QStringList{};
    QTest::newRow("maker in other case") << "Siemens" << "VW" << "100" << narrow3 << 12 << QStringList{};
    QTest::newRow("maker with trailing space") << "SIEMENS " << "VW" << "100" << narrow3 << 12 << QStringList{};
}

void TestAnalogText::texts()
{
    QFETCH(QString, maker);
    QFETCH(QString, reg);
    QFETCH(QString, number);
    QFETCH(QList<int>, codes);
    QFETCH(int, rowCount);
    QFETCH(QStringList, expected);

    writeDeviceList(standardDeviceList);
    QMap<int, int> formats = formatsOf(codes);
    const QMap<int, int> before = formats;
    const bool panel = maker.isEmpty();
    // An empty maker selects kind 0 with one empty-named connection; any other maker uses kind 1,
    // the first connection.
    const QList<HeaderCall> calls = run({maker}, panel ? 0 : 1, reg, number, formats, rowCount);
    // Comparing the printed forms first puts both sequences into the failure message; the direct
    // comparison below then checks the lists themselves.
    QCOMPARE(describe(calls), describe(expectedCalls(expected)));
    QVERIFY(calls == expectedCalls(expected));
    // Registers ending in x_D must leave the format map exactly as the caller passed it.
    if (reg.endsWith(QLatin1String("x_D")))
        QCOMPARE(formats, before);
}

// Keys 5 and 9 are missing. Group 1 steps +2 after code 1 (LW102), and group 2 steps +1 as if code
// 0 (LW103). Both missing keys are then found inserted as 0, while the existing 13 is kept as
// given.
void TestAnalogText::missingFormatKeysAreInserted()
{
    // No device list at all: panel addresses do not need one.
    QMap<int, int> formats{{1, 1}, {13, 3}};
    const QList<HeaderCall> calls = run({}, 0, "LW", "100", formats, 12);
    QVERIFY(calls == expectedCalls({"LW100", "LW102", "LW103"}));
    QCOMPARE(formats, (QMap<int, int>{{1, 1}, {5, 0}, {9, 0}, {13, 3}}));
}

// An empty format map writes nothing and inserts no key, whether the address is a panel's or a
// maker's.
void TestAnalogText::nothingWithoutFormats()
{
    writeDeviceList(standardDeviceList);
    for (int kind : {0, 1}) {
        QMap<int, int> formats;
        QVERIFY(run({"MITSUBISHI"}, kind, "D", "100", formats, 12).isEmpty());
        QVERIFY(formats.isEmpty());
    }
}

// The kind picks the connection: 1 the first, 2 the second (only when at least two exist), 3 the
// third (only when exactly three exist). Kind 4 writes nothing, and so does a picked vendor that
// is not handled ("Nobody").
void TestAnalogText::connectionChoice_data()
{
    QTest::addColumn<QStringList>("vendors");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("firstText");  // empty: nothing written

    const QStringList three{"Nobody", "SIEMENS", "MITSUBISHI"};
    QTest::newRow("kind 1 first connection") << QStringList{"MITSUBISHI"} << 1 << "VW100";
    QTest::newRow("kind 1 unlisted maker") << QStringList{"Nobody", "MITSUBISHI"} << 1 << "";
    QTest::newRow("kind 2 second connection") << three << 2 << "VW100";
    QTest::newRow("kind 2 with one connection") << QStringList{"SIEMENS"} << 2 << "";
    QTest::newRow("kind 3 with exactly three") << three << 3 << "VW100";
    QTest::newRow("kind 3 with four") << (three + QStringList{"SIEMENS"}) << 3 << "";
    QTest::newRow("kind 3 with two") << QStringList{"SIEMENS", "SIEMENS"} << 3 << "";
    QTest::newRow("kind 4") << QStringList{"SIEMENS", "SIEMENS", "SIEMENS", "SIEMENS"} << 4 << "";
    QTest::newRow("kind 1 without connections") << QStringList{} << 1 << "";
}

void TestAnalogText::connectionChoice()
{
    QFETCH(QStringList, vendors);
    QFETCH(int, kind);
    QFETCH(QString, firstText);

    writeDeviceList(standardDeviceList);
    QMap<int, int> formats{{1, 0}};
    // With rowCount 4 only one group fits, so the single written text is VW100 whichever handled
    // vendor is picked.
    const QList<HeaderCall> calls = run(vendors, kind, "VW", "100", formats, 4);
    QVERIFY2(calls == expectedCalls(firstText.isEmpty() ? QStringList() : QStringList{firstText}),
             qPrintable(describe(calls)));
}

void TestAnalogText::deviceList_data()
{
    // A null array writes no file, whereas QByteArray("") is not null and writes an empty file.
    QTest::addColumn<QByteArray>("content");  // null: no file
    QTest::addColumn<bool>("matches");

    // The rows expect a match only on the third comma field, exact and case-sensitive. Reading
    // stops at a line that is exactly "end"; a CRLF ending still counts, but "end " does not.
    // Without an end line, the last line is still read, and a missing or empty file matches
    // nothing.
    QTest::newRow("no file") << QByteArray() << false;
    QTest::newRow("third field") << QByteArray("1,S7,SIEMENS\nend\n") << true;
    QTest::newRow("after other lines") << QByteArray("1,a,OMRON,x\n2,b,SIEMENS,y,z\nend\n") << true;
    QTest::newRow("empty second field") << QByteArray("1,,SIEMENS\nend\n") << true;
    QTest::newRow("second field only") << QByteArray("1,SIEMENS\n,SIEMENS,x\nend\n") << false;
    QTest::newRow("fourth field only") << QByteArray("1,a,b,SIEMENS\nend\n") << false;
    QTest::newRow("space before the name") << QByteArray("1,S7, SIEMENS\nend\n") << false;
    QTest::newRow("other case") << QByteArray("1,S7,Siemens\nend\n") << false;
    QTest::newRow("first line end") << QByteArray("end\n1,S7,SIEMENS\n") << false;
    QTest::newRow("after the end line") << QByteArray("1,a,OMRON\nend\n2,b,SIEMENS\n") << false;
    QTest::newRow("end with a space is an entry") << QByteArray("end \n2,b,SIEMENS\nend\n") << true;
    QTest::newRow("CRLF line ends") << QByteArray("1,a,OMRON\r\n2,b,SIEMENS\r\nend\r\n") << true;
    QTest::newRow("short line before the match") << QByteArray("1\n\n2,b,SIEMENS\nend\n") << true;
    QTest::newRow("no end line, no match") << QByteArray("1,a,OMRON\n2,b\n") << false;
    QTest::newRow("no end line, last line matches") << QByteArray("1,a,OMRON\n2,b,SIEMENS") << true;
    QTest::newRow("empty file") << QByteArray("") << false;
}

void TestAnalogText::deviceList()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, matches);

    if (!content.isNull())
        writeDeviceList(content);
    // Two groups fit in rowCount 8. On a match, SIEMENS VW steps by 2 after code 0 (VW100, VW102);
    // without one, nothing at all is written.
    QMap<int, int> formats{{1, 0}, {5, 1}};
    const QList<HeaderCall> calls = run({"SIEMENS"}, 1, "VW", "100", formats, 8);
    const QList<HeaderCall> expected = matches ? expectedCalls({"VW100", "VW102"}) : QList<HeaderCall>();
    QVERIFY2(calls == expected, qPrintable(describe(calls)));
}

QTEST_GUILESS_MAIN(TestAnalogText)
#include "tst_analogtext.moc"
