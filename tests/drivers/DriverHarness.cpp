#include "DriverHarness.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutexLocker>
#include <QProcess>

#include <atomic>
#include <thread>

namespace {
QMutex g_callbackMutex;
QList<DriverHarness::CallbackCall> g_callbacks;
QList<QList<int>> g_notices;
} // namespace

DriverHarness::DriverHarness(const QString& libraryPath) : library(libraryPath)
{
    info.frameLimit = 32;
    info.retryLimit = 2;
    info.defaultStation = 2;
    info.localLink = 1;
    info.writeMode = 2;
    info.callbackParam = 1234;
}

DriverHarness::~DriverHarness() = default;

bool DriverHarness::load(bool withEnableEthernet, QString* error)
{
    if (!library.load()) {
        *error = library.errorString();
        return false;
    }
    bool ok = true;
    auto resolve = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(library.resolve(name));
        if (!fn) {
            ok = false;
            *error += QString::fromLatin1(name) + QLatin1Char(' ');
        }
    };
    resolve(SetComInfo, "SetComInfo");
    resolve(RegistCallBackFuncIntf, "RegistCallBackFuncIntf");
    resolve(FlashLocalRegister, "FlashLocalRegister");
    resolve(AddListReadVar, "AddListReadVar");
    resolve(ReCreatReadVarList, "ReCreatReadVarList");
    resolve(AddListWriteVar, "AddListWriteVar");
    resolve(AddListOnceReadVar, "AddListOnceReadVar");
    resolve(ComCommunication, "ComCommunication");
    resolve(DataCom, "DataCom");
    resolve(QueryFinishFlag, "QueryFinishFlag");
    resolve(GetRegisterData, "GetRegisterData");
    resolve(SetRegisterData, "SetRegisterData");
    resolve(PLCAddressChangeIntef, "PLCAddressChangeIntef");
    if (withEnableEthernet)
        resolve(EnableEthernet, "EnableEthernet");
    return ok;
}

void DriverHarness::setUp()
{
    SetComInfo(&info);
    RegistCallBackFuncIntf(recordCallback, recordNotice);
    FlashLocalRegister(localBytes, localWords, 0);
}

void DriverHarness::addHostVar(int regType, const QString& addressText, int count, int station)
{
    auto v = std::make_unique<HOST_VAR>();
    v->regType = static_cast<unsigned char>(regType);
    v->station = static_cast<unsigned char>(station);
    v->addressText = addressText;
    v->text = QStringLiteral("host ") + addressText;
    v->count = count;
    hostVars.append(v.get());
    hostStore.push_back(std::move(v));
}

void DriverHarness::clearHostVars()
{
    hostVars.clear();
    hostStore.clear();
}

DriverHarness::Exchange DriverHarness::runOnce(const Responder& responder)
{
    Exchange x;
    Protocol* p = ComCommunication();
    if (!p)
        return x;
    x.sent = true;
    x.request = p->frame.left(p->frameLength);
    if (p->replyLength != 0)
        x.reply = responder(x.request);
    QByteArray reply = x.reply.value_or(QByteArray());
    RW_VAR* r = DataCom(&reply, int(reply.size()));
    x.status = r->status;
    x.result = *r;
    return x;
}

QByteArray DriverHarness::mirror(int regType, const QString& addressText, int count)
{
    QByteArray out;
    GetRegisterData(0, regType, addressText, info.defaultStation, &out, count);
    return out;
}

void DriverHarness::recordCallback(int param, int id0, int id1, int result)
{
    QMutexLocker lock(&g_callbackMutex);
    g_callbacks.append({param, id0, id1, result});
}

void DriverHarness::recordNotice(const QList<RW_VAR>* list, int id0, int flag)
{
    QMutexLocker lock(&g_callbackMutex);
    g_notices.append({id0, flag, list ? int(list->size()) : -1});
}

QList<QList<int>> DriverHarness::notices()
{
    QMutexLocker lock(&g_callbackMutex);
    return g_notices;
}

QString DriverHarness::libraryPath(const QString& fileName)
{
    QString dir = qEnvironmentVariable("LADDER_BIN_DIR");
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath();
    return dir + QLatin1Char('/') + fileName;
}

QStringList DriverHarness::definedDynamicSymbols(const QString& path, QString* error)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                    QStringLiteral("--format=posix"), path});
    if (!nm.waitForFinished(60000) || nm.exitCode() != 0) {
        *error = QString::fromLocal8Bit(nm.readAllStandardError()) + nm.errorString();
        return {};
    }
    QStringList names;
    for (const QString& line : QString::fromLatin1(nm.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        names << line.section(QLatin1Char(' '), 0, 0);
    names.sort();
    return names;
}

int DriverHarness::runUnderLoad(const Load& load, const Responder& responder, int frames, int* lastWord)
{
    std::atomic<bool> stop{false};
    std::atomic<int> writes{0};
    std::atomic<int> last{-1};
    std::thread writer([&] {
        int n = 0;
        while (!stop) {
            const QByteArray word = QByteArray(1, char(n & 0x7F)) + QByteArray(1, '\x01');
            SetRegisterData(QStringLiteral("w"), load.wordType, load.wordText, 0, word, 1, 0, 0);
            last = n & 0x7F;
            SetRegisterData(QStringLiteral("b"), load.bitType, load.bitText, 0, QByteArray(1, char(n & 1)), 1, 0, 0);
            QByteArray out;
            GetRegisterData(0, load.wordType, load.wordText, info.defaultStation, &out, 1);
            ++n;
            ++writes;
        }
    });
    std::thread lists([&] {
        int n = 0;
        while (!stop) {
            RW_VAR once;
            once.id0 = 9;
            once.id1 = n++;
            once.regType = load.onceType;
            once.addressText = load.onceText;
            once.length = 2;
            once.link = info.localLink;
            AddListOnceReadVar(&once, 0);
            if (n % 50 == 0)
                ReCreatReadVarList(&hostVars);
            std::this_thread::yield();
        }
    });
    int sent = 0, failed = 0;
    while (sent < frames || writes < 200) {
        const Exchange x = runOnce(responder);
        if (x.sent) {
            ++sent;
            failed += x.status != 1;
        }
    }
    stop = true;
    writer.join();
    lists.join();
    for (int i = 0; i < 5000; ++i)
        runOnce(responder);
    *lastWord = last;
    return failed;
}

QList<DriverHarness::CallbackCall> DriverHarness::callbacks()
{
    QMutexLocker lock(&g_callbackMutex);
    return g_callbacks;
}

void DriverHarness::clearCallbacks()
{
    QMutexLocker lock(&g_callbackMutex);
    g_callbacks.clear();
    g_notices.clear();
}

// ---- pcap ----

namespace {

void put16(QByteArray& a, quint16 v)
{
    a.append(char(v >> 8));
    a.append(char(v & 0xFF));
}

void put32(QByteArray& a, quint32 v)
{
    put16(a, quint16(v >> 16));
    put16(a, quint16(v & 0xFFFF));
}

void putLe32(QByteArray& a, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        a.append(char((v >> (8 * i)) & 0xFF));
}

void putLe16(QByteArray& a, quint16 v)
{
    a.append(char(v & 0xFF));
    a.append(char(v >> 8));
}

quint16 ipChecksum(const QByteArray& header)
{
    quint32 sum = 0;
    for (int i = 0; i + 1 < header.size(); i += 2)
        sum += quint32(quint8(header[i])) << 8 | quint8(header[i + 1]);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum);
}

QByteArray tcpPacket(bool fromClient, quint32 seq, quint32 ack, const QByteArray& payload, quint16 id)
{
    const quint32 client = 0x0A000001, plc = 0x0A000002;
    QByteArray ip;
    ip.append("\x45\x00", 2);
    put16(ip, quint16(40 + payload.size()));
    put16(ip, id);
    ip.append("\x40\x00\x40\x06\x00\x00", 6);
    put32(ip, fromClient ? client : plc);
    put32(ip, fromClient ? plc : client);
    const quint16 sum = ipChecksum(ip);
    ip[10] = char(sum >> 8);
    ip[11] = char(sum & 0xFF);
    QByteArray tcp;
    put16(tcp, fromClient ? 49152 : 102);
    put16(tcp, fromClient ? 102 : 49152);
    put32(tcp, seq);
    put32(tcp, ack);
    tcp.append("\x50\x18\xFF\xFF\x00\x00\x00\x00", 8);
    return ip + tcp + payload;
}

} // namespace

bool writeIsoOnTcpPcap(const QString& path, const QList<DriverHarness::Exchange>& exchanges)
{
    QByteArray out;
    putLe32(out, 0xA1B2C3D4);
    putLe16(out, 2);
    putLe16(out, 4);
    putLe32(out, 0);
    putLe32(out, 0);
    putLe32(out, 65535);
    putLe32(out, 101);      // LINKTYPE_RAW: IPv4 packets
    quint32 clientSeq = 1000, plcSeq = 5000, ts = 0;
    quint16 id = 1;
    auto packet = [&](bool fromClient, const QByteArray& payload) {
        const QByteArray p = fromClient ? tcpPacket(true, clientSeq, plcSeq, payload, id++)
                                        : tcpPacket(false, plcSeq, clientSeq, payload, id++);
        (fromClient ? clientSeq : plcSeq) += quint32(payload.size());
        putLe32(out, ++ts);
        putLe32(out, 0);
        putLe32(out, quint32(p.size()));
        putLe32(out, quint32(p.size()));
        out.append(p);
    };
    for (const DriverHarness::Exchange& x : exchanges) {
        if (!x.sent)
            continue;
        packet(true, x.request);
        if (x.reply && !x.reply->isEmpty())
            packet(false, *x.reply);
    }
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(out) == out.size();
}
