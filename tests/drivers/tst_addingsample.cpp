// The driver docs/adding.md's step 1 shows, compiled as the page has it (its two blocks,
// written into the build tree by tst_addingsample.cmake): the constructor hands the base the
// driver's own table, with every function the framework calls without asking, and the
// framework runs on it as the fuzz target of step 7 drives it (the asan build: under UBSan).
// What the page leaves to the protocol is the least that answers: a frame per request, the
// data of a reply into the mirror.
#include "sampledriver.cpp"

#include "FuzzDriver.h"

#include <QtTest>

#include <memory>

namespace {

constexpr int ReplyHeader = 4;

int placeCyclic(const PlcDriver&, RW_VAR& tmpl, int count, int& total, int& unit, int& step)
{
    total = count;
    unit = 32;
    step = 1;
    return tmpl.regType == sampledriver::D ? 0 : 1;
}

void mergeCyclic(PlcDriver& d, QVector<QList<RW_VAR>>& lists)
{
    for (const QList<RW_VAR>& list : lists)
        d.readList += list;
}

bool shapeMultiCyclic(const PlcDriver& d, RW_VAR& tmpl, int count, int& total, int& unit, int& step)
{
    placeCyclic(d, tmpl, count, total, unit, step);
    return true;
}

bool shapeOnce(const PlcDriver&, RW_VAR&, int, int& unit, int& step)
{
    unit = 32;
    step = 1;
    return true;
}

DriverHooks::HostWrite hostWriteKind(int regType)
{
    return regType == sampledriver::D ? DriverHooks::WordBlocks : DriverHooks::BitByBit;
}

int hostWriteBlockWords(const PlcDriver&)
{
    return 32;
}

void remoteReadSizes(const RW_VAR& var, int& replyLength, int& header, int& data)
{
    data = 2 * var.length;
    header = ReplyHeader;
    replyLength = header + data;
}

unsigned short* area(sampledriver& d, int regType, qint64& size)
{
    size = regType == sampledriver::D ? std::size(d.dArea) : std::size(d.mArea);
    return regType == sampledriver::D ? d.dArea : d.mArea;
}

} // namespace

int sampledriver::StringAddressToInt(int regType, const QString& text)
{
    bool ok = false;
    const int address = text.toInt(&ok);
    return ok && address >= 0 && address < registerSpan(regType).size ? address : -1;
}

RegisterSpan sampledriver::registerSpan(int regType)
{
    RegisterSpan span;
    span.size = regType == D ? sizeof(dArea) / sizeof(dArea[0]) : regType == M ? sizeof(mArea) / sizeof(mArea[0]) : 0;
    return span;
}

void sampledriver::ReadRegister(RW_VAR* var)
{
    queueFrame(*var, "R" + QByteArray::number(var->address), ReplyHeader + 2 * var->length, ReplyHeader,
               2 * var->length);
    startRequest(1);
}

void sampledriver::WriteRegister(RW_VAR* var)
{
    queueFrame(*var, "W" + QByteArray::number(var->address) + var->value, ReplyHeader, 0, 0);
    startRequest(1);
}

int sampledriver::CheckGetData(QByteArray*, int length)
{
    if (requestQueue.isEmpty() || length != requestQueue.first().replyLength)
        return 0;
    return requestQueue.first().replyDataLength > 0 ? 1 : 2;
}

void sampledriver::SaveToLocalDataErea(QByteArray* reply)
{
    const Protocol& request = requestQueue.first();
    RW_VAR var = request.var;
    var.value = reply->mid(request.replyHeaderLength, request.replyDataLength);
    writeLocal(var);
}

void sampledriver::writeLocal(const RW_VAR& var)
{
    qint64 size = 0;
    unsigned short* words = area(*this, var.regType, size);
    for (int i = 0; i + 1 < var.value.size() && var.address + i / 2 < size; i += 2)
        words[var.address + i / 2] = quint8(var.value[i]) | quint8(var.value[i + 1]) << 8;
}

void sampledriver::readLocal(int regType, int address, int, QByteArray* out, int count)
{
    qint64 size = 0;
    const unsigned short* words = area(*this, regType, size);
    for (int i = 0; i < count && address + i < size; ++i)
        out->append(char(words[address + i] & 0xFF)).append(char(words[address + i] >> 8));
}

class TestAddingSample : public QObject
{
    Q_OBJECT

private slots:
    // The base holds the driver's own table: the operations by name, the shapes, the span.
    void baseHoldsTheDriversTable()
    {
        const auto d = std::make_unique<sampledriver>();
        const DriverHooks& h = d->hooks;
        QVERIFY(h.registerSpan == &sampledriver::registerSpan);
        QVERIFY(h.stringAddressToInt == &sampledriver::StringAddressToInt);
        for (const bool set : {h.readRegister != nullptr, h.writeRegister != nullptr, h.checkGetData != nullptr,
                               h.saveToLocal != nullptr, h.writeLocal != nullptr, h.readLocal != nullptr,
                               h.placeCyclic != nullptr, h.mergeCyclic != nullptr, h.shapeMultiCyclic != nullptr,
                               h.shapeOnce != nullptr, h.hostWriteKind != nullptr,
                               h.hostWriteBlockWords != nullptr, h.remoteReadSizes != nullptr})
            QVERIFY(set);
        QVERIFY(h.handShake == nullptr || h.checkHSReturn != nullptr);
        QVERIFY(h.cyclicListCount > 0);
        QVERIFY(h.remoteWriteReplyLength > 0 || h.remoteWriteReplyFor != nullptr);
    }

    // A host's cyclic read and its reply: the words reach the mirror and the host reads them back.
    void readReachesTheMirror()
    {
        const auto d = std::make_unique<sampledriver>();
        COM_INFO ci{};
        ci.frameLimit = 1;
        ci.retryLimit = 1;
        ci.localLink = 1;
        d->SetComInfo(&ci);
        HOST_VAR var{};
        var.regType = sampledriver::D;
        var.addressText = QStringLiteral("100");
        var.count = 2;
        QList<HOST_VAR*> list{&var};
        QCOMPARE(d->ReCreatReadVarList(&list), 1);
        const Protocol* request = d->ComCommunication();
        QVERIFY(request);
        QByteArray reply = QByteArray(ReplyHeader, '\0') + QByteArray::fromHex("3412cdab");
        QVERIFY(d->DataCom(&reply, int(reply.size())));
        QByteArray words;
        QCOMPARE(d->GetRegisterData(1, sampledriver::D, QStringLiteral("100"), 1, &words, 2), 1);
        QCOMPARE(words.toHex(), QByteArray("3412cdab"));
    }

    // Every request kind of the fuzz target, with a reply of its bytes, and an address text.
    void fuzzTargetRuns_data()
    {
        QTest::addColumn<QByteArray>("input");
        // mode, register type, frame limit, flags; then per kind its own bytes.
        QTest::newRow("cyclic read") << QByteArray::fromHex("0000050100000010000400000000000000000000");
        QTest::newRow("write") << QByteArray::fromHex("0100050500000020000200000000");
        QTest::newRow("one-shot read") << QByteArray::fromHex("02010509000000050003000000000000");
        QTest::newRow("address text") << QByteArray::fromHex("0300050000083132");
        QTest::newRow("multi-station read") << QByteArray::fromHex("0000050304000010000400000000000000000000");
    }
    void fuzzTargetRuns()
    {
        QFETCH(QByteArray, input);
        QCOMPARE(fuzzing::oneInput<sampledriver>(reinterpret_cast<const uint8_t*>(input.constData()),
                                                 size_t(input.size()), sampledriver::TypeCount),
                 0);
    }
};

QTEST_GUILESS_MAIN(TestAddingSample)
#include "tst_addingsample.moc"
