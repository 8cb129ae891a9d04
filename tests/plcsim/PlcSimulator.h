#pragma once
// PlcSimulator: the PLC side of the PC-PLC link, for tests and for the plcsim executable.
//
// It answers every request the IDE's link threads send: station probe, identity, word
// commands (DOWN, NEWD, UPUP, STOP, WORK with a mode switch), passwords, the version query,
// the expansion-module list, download and upload blocks (kept per part code), group and
// register (Modbus RTU) reads and writes, force-cancel, and on USB the envelope and the link
// handshakes. Requests are decoded here with the simulator's own code; only the CRC routine
// is shared with the IDE.
//
// Ways to reach it:
//  - in process: handle(frame, transport) with one whole request frame;
//  - SimUsbDevice (SimUsbDevice.h): a UsbBackend for installUsbBackend();
//  - SimSerialPort (SimSerialPort.h): a SerialPortIo factory for installSerialPortFactory();
//  - the plcsim executable (plcsim_main.cpp) on a pty (socat) or a Unix socket for the USB
//    layer (LADDER_USB_SOCKET).
//
// Knobs: the public fields below (set them while no link command runs) and failNext(), which
// makes the next requests of a kind go wrong in a chosen way. Every frame is logged.
// Thread safety: handle(), the memory accessors, failNext() and log() take the simulator's
// mutex, so a running monitor loop and a test thread may use them at once.

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>

class PlcSimulator
{
public:
    enum class Transport { Serial, Usb };

    enum class FrameKind {
        Any,            // failNext() only: the next request of whatever kind
        Probe, Identity, WordCommand, ForceCancel, Password,
        DownloadStart, DataBlock, EndBlock, UploadStart, UploadRequest, ModuleList,
        GroupRead, GroupWrite, RegisterRead, RegisterWrite, Handshake, Unknown
    };

    enum class Fault {
        NoAnswer,        // silence
        ShortAnswer,     // the answer loses its last half
        BadCrc,          // the answer's last byte is flipped
        WrongFrame,      // a well-formed answer of the wrong kind (byte 1 changed, new CRC)
        AskAgain,        // data and end blocks: answer 0x16 (send the same block again)
        NoEndAck,        // end blocks: accepted like a data block, without the end acknowledgement
        Refuse,          // word commands: 0x07; connect handshake: the connect-error text
        IndexOutOfRange, // group reads: status answer '&'
        AddrTypeError,   // group reads: status answer '$'
        WriteAckInstead, // group reads: a write acknowledgement instead of values
    };

    struct LogEntry
    {
        bool fromPc = true;     // request (true) or answer
        Transport transport = Transport::Serial;
        FrameKind kind = FrameKind::Unknown;
        QByteArray bytes;       // password bytes are masked
    };

    PlcSimulator();

    // ---- identity and state (knobs; set while no link command runs) ----
    quint8 station = 1;
    quint16 firmware = 0x1048;          // probe bytes 5-6; < 0x548 answers force-cancel in 3 bytes
    quint16 model = 3;                  // probe bytes 7-8
    // Answer to the identity request. Left empty, the PLC answers with the first four bytes of
    // the program part it holds (after the length word: the checksum the download wrote, then
    // two zero bytes): the upload part 0x76, else a received download part 0x7B; without a
    // program part, 12 34 56 78.
    QByteArray identity;
    QByteArray uploadPassword;          // non-empty: probe byte 2 set, F8 compares with it
    QByteArray downloadPassword;        // non-empty: probe byte 3 set, F9 compares with it
    QByteArray monitorPassword;         // FA compares with it
    bool running = false;               // M8175; STOP clears, WORK sets
    bool modeSwitchAtStop = false;      // WORK is refused (0x07)
    // Result byte of a download start by download part code (default 0x06 accepted).
    QMap<quint8, quint8> startResults;
    // What an upload of a code returns, by upload part code.
    QMap<quint8, QByteArray> uploadParts;
    // >= 0: an upload answers its first k data blocks, then falls silent (the PC gives up).
    int failUploadAfterBlocks = -1;
    // Expansion-module records; the list answer is station, 0x0D, these bytes, CRC.
    QByteArray moduleRecords;
    // USB: the lock is taken by someone else; the next n connects fail.
    bool deviceTaken = false;
    int failedConnects = 0;

    // Version registers D5965..D5967.
    void setVersion(quint16 major, quint16 minor, quint16 build);

    // ---- memory (element numbering of the IDE: X 0, Y 10000, ..., T 60768) ----
    void setBit(int kind, int number, bool on);
    bool bit(int kind, int number) const;
    void setWord(int kind, int number, quint16 value);
    quint16 word(int kind, int number) const;
    // 32-bit counters CV200 and above.
    void setCounter32(int number, quint32 value);
    quint32 counter32(int number) const;
    void force(int kind, int number);   // X and Y
    bool forced(int kind, int number) const;

    // ---- transfers ----
    // Parts received whole (announced length reached at the end block), by download code.
    QMap<quint8, QByteArray> downloadedParts() const;
    int downloadStarts() const;
    // What a PLC holds after a download: every part received so far answers the upload of its
    // upload code (0x7B program as 0x76, 0x7C as 0x77, 0x7D as 0x78, 0x7E as 0x79, 0x7F as
    // 0x80, 0x86 as 0x73, 0x87 as 0x74; function blocks are not uploaded).
    void offerDownloadsForUpload();

    // ---- faults ----
    void failNext(FrameKind kind, Fault fault, int count = 1);
    void clearFaults();

    // ---- the exchange ----
    // Answers one whole request frame; an empty answer is silence.
    QByteArray handle(const QByteArray &frame, Transport transport);
    // Serial streams: the length of the request at the head of `buffer`; 0 when more bytes
    // are needed, -1 when the head byte starts no request.
    static int requestLength(const QByteArray &buffer);
    static FrameKind classify(const QByteArray &frame);
    static QString kindName(FrameKind kind);

    // ---- log ----
    QVector<LogEntry> log() const;
    QVector<LogEntry> requests(FrameKind kind) const; // requests of one kind, in order
    int count(FrameKind kind) const;
    void clearLog();
    // One line per frame: "PC> probe f5" / "PLC< probe 06 01 ...".
    QString logText() const;
    // Called for every logged frame (the executable writes them to a file).
    std::function<void(const LogEntry &)> onLog;

private:
    struct PendingFault { FrameKind kind; Fault fault; int count; };

    QByteArray answer(const QByteArray &f, Transport t, FrameKind kind);
    QByteArray groupRead(const QByteArray &f);
    QByteArray groupWrite(const QByteArray &f);
    QByteArray registerRead(const QByteArray &f);
    QByteArray registerWrite(const QByteArray &f);
    QByteArray transferFrame(const QByteArray &f, Transport t, FrameKind kind);
    QByteArray uploadBlock(quint8 code, Transport t);
    QByteArray identityAnswer() const;
    bool takeFault(FrameKind kind, Fault *fault);
    QByteArray applyFault(QByteArray a, Fault fault) const;
    void record(bool fromPc, Transport t, FrameKind kind, const QByteArray &bytes);
    quint32 cell(qint64 key) const { return m_cells.value(key, 0); }
    static qint64 key(int kind, int number) { return qint64(kind) * 65536 + number; }

    mutable QMutex m_mutex;
    QHash<qint64, quint32> m_cells;
    QSet<qint64> m_forced;
    QVector<PendingFault> m_faults;
    QVector<LogEntry> m_log;
    QMap<quint8, QByteArray> m_downloaded;
    int m_downloadStarts = 0;
    // download in progress
    quint8 m_downCode = 0;
    quint32 m_downLength = 0;
    QByteArray m_downData;
    // upload in progress
    quint8 m_upCode = 0;
    QByteArray m_upData;
    int m_upOffset = 0;
    int m_upLast = 0;
    int m_upBlocks = 0; // data blocks of this upload served so far
};
