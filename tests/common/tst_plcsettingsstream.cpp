// Stream form of the PLC parameter record: exact bytes, round trips, the gates of the older
// project and firmware forms, and damaged input.
#include "common/PlcModels.h"
#include "common/PlcSettingsStream.h"
#include "link/LinkGlobals.h"
#include "project/ProjectGlobals.h"
#include "tst_streamfixture.h"

#include <QBuffer>
#include <QFile>
#include <QtTest>

namespace {

QByteArray writeSettings(const PlcSettings& r)
{
    // Serialises r through writePlcSettings by way of the fixture helper.
    return writeRecord(&r, writePlcSettings);
}

// Reads bytes into r; returns the stream status and whether every byte was consumed.
QDataStream::Status readSettings(const QByteArray& bytes, PlcSettings& r, bool* atEnd = nullptr)
{
    PlcSettings* record = &r;
    return readRecord(bytes, record, readPlcSettings, atEnd);
}

QByteArray hexFixture(const QString& name)
{
    // The fixture path comes from LADDER_SOURCE_DIR. An unset variable or a missing file gives an
    // empty array, which then fails the size checks in the tests.
    QFile f(qEnvironmentVariable("LADDER_SOURCE_DIR") + "/tests/settings/data/" + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The fixture files hold hex text spread over several lines; the newlines are removed before
    // decoding.
    return QByteArray::fromHex(f.readAll().replace('\n', ""));
}

PlcSettings defaultSettings()
{
    PlcSettings r;
    // Tests compare read-back records against this reset state, not against a default-constructed
    // record.
    r.resetToDefaults();
    return r;
}

AnalogChannelSetting channel(int enabled, int mode, int max, int min, int sampling, int dreg)
{
    AnalogChannelSetting c;
    // Each argument is narrowed to its field's width; the largest value passed, 60007, still fits
    // in 16 bits.
    c.enabled = quint8(enabled);
    c.mode = quint8(mode);
    c.digitalMax = quint16(max);
    c.digitalMin = quint16(min);
    c.sampling = quint8(sampling);
    c.dRegister = quint16(dreg);
    return c;
}

// Every field distinct; the same formulas as make_plcsettings_vectors.py.
PlcSettings filledSettings()
{
    PlcSettings r;
    r.com0 = {2, 3, 1, 2, 1, 1, 0x1234, 7};
    r.com1 = {4, 5, 6, 7, 2, 9, 0x2345, 0x80};
    r.usbTimeout = 0x3456;
    r.uploadPasswordEnabled = 1;
    r.uploadPassword = "abc";
    r.downloadPasswordEnabled = 1;
    // The é lies inside Latin-1, so this password survives the one-byte-per-character form; its
    // three bytes are part of the 907-byte fixture.
    r.downloadPassword = QString::fromUtf8("XY\u00e9");
    r.monitorPasswordEnabled = 1;
    r.monitorPassword = "m";
    r.filterEnabled = 0;
    r.filterTime = 0x0200;
    r.keepMStart = 1;
    r.keepMLength = 2;
    r.keepSStart = 3;
    r.keepSLength = 4;
    r.keepCStart = 5;
    r.keepCLength = 6;
    r.keepDStart = 7;
    r.keepDLength = 8;
    r.keepOnDownload = 1;
    // Every channel gets distinct values, so a swapped or shifted field shows up in the record
    // comparison.
    for (int i = 0; i < 8; ++i)
        r.analogInputs[i] = channel(i % 2, i + 1, 60000 + i, 100 + i, i % 4, 500 + i);
    for (int i = 0; i < 4; ++i)
        r.analogOutputs[i] = channel(1, 10 + i, 50000 + i, 200 + i, 0, 3000 + i);
    r.expansionEnabled = 1;
    for (int k = 0; k < 8; ++k) {
        ExpansionModuleSetting& m = r.expansionModules[k];
        m.enabled = quint8(k % 2);
        m.moduleKind = quint8(k + 3);
        m.filterCoefficient = quint8(k % 4);
        m.inputType = quint8(k % 2);
        m.inputRange = quint8((k + 1) % 2);
        // Compensations run 1.5, 2.5 and so on; slot 0's 1.5 is checked at its byte offset in
        // filledRecordBytesAndRoundTrip.
        m.compensation = 1.5f + k;
        m.filterTime = quint16(k);
        for (int j = 0; j < 4; ++j) {
            // Values depend on both k and j, so no two slot channels are equal and a list read
            // into the wrong slot would be detected.
            m.inputs[j] = channel(1, j, 40000 + 10 * k + j, 10 * k + j, j, 1000 + 10 * k + j);
            m.outputs[j] = channel(0, j + 1, 30000 + 10 * k + j, 20 * k + j, 3 - j, 2000 + 10 * k + j);
        }
    }
    return r;
}

// Which of the gated items an older form carries.
struct FormItems
{
    // Expansion enable flag plus each slot's enabled and module-kind bytes.
    bool moduleSlots;
    // The keepOnDownload byte.
    bool keepOnDownload;
    // COM timeouts, per-slot parameters, analog inputs 4 to 7 and the output D registers.
    bool slotParameters;
    // The per-slot input and output channel lists, each with its own count.
    bool slotLists;
    // COM1's station number; when it is absent, the reader copies COM0's station.
    bool com1Station;
};

// Forms of version 1 and below write this byte after each output channel, and the reader stores it
// in sampling (see expectedAfterRead).
constexpr quint8 kOldOutputExtraByte = 0x5A; // the extra byte of old output channels

// The form of project version v with the given items, written item by item from the reader's
// description; independent of writePlcSettings.
QByteArray encodeOldForm(const PlcSettings& r, int v, const FormItems& items)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    prepareStream(s);
    // The upload password always uses the count-byte form; download and monitor switch to
    // QDataStream's QString form for version 1 and below.
    auto password = [&](const QString& p, bool stringForm) {
        if (stringForm) {
            s << p;
        } else {
            const QByteArray b = p.toLatin1();
            // A count byte followed by Latin-1 bytes; the fixture passwords are short enough for
            // the count to fit.
            s << quint8(b.size());
            s.writeRawData(b.constData(), b.size());
        }
    };
    // This order differs from the field order in PlcSettings: both ports' four indexes come first,
    // then COM0's station.
    s << r.com0.baudIndex << r.com0.dataBitsIndex << r.com0.stopBitsIndex << r.com0.parityIndex
      << r.com1.baudIndex << r.com1.dataBitsIndex << r.com1.stopBitsIndex << r.com1.parityIndex
      << r.com0.station << r.usbTimeout << r.uploadPasswordEnabled;
    password(r.uploadPassword, false);
    s << r.com0.protocol << r.com1.protocol << r.downloadPasswordEnabled;
    password(r.downloadPassword, v <= 1);
    s << r.monitorPasswordEnabled;
    password(r.monitorPassword, v <= 1);
    s << r.filterEnabled << r.filterTime << r.keepMStart << r.keepMLength;
    // Version 3 and above put the S range before the D range; older forms reverse the two.
    if (v >= 3)
        s << r.keepSStart << r.keepSLength << r.keepDStart << r.keepDLength;
    else
        s << r.keepDStart << r.keepDLength << r.keepSStart << r.keepSLength;
    s << r.keepCStart << r.keepCLength;
    // Older forms carry only analog inputs 0 to 3 here, behind a count of 4; inputs 4 to 7 follow
    // later, and only when slot parameters are present.
    s << qint32(4);
    for (int i = 0; i < 4; ++i) {
        const AnalogChannelSetting& c = r.analogInputs[i];
        // From version 3 mode follows enabled; before that it follows the digital range.
        if (v >= 3)
            s << c.enabled << c.mode << c.digitalMax << c.digitalMin << c.sampling;
        else
            s << c.enabled << c.digitalMax << c.digitalMin << c.mode << c.sampling;
        // Version 0 has no D register, so the reader fills in 1000 (see expectedAfterRead).
        if (v >= 1)
            s << c.dRegister;
    }
    s << qint32(4);
    for (const AnalogChannelSetting& c : r.analogOutputs) {
        s << c.enabled << c.digitalMax << c.digitalMin << c.mode;
        if (v <= 1)
            s << kOldOutputExtraByte;
    }
    if (items.moduleSlots) {
        s << r.expansionEnabled;
        for (const ExpansionModuleSetting& m : r.expansionModules)
            s << m.enabled << m.moduleKind;
    }
    // Buffer indexes exist only from version 4; before that the reader leaves the record's
    // previous values.
    if (v >= 4)
        s << r.com0.bufferIndex << r.com1.bufferIndex;
    if (items.keepOnDownload)
        s << r.keepOnDownload;
    // Floats written from here on take 4 bytes, which the compensation fields need; the reader
    // must switch precision at the same point.
    s.setFloatingPointPrecision(QDataStream::SinglePrecision);
    if (items.slotParameters) {
        s << r.com0.timeout << r.com1.timeout;
        for (const ExpansionModuleSetting& m : r.expansionModules)
            s << m.inputType << m.inputRange << m.filterCoefficient << m.compensation << m.filterTime;
        s << qint32(4);
        for (int i = 4; i < 8; ++i) {
            const AnalogChannelSetting& c = r.analogInputs[i];
            s << c.enabled << c.mode << c.digitalMax << c.digitalMin << c.sampling << c.dRegister;
        }
        s << qint32(4);
        for (const AnalogChannelSetting& c : r.analogOutputs)
            s << c.dRegister;
    }
    if (items.slotLists) {
        s << qint32(8);
        for (const ExpansionModuleSetting& m : r.expansionModules) {
            // Each slot writes its input list and then its output list, each behind its own count.
            for (const QVector<AnalogChannelSetting>* list : {&m.inputs, &m.outputs}) {
                s << qint32(list->size());
                for (const AnalogChannelSetting& c : *list)
                    s << c.enabled << c.mode << c.digitalMax << c.digitalMin << c.sampling << c.dRegister;
            }
        }
    }
    if (items.com1Station)
        s << r.com1.station;
    return bytes;
}

// What reading that form into `before` must give.
PlcSettings expectedAfterRead(const PlcSettings& r, const PlcSettings& before, int v,
                              const FormItems& items)
{
    // Starts from the values that were written, then overlays the defaults or kept values for
    // whatever the form lacks.
    PlcSettings e = r;
    if (v == 0) {
        for (int i = 0; i < 4; ++i)
            e.analogInputs[i].dRegister = 1000;
    }
    if (v <= 1) {
        for (AnalogChannelSetting& c : e.analogOutputs)
            c.sampling = kOldOutputExtraByte;
    }
    if (!items.moduleSlots) {
        e.expansionEnabled = 0;
        for (ExpansionModuleSetting& m : e.expansionModules)
            m.enabled = m.moduleKind = 0;
    }
    if (v < 4) {
        // Absent buffer indexes keep the values from before, which is why gates sets them to 0x11
        // and 0x22 so they differ from the defaults.
        e.com0.bufferIndex = before.com0.bufferIndex;
        e.com1.bufferIndex = before.com1.bufferIndex;
    }
    if (!items.keepOnDownload)
        e.keepOnDownload = 0;
    if (!items.slotParameters) {
        // Absent slot parameters read as defaults: timeout 30, zeroed slot parameters, a default
        // channel for inputs 4 to 7 and 2000 for the output registers.
        e.com0.timeout = e.com1.timeout = 30;
        for (ExpansionModuleSetting& m : e.expansionModules) {
            m.inputType = m.inputRange = m.filterCoefficient = 0;
            m.compensation = 0.0f;
            m.filterTime = 0;
        }
        for (int i = 4; i < 8; ++i)
            e.analogInputs[i] = channel(0, 0, 65535, 0, 0, 1000);
        for (AnalogChannelSetting& c : e.analogOutputs)
            c.dRegister = 2000;
    }
    if (!items.slotLists) {
        for (ExpansionModuleSetting& m : e.expansionModules) {
            for (AnalogChannelSetting& c : m.inputs)
                c = channel(0, 0, 65535, 0, 0, 1000);
            for (AnalogChannelSetting& c : m.outputs)
                c = channel(0, 0, 65535, 0, 0, 1000);
        }
    }
    if (!items.com1Station)
        e.com1.station = e.com0.station;
    return e;
}

QByteArray le32(qint32 v)
{
    // Counts in the record are compared and patched as four little-endian bytes, matching how the
    // writer lays them out.
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

} // namespace

class TestPlcSettingsStream : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaultRecordBytes();
    void filledRecordBytesAndRoundTrip();
    void passwordForms_data();
    void passwordForms();
    void overlongPasswordKeepsCountAndBytesInStep();
    void floatsAfterRecordAreSinglePrecision();
    void nullRecordAndPort();
    void gates_data();
    void gates();
    void truncatedAtEveryByte();
    void damagedCounts_data();
    void damagedCounts();
    void surplusEntriesAreDroppedAndStreamStaysAligned();
};

void TestPlcSettingsStream::init()
{
    // Sets the globals that the reader consults to the state of reading a current file, before
    // each slot.
    g_readProjectVersion = g_fileVersion;
    g_fileDialogRunning = false;
    g_transferMode = false;
    g_plcFirmwareVersion = 0;
}

void TestPlcSettingsStream::cleanup()
{
    // Repeats the reset so that the globals a gates row sets do not carry over into the next slot.
    init();
}

void TestPlcSettingsStream::defaultRecordBytes()
{
    const QByteArray expected = hexFixture("plcsettings_default.hex");
    // With all passwords empty, a default record is 900 bytes.
    QCOMPARE(expected.size(), 900);
    const QByteArray bytes = writeSettings(defaultSettings());
    QCOMPARE(bytes.size(), 900);
    QCOMPARE(bytes.toHex(), expected.toHex());
    // digitalMax 65535 of AI0 at offset 44
    QCOMPARE(bytes.mid(44, 2), QByteArray::fromHex("ffff"));

    PlcSettings back;
    bool atEnd = false;
    QCOMPARE(readSettings(bytes, back, &atEnd), QDataStream::Ok);
    // atEnd shows the reader consumes exactly the bytes the writer produced.
    QVERIFY(atEnd);
    QVERIFY(back == defaultSettings());
}

void TestPlcSettingsStream::filledRecordBytesAndRoundTrip()
{
    const PlcSettings r = filledSettings();
    const QByteArray expected = hexFixture("plcsettings_filled.hex");
    // 907 = 900 plus the password bytes: 3 for "abc", 3 for "XYé" in Latin-1 and 1 for "m".
    QCOMPARE(expected.size(), 907);
    const QByteArray bytes = writeSettings(r);
    QCOMPARE(bytes.toHex(), expected.toHex());
    // Upload password "abc" with its flag: 01 03 61 62 63 at offset 11.
    QCOMPARE(bytes.mid(11, 5), QByteArray::fromHex("0103616263"));
    // Slot 0 compensation 1.5 at offset 131 + P + 3 (P = 3 + 3 + 1).
    QCOMPARE(bytes.mid(131 + 7 + 3, 4), QByteArray::fromHex("0000c03f"));

    PlcSettings back;
    bool atEnd = false;
    QCOMPARE(readSettings(bytes, back, &atEnd), QDataStream::Ok);
    QVERIFY(atEnd);
    QVERIFY(back == r);
}

void TestPlcSettingsStream::passwordForms_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("ascii") << "abc" << QByteArray::fromHex("03616263") << "abc";
    QTest::newRow("latin1") << QString::fromUtf8("é") << QByteArray::fromHex("01e9")
                            << QString::fromUtf8("é");
    // Characters outside Latin-1 are written as '?' (0x3f) and read back as "?", so this round
    // trip loses the password.
    QTest::newRow("outside latin1") << QString::fromUtf8("密") << QByteArray::fromHex("013f") << "?";
    QTest::newRow("empty") << QString() << QByteArray::fromHex("00") << QString();
}

void TestPlcSettingsStream::passwordForms()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, form);
    QFETCH(QString, readBack);
    PlcSettings r = defaultSettings();
    r.uploadPassword = password;
    r.downloadPassword = password;
    r.monitorPassword = password;
    const QByteArray bytes = writeSettings(r);
    // n is the password's byte count; each of the three passwords adds n bytes to the 900 of the
    // default record.
    const int n = form.size() - 1;
    QCOMPARE(bytes.size(), 900 + 3 * n);
    QCOMPARE(bytes.mid(12, form.size()), form);                 // upload
    // Each later password's offset moves by the lengths of the passwords before it: 4 bytes after
    // the upload form, then 2 bytes after the download form.
    QCOMPARE(bytes.mid(16 + n, form.size()), form);             // download
    QCOMPARE(bytes.mid(18 + 2 * n, form.size()), form);         // monitor

    PlcSettings back;
    // A stale value shows the reader overwrites the field, even when the stored password is empty.
    back.uploadPassword = "stale";
    QCOMPARE(readSettings(bytes, back), QDataStream::Ok);
    QCOMPARE(back.uploadPassword, readBack);
    QCOMPARE(back.downloadPassword, readBack);
    QCOMPARE(back.monitorPassword, readBack);
}

void TestPlcSettingsStream::overlongPasswordKeepsCountAndBytesInStep()
{
    PlcSettings r = defaultSettings();
    // 300 characters are capped at 255 on write. The count byte and the bytes that follow agree,
    // so the rest of the record stays aligned.
    r.uploadPassword = QString(300, 'p');
    const QByteArray bytes = writeSettings(r);
    QCOMPARE(bytes.size(), 900 + 255);
    QCOMPARE(quint8(bytes.at(12)), quint8(255));

    PlcSettings back;
    bool atEnd = false;
    QCOMPARE(readSettings(bytes, back, &atEnd), QDataStream::Ok);
    QVERIFY(atEnd);
    QCOMPARE(back.uploadPassword, QString(255, 'p'));
    // Truncation is the only change, so the rest of the record must compare equal.
    r.uploadPassword.truncate(255);
    QVERIFY(back == r);
}

void TestPlcSettingsStream::floatsAfterRecordAreSinglePrecision()
{
    const PlcSettings r = defaultSettings();
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    prepareStream(s);
    // prepareStream leaves double precision. writePlcSettings leaves single precision behind it,
    // so the float written afterwards takes 4 bytes: 900 + 4 = 904.
    QCOMPARE(s.floatingPointPrecision(), QDataStream::DoublePrecision);
    writePlcSettings(s, &r);
    s << 1.5f;
    QCOMPARE(bytes.size(), 904);
    QCOMPARE(bytes.right(4), QByteArray::fromHex("0000c03f"));

    // The trailing bytes stand for the next section; the reader must stop at the end of the record
    // and leave them unread.
    bytes.append(le32(0)); // something of the next section
    QDataStream in(bytes);
    prepareStream(in);
    PlcSettings back;
    readPlcSettings(in, &back);
    // The reader, too, leaves single precision behind it, so the following float is read as 4
    // bytes and gives 1.5.
    QCOMPARE(in.floatingPointPrecision(), QDataStream::SinglePrecision);
    float f = 0;
    in >> f;
    QCOMPARE(f, 1.5f);
}

void TestPlcSettingsStream::nullRecordAndPort()
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    // A null record or port writes nothing at all.
    writePlcSettings(s, nullptr);
    writePortIndexes(s, nullptr);
    QVERIFY(bytes.isEmpty());

    const QByteArray data = writeSettings(defaultSettings());
    QDataStream in(data);
    readPlcSettings(in, nullptr);
    readPortIndexes(in, nullptr);
    // A null target consumes nothing, so the stream position stays at 0.
    QCOMPARE(in.device()->pos(), 0);
}

void TestPlcSettingsStream::gates_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("fileDialog");
    QTest::addColumn<bool>("transfer");
    QTest::addColumn<uint>("firmware");
    // The items the form carries: module slots, keep flag, slot parameters, slot lists, COM1 station.
    QTest::addColumn<QString>("items");

    // Project versions, read at start-up or for the host (no dialog).
    QTest::newRow("v0") << 0 << false << false << 0u << "-----";
    QTest::newRow("v1") << 1 << false << false << 0u << "-----";
    QTest::newRow("v2") << 2 << false << false << 0u << "-----";
    QTest::newRow("v3") << 3 << false << false << 0u << "-----";
    QTest::newRow("v4") << 4 << false << false << 0u << "-----";
    QTest::newRow("v5") << 5 << false << false << 0u << "-----";
    QTest::newRow("v7") << 7 << false << false << 0u << "-----";
    // Read without the dialog, a form gains items from version 8 (S, K, P), 10 (L) and 20 (C).
    QTest::newRow("v8") << 8 << false << false << 0u << "SKP--";
    QTest::newRow("v9") << 9 << false << false << 0u << "SKP--";
    QTest::newRow("v10") << 10 << false << false << 0u << "SKPL-";
    QTest::newRow("v19") << 19 << false << false << 0u << "SKPL-";
    QTest::newRow("v20") << 20 << false << false << 0u << "SKPLC";
    // Through the Open dialog the module slots come from version 2, the keep flag from 5.
    QTest::newRow("open v1") << 1 << true << false << 0u << "-----";
    QTest::newRow("open v2") << 2 << true << false << 0u << "S----";
    QTest::newRow("open v4") << 4 << true << false << 0u << "S----";
    QTest::newRow("open v5") << 5 << true << false << 0u << "SK---";
    QTest::newRow("open v7") << 7 << true << false << 0u << "SK---";
    QTest::newRow("open v20") << 20 << true << false << 0u << "SKPLC";
    // From the PLC: firmware thresholds, each value itself and the one above.
    QTest::newRow("fw 0x900") << 20 << false << true << 0x900u << "SK---";
    QTest::newRow("fw 0x901") << 20 << false << true << 0x901u << "SKP--";
    QTest::newRow("fw 0x990") << 20 << false << true << 0x990u << "SKP--";
    QTest::newRow("fw 0x991") << 20 << false << true << 0x991u << "SKPL-";
    QTest::newRow("fw 0x1100") << 20 << false << true << 0x1100u << "SKPL-";
    QTest::newRow("fw 0x1101") << 20 << false << true << 0x1101u << "SKPLC";
    QTest::newRow("fw 0x570 open") << 20 << true << true << 0x570u << "S----";
    QTest::newRow("fw 0x571 open") << 20 << true << true << 0x571u << "SK---";
    QTest::newRow("fw 0xffffffff") << 20 << false << true << 0xFFFFFFFFu << "SKPLC";
    QTest::newRow("fw 0 v7") << 7 << false << true << 0u << "-----";
    QTest::newRow("fw 0x1101 v7") << 7 << false << true << 0x1101u << "--PLC";
}

void TestPlcSettingsStream::gates()
{
    QFETCH(int, version);
    QFETCH(bool, fileDialog);
    QFETCH(bool, transfer);
    QFETCH(uint, firmware);
    QFETCH(QString, items);
    // A letter in its position marks the item as present; a dash marks it as absent.
    const FormItems form{items[0] == 'S', items[1] == 'K', items[2] == 'P', items[3] == 'L',
                         items[4] == 'C'};

    const PlcSettings r = filledSettings();
    // The bytes come from encodeOldForm and not from writePlcSettings, so the reader is tested
    // against an independent description of each form.
    const QByteArray bytes = encodeOldForm(r, version, form);

    g_readProjectVersion = version;
    g_fileDialogRunning = fileDialog;
    g_transferMode = transfer;
    g_plcFirmwareVersion = firmware;

    // before holds non-default buffer indexes and a stale password, so kept fields and overwritten
    // fields can be told apart.
    PlcSettings before = defaultSettings();
    before.com0.bufferIndex = 0x11;
    before.com1.bufferIndex = 0x22;
    before.uploadPassword = "old";
    PlcSettings back = before;
    bool atEnd = false;
    QCOMPARE(readSettings(bytes, back, &atEnd), QDataStream::Ok);
    QVERIFY2(atEnd, "the reader must take exactly the items of the form");
    const PlcSettings expected = expectedAfterRead(r, before, version, form);
    QVERIFY(back == expected);
}

void TestPlcSettingsStream::truncatedAtEveryByte()
{
    const QByteArray full = writeSettings(filledSettings());
    // Every proper prefix, from empty up to one byte short, must give a status other than Ok.
    for (int n = 0; n < full.size(); ++n) {
        PlcSettings back;
        back.resetToDefaults();
        const QDataStream::Status st = readSettings(full.left(n), back);
        QVERIFY2(st != QDataStream::Ok, qPrintable(QString("prefix %1").arg(n)));
        // Even a failed read leaves four input and four output channels in each slot, so code
        // indexing those lists stays in range.
        for (const ExpansionModuleSetting& m : back.expansionModules) {
            QCOMPARE(m.inputs.size(), 4);
            QCOMPARE(m.outputs.size(), 4);
        }
    }
}

void TestPlcSettingsStream::damagedCounts_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<qint32>("count");
    // Offsets of the counts in a record with empty passwords.
    const struct { const char* name; int offset; } counts[] = {
        {"AI0-AI3", 38}, {"AO", 78}, {"AI4-AI7", 203}, {"AO registers", 243},
        {"slots", 255}, {"slot 0 inputs", 259}, {"slot 7 outputs", 259 + 7 * 80 + 40}};
    for (const auto& c : counts) {
        // A negative count, the extremes and a count larger than the data must all be reported as
        // ReadCorruptData.
        QTest::newRow(qPrintable(QString("%1 negative").arg(c.name))) << c.offset << qint32(-1);
        QTest::newRow(qPrintable(QString("%1 min").arg(c.name))) << c.offset << qint32(INT_MIN);
        QTest::newRow(qPrintable(QString("%1 huge").arg(c.name))) << c.offset << qint32(INT_MAX);
        QTest::newRow(qPrintable(QString("%1 beyond data").arg(c.name))) << c.offset << qint32(1000);
    }
}

void TestPlcSettingsStream::damagedCounts()
{
    QFETCH(int, offset);
    QFETCH(qint32, count);
    QByteArray bytes = writeSettings(defaultSettings());
    // Confirms that the offset really points at a count: 8 for the slot block, 4 for the others.
    QCOMPARE(bytes.mid(offset, 4), le32(offset == 255 ? 8 : 4));
    bytes.replace(offset, 4, le32(count));

    PlcSettings back;
    QCOMPARE(readSettings(bytes, back), QDataStream::ReadCorruptData);
    for (const ExpansionModuleSetting& m : back.expansionModules) {
        QCOMPARE(m.inputs.size(), 4);
        QCOMPARE(m.outputs.size(), 4);
    }
}

void TestPlcSettingsStream::surplusEntriesAreDroppedAndStreamStaysAligned()
{
    // Nine bytes, one channel entry in the list form.
    const QByteArray extraChannel = QByteArray::fromHex("01020304050607ffff");
    QByteArray bytes = writeSettings(defaultSettings());
    // Output block (offset 78): five entries, the fifth beyond the record's four outputs.
    bytes.replace(78, 4, le32(5));
    // Output entries are 6 bytes, so the fifth entry goes right after the four at 82 + 24.
    bytes.insert(82 + 24, QByteArray::fromHex("01aaaabbbb05"));
    // Slot block: nine slots, the ninth with one input and one output channel.
    const int slotCount = 255 + 6;
    QCOMPARE(bytes.mid(slotCount, 4), le32(8));
    bytes.replace(slotCount, 4, le32(9));
    // Eight slots of 80 bytes span 640; the ninth slot is appended after them with one-entry
    // lists.
    bytes.insert(slotCount + 4 + 640, le32(1) + extraChannel + le32(1) + extraChannel);
    // Slot 0 input list: six entries in a list of four.
    const int list0 = slotCount + 4;
    bytes.replace(list0, 4, le32(6));
    bytes.insert(list0 + 4 + 36, extraChannel + extraChannel);

    PlcSettings back;
    bool atEnd = false;
    // Surplus entries are reported as ReadCorruptData, yet atEnd shows that the reader skipped
    // over their bytes instead of stopping.
    QCOMPARE(readSettings(bytes, back, &atEnd), QDataStream::ReadCorruptData);
    QVERIFY(atEnd);
    // Everything the record can hold was read in place; the last byte is still COM1's station.
    QVERIFY(back == defaultSettings());
}

QTEST_GUILESS_MAIN(TestPlcSettingsStream)
#include "tst_plcsettingsstream.moc"
