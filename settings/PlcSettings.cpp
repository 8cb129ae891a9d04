/*
 * Implements defaults, field-by-field equality and password entry for the parameter record, and
 * defines the program-wide instance. resetToDefaults cascades from the record to both ports, the
 * CPU channels and every module slot, each level setting only its own fields. Each equality
 * operator compares every field, using the operators of nested records. The three password setters
 * share one validity check and assign only after it passes.
 */
#include "settings/PlcSettings.h"

#include <cstring>

PlcSettings g_plcSettings;

void SerialPortSettings::resetToDefaults()
{
    // Index 1 selects 9600 baud; the timeout of 20 is 200 ms in 10 ms units; the station is 1.
    baudIndex = 1;
    dataBitsIndex = 0;
    stopBitsIndex = 0;
    parityIndex = 0;
    protocol = 0;
    bufferIndex = 0;
    timeout = 20;
    station = 1;
}

// A field added to the struct must be added here too, or two ports differing only in it would
// compare equal.
bool SerialPortSettings::operator==(const SerialPortSettings& o) const
{
    return baudIndex == o.baudIndex && dataBitsIndex == o.dataBitsIndex
        && stopBitsIndex == o.stopBitsIndex && parityIndex == o.parityIndex
        && protocol == o.protocol && bufferIndex == o.bufferIndex && timeout == o.timeout
        && station == o.station;
}

void AnalogChannelSetting::resetToDefaults(quint16 defaultRegister)
{
    enabled = 0;
    mode = 0;
    // The full 16-bit span means a freshly reset channel, once enabled, passes the page's
    // max-above-min check (65535 > 0).
    digitalMax = 65535;
    digitalMin = 0;
    sampling = 0;
    dRegister = defaultRegister;
}

bool AnalogChannelSetting::operator==(const AnalogChannelSetting& o) const
{
    return enabled == o.enabled && mode == o.mode && digitalMax == o.digitalMax
        && digitalMin == o.digitalMin && sampling == o.sampling && dRegister == o.dRegister;
}

// Sized here because resetToDefaults only loops over existing entries; without this it would reset
// none.
ExpansionModuleSetting::ExpansionModuleSetting()
    : inputs(kChannelCount), outputs(kChannelCount)
{
}

void ExpansionModuleSetting::resetToDefaults()
{
    enabled = 0;
    moduleKind = 0;
    filterCoefficient = 0;
    inputType = 0;
    inputRange = 0;
    compensation = 0.0f;
    filterTime = 0;
    // Module channels, outputs included, default to D1000 (the CPU's outputs use D2000).
    for (AnalogChannelSetting& c : inputs)
        c.resetToDefaults(1000);
    for (AnalogChannelSetting& c : outputs)
        c.resetToDefaults(1000);
}

// Comparing bits also tells 0.0f from -0.0f, which == would call equal.
bool ExpansionModuleSetting::operator==(const ExpansionModuleSetting& o) const
{
    // Compared bit for bit so that a NaN compensation still equals its own copy.
    return enabled == o.enabled && moduleKind == o.moduleKind
        && filterCoefficient == o.filterCoefficient && inputType == o.inputType
        && inputRange == o.inputRange
        && std::memcmp(&compensation, &o.compensation, sizeof compensation) == 0
        && filterTime == o.filterTime && inputs == o.inputs && outputs == o.outputs;
}

void PlcSettings::resetToDefaults()
{
    com0.resetToDefaults();
    com1.resetToDefaults();
    uploadPasswordEnabled = 0;
    filterEnabled = 1;
    monitorPasswordEnabled = 0;
    downloadPasswordEnabled = 0;
    // 50 is 500 ms in 10 ms units; the filter time of 64 below is 6.4 ms in 0.1 ms units.
    usbTimeout = 50;
    filterTime = 64;
    uploadPassword.clear();
    downloadPassword.clear();
    monitorPassword.clear();
    keepMStart = 0;
    // Retentive lengths from start 0: M 496, S 400, C 100, D 2032.
    keepMLength = 496;
    keepSStart = 0;
    keepSLength = 400;
    keepCStart = 0;
    keepCLength = 100;
    keepDStart = 0;
    keepDLength = 2032;
    keepOnDownload = 0;
    // CPU inputs share D1000 with the module channels; only the CPU outputs use D2000.
    for (AnalogChannelSetting& c : analogInputs)
        c.resetToDefaults(1000);
    for (AnalogChannelSetting& c : analogOutputs)
        c.resetToDefaults(2000);
    expansionEnabled = 0;
    for (ExpansionModuleSetting& m : expansionModules)
        m.resetToDefaults();
}

namespace {

// Takes the target field by reference so one helper serves all three setters.
bool setPassword(QString& field, const QString& password)
{
    if (!PlcSettings::isValidPassword(password))
        return false;
    field = password;
    return true;
}

} // namespace

bool PlcSettings::isValidPassword(const QString& password)
{
    // size() counts UTF-16 units, but every accepted unit is at most 0xFF, so an accepted password
    // has as many Latin-1 bytes as characters. "abc12345" (8) passes and nine characters fail. An
    // empty password passes.
    if (password.size() > kPasswordMaxLength)
        return false;
    for (const QChar c : password) {
        // A surrogate half is above 0xFF, so characters outside the BMP are refused as well.
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

bool PlcSettings::setUploadPassword(const QString& password)
{
    return setPassword(uploadPassword, password);
}

bool PlcSettings::setDownloadPassword(const QString& password)
{
    return setPassword(downloadPassword, password);
}

bool PlcSettings::setMonitorPassword(const QString& password)
{
    return setPassword(monitorPassword, password);
}

bool PlcSettings::operator==(const PlcSettings& o) const
{
    // The array and slot members compare element-wise through AnalogChannelSetting and
    // ExpansionModuleSetting equality.
    return com0 == o.com0 && com1 == o.com1 && uploadPasswordEnabled == o.uploadPasswordEnabled
        && filterEnabled == o.filterEnabled && monitorPasswordEnabled == o.monitorPasswordEnabled
        && downloadPasswordEnabled == o.downloadPasswordEnabled && usbTimeout == o.usbTimeout
        && filterTime == o.filterTime && uploadPassword == o.uploadPassword
        && downloadPassword == o.downloadPassword && monitorPassword == o.monitorPassword
        && keepMStart == o.keepMStart && keepMLength == o.keepMLength
        && keepSStart == o.keepSStart && keepSLength == o.keepSLength
        && keepCStart == o.keepCStart && keepCLength == o.keepCLength
        && keepDStart == o.keepDStart && keepDLength == o.keepDLength
        && keepOnDownload == o.keepOnDownload && analogInputs == o.analogInputs
        && analogOutputs == o.analogOutputs && expansionEnabled == o.expansionEnabled
        && expansionModules == o.expansionModules;
}
