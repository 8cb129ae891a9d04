/*
 * Drives a driver shared library from the host side in tests. load resolves its C exports into
 * function-pointer members. setUp then hands over the COM_INFO record, the two static recorders
 * and the local register arrays, and each runOnce performs one turn of the loop: ComCommunication
 * builds a frame, a responder answers it and DataCom takes the reply. Callbacks and notices from
 * the driver land in file-level lists guarded by one mutex, so every harness in the process shares
 * them through the static accessors. runUnderLoad runs that loop while two threads call the
 * register and list entry points at the same time.
 */
#include "DriverHarness.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutexLocker>
#include <QProcess>

#include <atomic>
#include <thread>

namespace {
// Both recorders and all readers hold this mutex, so the lists can be appended to while a test
// copies or clears them.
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

// error must not be null. A load failure overwrites it with the library's message. Every export is
// tried even after a miss, so all missing names are appended, each followed by a space.
bool DriverHarness::load(bool withEnableEthernet, QString* error)
{
    if (!library.load()) {
        *error = library.errorString();
        return false;
    }
    bool ok = true;
    auto resolve = [&](auto& fn, const char* name) {
        // Casts the untyped address from resolve to the exact pointer type of the member being
        // filled.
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
    // Only some drivers export EnableEthernet, so it is resolved only on request and otherwise
    // stays null.
    if (withEnableEthernet)
        resolve(EnableEthernet, "EnableEthernet");
    return ok;
}

void DriverHarness::setUp()
{
    // Requires a successful load; otherwise these members are null.
    SetComInfo(&info);
    RegistCallBackFuncIntf(recordCallback, recordNotice);
    FlashLocalRegister(localBytes, localWords, 0);
}

void DriverHarness::addHostVar(int regType, const QString& addressText, int count, int station)
{
    // hostStore owns each record, and hostVars holds raw pointers to the same records. Those
    // pointers stay valid until clearHostVars.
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

namespace {

DriverHarness::LineResponder onLine(const DriverHarness::Responder& responder)
{
    return [responder](const QByteArray& frame, int replyLength) -> std::optional<QByteArray> {
        // A reply length of 0 means the frame expects no answer. The plain responder is then not
        // asked, and the turn is treated as silence.
        if (replyLength == 0)
            return std::nullopt;
        return responder(frame);
    };
}

} // namespace

DriverHarness::Exchange DriverHarness::runOnce(const Responder& responder)
{
    return runOnce(onLine(responder));
}

DriverHarness::Exchange DriverHarness::runOnce(const LineResponder& responder)
{
    Exchange x;
    // A null Protocol means there is nothing to send. The Exchange then keeps sent false and
    // status -1.
    Protocol* p = ComCommunication();
    if (!p)
        return x;
    x.sent = true;
    // The frame buffer can be longer than the frame, so only frameLength bytes are taken.
    x.request = p->frame.left(p->frameLength);
    const bool variable = p->replyLength == -1;
    x.reply = responder(x.request, p->replyLength);
    // Silence reaches DataCom as an empty array of size 0.
    QByteArray reply = x.reply.value_or(QByteArray());
    RW_VAR* r = DataCom(&reply, int(reply.size()));
    // A reply of variable length that the driver took as complete is handed in once more,
    // without sending the frame again: the second call judges and stores it.
    if (variable && r->status == 1 && !reply.isEmpty())
        r = DataCom(&reply, int(reply.size()));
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
    // The environment variable takes precedence over the test binary's own directory.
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
    // Waits up to 60 s. A timeout or a non-zero exit gives an empty list, with nm's stderr and
    // error text stored in error.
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

QStringList DriverHarness::entryPoints(const QStringList& extra)
{
    QStringList names{"AddListOnceReadVar", "AddListReadVar", "AddListWriteVar", "ComCommunication", "DataCom",
                      "FlashLocalRegister", "GetRegisterData", "PLCAddressChangeIntef", "QueryFinishFlag",
                      "ReCreatReadVarList", "RegistCallBackFuncIntf", "SetComInfo", "SetRegisterData"};
    names += extra;
    names.sort();
    return names;
}

int DriverHarness::runUnderLoad(const Load& load, const Responder& responder, int frames, int* lastWord)
{
    return runUnderLoad(load, onLine(responder), frames, lastWord);
}

int DriverHarness::runUnderLoad(const Load& load, const LineResponder& responder, int frames, int* lastWord)
{
    // These atomics are shared between the two threads and the loop below. last is read only after
    // both threads have joined.
    std::atomic<bool> stop{false};
    std::atomic<int> writes{0};
    std::atomic<int> last{-1};
    std::thread writer([&] {
        int n = 0;
        while (!stop) {
            // The low byte is n & 0x7F and the high byte is 1. For example, n = 130 writes 0x02,
            // 0x01 and sets last to 2.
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
            // Every 50th one-shot read also rebuilds the cyclic list from hostVars.
            if (n % 50 == 0)
                ReCreatReadVarList(&hostVars);
            std::this_thread::yield();
        }
    });
    int sent = 0, failed = 0;
    // The loop keeps going until at least frames requests have gone out and the writer has made
    // 200 passes, so even a short run overlaps with real concurrent writes.
    while (sent < frames || writes < 200) {
        const Exchange x = runOnce(responder);
        if (x.sent) {
            ++sent;
            // Only status 1 counts as success; any other status on a sent frame counts as a
            // failure.
            failed += x.status != 1;
        }
    }
    stop = true;
    // Both threads are joined before the list is emptied, so no rebuild can race with the drain
    // below.
    writer.join();
    lists.join();
    // What is still queued goes out; with the cyclic list emptied the loop falls idle
    // (nothing built twice in a row) once nothing is left.
    QList<HOST_VAR*> none;
    ReCreatReadVarList(&none);
    // The drain stops after two turns in a row with nothing sent, or after 5000 turns, whichever
    // comes first.
    for (int i = 0, idle = 0; i < 5000 && idle < 2; ++i)
        idle = runOnce(responder).sent ? 0 : idle + 1;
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
