// A small operator-panel runtime for the driver tests: loads a driver library by path,
// resolves its exports, owns the host's records, callbacks and register areas, and runs
// the communication loop against a scripted responder.
#pragma once

#include "PlcDriverApi.h"

#include <QLibrary>
#include <QMutex>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DriverHarness {
public:
    struct CallbackCall {
        int param, id0, id1, result;
        bool operator==(const CallbackCall& o) const
        {
            return param == o.param && id0 == o.id0 && id1 == o.id1 && result == o.result;
        }
    };
    // One turn of the loop: what went out, what came back, and the driver's result.
    struct Exchange {
        bool sent = false;
        QByteArray request;
        std::optional<QByteArray> reply;
        int status = -1;
        RW_VAR result;
    };
    // Reply to one request frame; nullopt is silence (the host's time-out). A responder
    // is asked only when the driver expects a reply.
    using Responder = std::function<std::optional<QByteArray>(const QByteArray&)>;
    // The same for a peer on a line, told the reply length the driver expects: asked for
    // every frame, since a frame that expects no reply (a broadcast) still goes out.
    using LineResponder = std::function<std::optional<QByteArray>(const QByteArray&, int replyLength)>;

    explicit DriverHarness(const QString& libraryPath);
    ~DriverHarness();

    // Loads the library and resolves every export; s7tcp also has EnableEthernet.
    bool load(bool withEnableEthernet, QString* error);
    // The set-up calls before the loop.
    void setUp();
    void addHostVar(int regType, const QString& addressText, int count, int station = 0);
    void clearHostVars();
    Exchange runOnce(const Responder& responder);
    Exchange runOnce(const LineResponder& responder);
    // count units of a register from the mirror, for the default station.
    QByteArray mirror(int regType, const QString& addressText, int count);

    static QList<CallbackCall> callbacks();
    static void clearCallbacks();
    // Notices: (id0, flag, size of the list passed).
    static QList<QList<int>> notices();

    // The path of a driver library in the build (LADDER_BIN_DIR, else next to the test).
    static QString libraryPath(const QString& fileName);
    // The names a shared library defines in its dynamic symbol table (nm -D).
    static QStringList definedDynamicSymbols(const QString& path, QString* error);
    // The thirteen C entry points of every driver, sorted, with `extra` ones (s7tcp's
    // EnableEthernet) sorted in.
    static QStringList entryPoints(const QStringList& extra = {});

    // Runs the loop for at least `frames` requests while one thread writes a word and
    // toggles a bit with SetRegisterData and reads the mirror, and another queues one-shot
    // reads and rebuilds the cyclic list. Returns the replies that failed; `lastWord` is
    // the low byte last written to the word. The loop then empties the cyclic list and
    // drains what was queued.
    struct Load {
        int wordType;
        QString wordText;
        int bitType;
        QString bitText;
        int onceType;
        QString onceText;
    };
    int runUnderLoad(const Load& load, const Responder& responder, int frames, int* lastWord);
    int runUnderLoad(const Load& load, const LineResponder& responder, int frames, int* lastWord);

    COM_INFO info{};
    QList<HOST_VAR*> hostVars;
    unsigned char localBytes[1024] = {};
    unsigned short localWords[1024] = {};

    SetComInfoFn SetComInfo = nullptr;
    RegistCallBackFuncIntfFn RegistCallBackFuncIntf = nullptr;
    FlashLocalRegisterFn FlashLocalRegister = nullptr;
    AddListReadVarFn AddListReadVar = nullptr;
    ReCreatReadVarListFn ReCreatReadVarList = nullptr;
    AddListWriteVarFn AddListWriteVar = nullptr;
    AddListOnceReadVarFn AddListOnceReadVar = nullptr;
    ComCommunicationFn ComCommunication = nullptr;
    DataComFn DataCom = nullptr;
    QueryFinishFlagFn QueryFinishFlag = nullptr;
    GetRegisterDataFn GetRegisterData = nullptr;
    SetRegisterDataFn SetRegisterData = nullptr;
    PLCAddressChangeIntefFn PLCAddressChangeIntef = nullptr;
    EnableEthernetFn EnableEthernet = nullptr;

    QLibrary library;

private:
    static void recordCallback(int param, int id0, int id1, int result);
    static void recordNotice(const QList<RW_VAR>* list, int id0, int flag);
    std::vector<std::unique_ptr<HOST_VAR>> hostStore;
};
