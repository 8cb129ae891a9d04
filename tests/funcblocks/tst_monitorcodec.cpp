// The values of the PID and pulse-output monitors: text to value bytes, value bytes to text
// and the trend block, each checked against an independent encoder written with python3's
// struct (data/monitor_codec.py) and, where given, against the known vectors.

#include <QtTest>

#include <QProcess>

#include "funcblocks/MonitorValueCodec.h"
#include "funcblocks/PidMonitorList.h"

namespace {

// The python encoder's answer to one request line.
QString pythonAnswer(const QString &request)
{
    // The script is found under LADDER_SOURCE_DIR, and the request is one tab-separated line whose
    // first field names the codec ("pid", "pulse", "format" or "trend"). Any failure comes back as
    // a bracketed marker text that no hex answer can equal, so the calling QCOMPARE fails and
    // shows python's stderr instead of hanging.
    const QString script = qEnvironmentVariable("LADDER_SOURCE_DIR")
                           + QStringLiteral("/tests/funcblocks/data/monitor_codec.py");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {script});
    if (!python.waitForStarted(10000))
        return QStringLiteral("<python3 did not start>");
    python.write(request.toUtf8() + '\n');
    // Closing the write side gives the script end of input after its single line, so it can answer
    // and exit instead of waiting for more.
    python.closeWriteChannel();
    // A non-zero exit counts as failure even if something was printed; trimmed() drops the
    // trailing newline so the answer compares with hexOf's text.
    if (!python.waitForFinished(20000) || python.exitCode() != 0)
        return QStringLiteral("<python3 failed: %1>").arg(QString::fromUtf8(python.readAllStandardError()));
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

QString hexOf(const QVector<quint8> &bytes)
{
    // An empty vector is written "-", the same mark the data tables and the python script use for
    // refused input, so a refusal compares equal on both sides.
    if (bytes.isEmpty())
        return QStringLiteral("-");
    QByteArray raw;
    for (quint8 b : bytes)
        raw.append(char(b));
    return QString::fromLatin1(raw.toHex());
}

QVector<quint8> bytesOf(const QString &hex)
{
    QVector<quint8> out;
    // QByteArray::fromHex skips characters that are not hex digits; an empty string yields no
    // bytes.
    for (char c : QByteArray::fromHex(hex.toLatin1()))
        out.append(quint8(c));
    return out;
}

// Fourteen entries whose entries 11, 12 and 14 carry the words given ("none": no bytes).
QVector<stGraphIOElemVar> trendEntries(const QString &out, const QString &in, const QString &sv)
{
    // Indices are zero-based here, so 10, 11 and 13 are the comment's entries 11, 12 and 14; the
    // other eleven stay default-constructed.
    QVector<stGraphIOElemVar> list(14);
    const auto put = [&](int entry, const QString &value) {
        // A number is stored high byte first with an extra 0xEE after it, e.g. 500 gives {0x01,
        // 0xF4, 0xEE}; quint8 keeps the low eight bits, so 65535 gives {0xFF, 0xFF, 0xEE}. "none"
        // leaves a lone byte 0x12, the case of the row "a value not yet read is 0".
        list[entry].vecValue = value == QLatin1String("none")
                                   ? QVector<quint8>{0x12}
                                   : QVector<quint8>{quint8(value.toInt() >> 8), quint8(value.toInt()), 0xEE};
    };
    put(10, out);
    put(11, in);
    put(13, sv);
    return list;
}

} // namespace

class tst_monitorcodec : public QObject
{
    Q_OBJECT

private slots:
    void pidField_data();
    void pidField();
    void pulseField_data();
    void pulseField();
    void shownText_data();
    void shownText();
    void trendBlock_data();
    void trendBlock();
    void trendBlockNeedsTheWholeList();
    void paramListAddressesTheBlock();
    void mergeAndCopyBack();
};

void tst_monitorcodec::pidField_data()
{
    // width is the field's size in bytes: 4 for a float, 2 for a word.
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("known"); // "" none given; "-" refused
    // Float rows accept surrounding blanks, exponents and integer text; 0.1 is stored low word
    // first, cccd then 3dcc.
    QTest::newRow("float 0.1") << 4 << "0.1" << "cccd3dcc";
    QTest::newRow("float with blanks and exponent") << 4 << " 1e-3 " << "";
    QTest::newRow("float negative") << 4 << "-1234.5" << "";
    QTest::newRow("float integer text") << 4 << "100" << "";
    QTest::newRow("float not a number") << 4 << "abc" << "-";
    QTest::newRow("float empty") << 4 << "" << "-";
    // Words take both signed and unsigned text, -32768 through 65535, so -1 and 65535 both give
    // ffff while 65536 and -32769 are refused.
    QTest::newRow("word -1") << 2 << "-1" << "ffff";
    // A fraction is cut toward zero before encoding: 3.9 gives 3 (0003) and -3.9 gives -3 (fffd).
    QTest::newRow("word 3.9 truncated") << 2 << "3.9" << "0003";
    QTest::newRow("word -3.9 truncated") << 2 << "-3.9" << "fffd";
    QTest::newRow("word 65535") << 2 << "65535" << "ffff";
    QTest::newRow("word -32768") << 2 << "-32768" << "8000";
    QTest::newRow("word 70000 out of range") << 2 << "70000" << "-";
    QTest::newRow("word 65536 out of range") << 2 << "65536" << "-";
    QTest::newRow("word -32769 out of range") << 2 << "-32769" << "-";
    QTest::newRow("word letters") << 2 << "1a" << "-";
}

void tst_monitorcodec::pidField()
{
    QFETCH(int, width);
    QFETCH(QString, text);
    QFETCH(QString, known);
    // Every row is checked against python, and rows with a known vector against that too, so a
    // mistake shared by both encoders is still caught.
    const QString got = hexOf(pidTextToValueBytes(text, width));
    QCOMPARE(got, pythonAnswer(QStringLiteral("pid\t%1\t%2").arg(width).arg(text)));
    if (!known.isEmpty())
        QCOMPARE(got, known);
}

void tst_monitorcodec::pulseField_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("unsignedRange");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("known");
    // unsignedRange selects 0..65535 for a word instead of -32768..32767; 70000 is refused at two
    // bytes but fits four, where it is written low word first, 1170 then 0001.
    QTest::newRow("PLSY 500") << 2 << true << "500" << "01f4";
    QTest::newRow("PLSF 70000") << 2 << true << "70000" << "-";
    QTest::newRow("DPLSF 70000") << 4 << true << "70000" << "11700001";
    QTest::newRow("DRVI -5") << 2 << false << "-5" << "fffb";
    QTest::newRow("PLSR -5") << 2 << true << "-5" << "-";
    QTest::newRow("signed 32767") << 2 << false << "32767" << "7fff";
    QTest::newRow("signed 32768") << 2 << false << "32768" << "-";
    QTest::newRow("unsigned 65535") << 2 << true << "65535" << "ffff";
    QTest::newRow("32-bit minimum") << 4 << false << "-2147483648" << "00008000";
    QTest::newRow("beyond 32 bits") << 4 << true << "2147483648" << "-";
    QTest::newRow("decimal point") << 2 << true << "1.5" << "-";
    QTest::newRow("letters") << 2 << true << "abc" << "-";
    // With one byte only the low byte of 300 (0x12C) is kept, giving 2c, and no refusal applies.
    QTest::newRow("one byte") << 1 << true << "300" << "2c";
}

void tst_monitorcodec::pulseField()
{
    QFETCH(int, width);
    QFETCH(bool, unsignedRange);
    QFETCH(QString, text);
    QFETCH(QString, known);
    const QString got = hexOf(pulseTextToValueBytes(text, width, unsignedRange));
    // The two-argument arg fills %2 with "u" or "s" and %3 with the text.
    QCOMPARE(got, pythonAnswer(QStringLiteral("pulse\t%1\t%2\t%3")
                                   .arg(width).arg(unsignedRange ? "u" : "s", text)));
    if (!known.isEmpty())
        QCOMPARE(got, known);
}

void tst_monitorcodec::shownText_data()
{
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<bool>("asFloat");
    QTest::addColumn<QString>("known");
    QTest::newRow("float 0.1") << "cccd3dcc" << true << "0.1";
    QTest::newRow("float 1234.5") << "5000449a" << true << "1234.5";
    // An integer too long for plain digits comes out with six significant digits, so 1234567 shows
    // as 1.23457e+06.
    QTest::newRow("32 bits 1234567") << "d6870012" << false << "1.23457e+06";
    QTest::newRow("word 65535") << "ffff" << false << "65535";
    QTest::newRow("word 500") << "01f4" << false << "500";
    QTest::newRow("bit") << "01" << false << "1";
    // Three bytes fit no width and show nothing, as do no bytes.
    QTest::newRow("three bytes") << "010203" << false << "";
    QTest::newRow("no bytes") << "" << false << "";
}

void tst_monitorcodec::shownText()
{
    QFETCH(QString, bytes);
    QFETCH(bool, asFloat);
    QFETCH(QString, known);
    const QString got = formatPidValue(bytesOf(bytes), asFloat);
    QCOMPARE(got, known);
    // Empty and three-byte inputs are only checked against their known empty text; the rest also
    // go to python, whose empty answer is the two characters "" since a trimmed empty line could
    // not be told from no output.
    if (!bytes.isEmpty() && bytes.size() != 6) {
        QString expected = pythonAnswer(QStringLiteral("format\t%1\t%2").arg(bytes, asFloat ? "f" : "i"));
        QCOMPARE(got, expected == QLatin1String("\"\"") ? QString() : expected);
    }
}

void tst_monitorcodec::trendBlock_data()
{
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("sv");
    QTest::addColumn<QString>("known");
    QTest::newRow("500, 1234, 1000") << "500" << "1234" << "1000" << "0000fa4300409a4400007a4400000000";
    // 65535 and 32768 would be negative as signed words, so this row checks they are read
    // unsigned.
    QTest::newRow("words read unsigned") << "65535" << "32768" << "0" << "";
    QTest::newRow("a value not yet read is 0") << "none" << "7" << "none" << "";
}

void tst_monitorcodec::trendBlock()
{
    QFETCH(QString, out);
    QFETCH(QString, in);
    QFETCH(QString, sv);
    QFETCH(QString, known);
    const QByteArray block = pidTrendBlock(trendEntries(out, in, sv));
    // The block is 16 bytes whatever the values, unread ones included.
    QCOMPARE(block.size(), 16);
    const QString got = QString::fromLatin1(block.toHex());
    QCOMPARE(got, pythonAnswer(QStringLiteral("trend\t%1\t%2\t%3").arg(out, in, sv)));
    if (!known.isEmpty())
        QCOMPARE(got, known);
}

void tst_monitorcodec::trendBlockNeedsTheWholeList()
{
    // With fewer than fourteen entries, here none or thirteen, no block is made.
    QVERIFY(pidTrendBlock({}).isEmpty());
    QVERIFY(pidTrendBlock(QVector<stGraphIOElemVar>(13)).isEmpty());
}

// Operand 3 D100: D100, D102 ... D112 as 32 bits, D114 ... D117 as words, then IN, OUT, SV.
void tst_monitorcodec::paramListAddressesTheBlock()
{
    // Six operands as the PID box holds them; ops[3], ops[4] and ops[5] become the list's last
    // three entries, the Y output keeping its kind.
    QVector<stGraphIOElemVar> ops(6);
    for (stGraphIOElemVar &op : ops)
        op.eRegType = REG_D;
    ops[0].eRegType = ops[1].eRegType = REG_K;
    ops[2].nAddr = 100;
    ops[2].strVarName = QStringLiteral("pidBlock");
    ops[3].nAddr = 20;
    ops[4].eRegType = REG_Y;
    ops[4].nAddr = 5;
    ops[5].nAddr = 22;
    const QVector<stGraphIOElemVar> list = buildPidParamList(ops);
    QCOMPARE(list.size(), 14);
    // The seven 32-bit entries step by two registers from the block start, the four words follow
    // one register apart, and the last three carry the operands' own addresses.
    const int numbers[] = {100, 102, 104, 106, 108, 110, 112, 114, 115, 116, 117, 20, 5, 22};
    for (int i = 0; i < 14; ++i) {
        QCOMPARE(list.at(i).nAddr, numbers[i]);
        QCOMPARE(list.at(i).nWidth, quint32(i < 7 ? 4 : 2));
    }
    QCOMPARE(list.at(0).strVarName, QStringLiteral("pidBlock"));
    QCOMPARE(list.at(12).eRegType, REG_Y);
    // Five operands are not enough, so the list comes back empty.
    QVERIFY(buildPidParamList(ops.mid(0, 5)).isEmpty());
}

// The merge lists each variable once (kind, number and width); the copy-back takes the bytes of
// the first element that is the same operand, unless that one was not fetched yet.
void tst_monitorcodec::mergeAndCopyBack()
{
    const auto d = [](int number, quint32 width, QVector<quint8> bytes = {}) {
        stGraphIOElemVar op;
        op.eRegType = REG_D;
        op.nAddr = number;
        op.nWidth = width;
        op.vecValue = bytes;
        return op;
    };
    // The list already holds D100 as a word and D7; D100 as 32 bits differs in width and is added
    // as a new variable, D7 is skipped and D8 is added once.
    QVector<stGraphIOElemVar> list{d(100, 2, {0, 9}), d(7, 2, {0, 7})};
    const QVector<stGraphIOElemVar> entries{d(100, 4), d(7, 2), d(8, 2), d(8, 2), d(9, 2)};
    mergeIntoMonitorList(list, entries);
    QCOMPARE(list.size(), 5); // D100 (32 bits), D8 once, D9
    QCOMPARE(list.at(2).nAddr, 100);
    QCOMPARE(list.at(2).nWidth, 4u);
    QCOMPARE(list.at(3).nAddr, 8);
    QCOMPARE(list.at(4).nAddr, 9);
    list[2].vecValue = {0xCC, 0xCD, 0x3D, 0xCC};
    list[3].vecValue = {0, 8};
    // The copy-back matches the 32-bit D100 to list[2], not the two-byte D100 at list[0], so width
    // is part of the match.
    QVector<stGraphIOElemVar> shown{d(100, 4, {1, 1, 1, 1}), d(7, 2), d(8, 2), d(9, 2, {0, 1}), d(10, 2, {0, 2})};
    copyMonitoredValues(shown, list);
    QCOMPARE(shown.at(0).vecValue, QVector<quint8>({0xCC, 0xCD, 0x3D, 0xCC}));
    QCOMPARE(shown.at(1).vecValue, QVector<quint8>({0, 7}));
    QCOMPARE(shown.at(2).vecValue, QVector<quint8>({0, 8}));
    QCOMPARE(shown.at(3).vecValue, QVector<quint8>({0, 1})); // listed, not fetched yet
    QCOMPARE(shown.at(4).vecValue, QVector<quint8>({0, 2})); // not listed
}

QTEST_GUILESS_MAIN(tst_monitorcodec)
#include "tst_monitorcodec.moc"
