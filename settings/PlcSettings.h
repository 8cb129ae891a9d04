#pragma once
// The project's PLC parameter record: serial ports, USB time-out, passwords, input filter,
// retentive ranges, the CPU's analog channels and the expansion-module slots.
// Plain value types: copying a record copies every field, strings and slot lists included.
// A freshly constructed record has every number 0 and empty passwords (the state of the
// program-wide record at start-up); resetToDefaults() gives the values of a new project.

#include <QString>
#include <QVector>
#include <array>

struct SerialPortSettings
{
    quint8 baudIndex = 0;     // 0 = 4800, 1 = 9600, 2 = 19200, 3 = 38400, 4 = 57600, 5 = 115200
    quint8 dataBitsIndex = 0; // 0 = 8 data bits
    quint8 stopBitsIndex = 0; // 0 = 1 stop bit, 1 = 2 stop bits
    quint8 parityIndex = 0;   // 0 = none, 1 = even, 2 = odd
    quint8 protocol = 0;      // 0 Modbus slave, 1 Modbus master, 2 free port
    quint8 bufferIndex = 0;   // free-port buffer: 0 = "8", 1 = "16"
    quint16 timeout = 0;      // units of 10 ms
    quint8 station = 0;       // the PLC's own station number on this port

    void resetToDefaults();
    bool operator==(const SerialPortSettings& o) const;
    bool operator!=(const SerialPortSettings& o) const { return !(*this == o); }
};

// One analog channel, of the CPU or of an expansion module.
struct AnalogChannelSetting
{
    quint8 enabled = 0;
    quint8 mode = 0;          // index into the channel's mode list
    quint16 digitalMax = 0;
    quint16 digitalMin = 0;
    quint8 sampling = 0;      // inputs only: 0 = 4, 1 = 8, 2 = 16, 3 = 32 samples
    quint16 dRegister = 0;    // D register receiving an input or feeding an output

    // enabled 0, mode 0, range 0..65535, sampling 0, the given D register
    void resetToDefaults(quint16 defaultRegister);
    bool operator==(const AnalogChannelSetting& o) const;
    bool operator!=(const AnalogChannelSetting& o) const { return !(*this == o); }
};

struct ExpansionModuleSetting
{
    static constexpr int kChannelCount = 4; // entries of each channel list, kept at this size

    // Both channel lists get kChannelCount zeroed entries; the values come from the defaults.
    ExpansionModuleSetting();

    quint8 enabled = 0;
    quint8 moduleKind = 0;        // index into the expansion-module registry
    quint8 filterCoefficient = 0; // 0 none, 1 1/4, 2 1/3, 3 1/2
    quint8 inputType = 0;         // 0 voltage, 1 current
    quint8 inputRange = 0;
    float compensation = 0.0f;
    quint16 filterTime = 0;       // an index 0..9, not a time
    QVector<AnalogChannelSetting> inputs;
    QVector<AnalogChannelSetting> outputs;

    void resetToDefaults();
    bool operator==(const ExpansionModuleSetting& o) const;
    bool operator!=(const ExpansionModuleSetting& o) const { return !(*this == o); }
};

struct PlcSettings
{
    static constexpr int kAnalogInputCount = 8;
    static constexpr int kAnalogOutputCount = 4;
    static constexpr int kModuleSlotCount = 8;
    static constexpr int kPasswordMaxLength = 8; // characters, Latin-1

    SerialPortSettings com0; // RS-232, also the programming port
    SerialPortSettings com1; // RS-485
    quint8 uploadPasswordEnabled = 0;
    quint8 filterEnabled = 0;
    quint8 monitorPasswordEnabled = 0;
    quint8 downloadPasswordEnabled = 0;
    quint16 usbTimeout = 0;  // units of 10 ms
    quint16 filterTime = 0;  // units of 0.1 ms
    QString uploadPassword;
    QString downloadPassword;
    QString monitorPassword;
    // Retentive ranges: start relative to the model's retentive area start, and length.
    quint16 keepMStart = 0;
    quint16 keepMLength = 0;
    quint16 keepSStart = 0;
    quint16 keepSLength = 0;
    quint16 keepCStart = 0;
    quint16 keepCLength = 0;
    quint16 keepDStart = 0;
    quint16 keepDLength = 0;
    quint16 keepOnDownload = 0; // "下载时不清除掉电保持数据"
    std::array<AnalogChannelSetting, kAnalogInputCount> analogInputs{};
    std::array<AnalogChannelSetting, kAnalogOutputCount> analogOutputs{};
    quint8 expansionEnabled = 0;
    std::array<ExpansionModuleSetting, kModuleSlotCount> expansionModules;

    // The values of a new project (retentive starts 0 included).
    void resetToDefaults();

    // Entry of the three passwords. The PLC compares the Latin-1 bytes of a password behind a
    // one-byte count, so a password is taken only when it has at most kPasswordMaxLength
    // characters, each of them Latin-1 (any other character would be stored as '?', and two
    // different passwords would unlock the same PLC). A refused password leaves the field as it
    // was. Readers of stored records fill the fields directly and keep what the stream holds.
    static bool isValidPassword(const QString& password);
    bool setUploadPassword(const QString& password);
    bool setDownloadPassword(const QString& password);
    bool setMonitorPassword(const QString& password);
    bool operator==(const PlcSettings& o) const;
    bool operator!=(const PlcSettings& o) const { return !(*this == o); }
};

// The parameter record of the open project; at start-up every number is 0 and the passwords
// are empty until a new project resets it or a project or an upload is read into it.
extern PlcSettings g_plcSettings;
