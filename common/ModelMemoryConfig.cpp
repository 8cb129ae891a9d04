#include "common/ModelMemoryConfig.h"

#include "common/DataRoot.h"
#include "common/PlcModels.h"

#include <QSettings>

namespace {
const char *const kKeys[MODEL_MEMORY_KEY_COUNT] = {
    "X_SIZE", "Y_SIZE", "M_SIZE", "S_SIZE", "D_SIZE", "C_SIZE", "T_SIZE", "AI_SIZE", "AO_SIZE",
    "MKPT_BEG", "MKPT_END", "DKPT_BEG", "DKPT_END", "SKPT_BEG", "SKPT_END",
    "C16KPT_BEG", "C16KPT_END", "C32KPT_BEG", "C32KPT_END", "CPUID", "EXPAND",
};
} // namespace

const char *const *modelMemoryKeys()
{
    return kKeys;
}

bool readModelMemoryConfig(int modelCode, ModelMemoryConfig *out)
{
    const QString name = modelNameFromCode(modelCode);
    if (name.isEmpty() || !out)
        return false;

    // Opened on every call. QSettings shares parsed files within the process and parses again
    // when the file's size or modification time has changed, so an edit made within the file
    // system's time resolution that keeps the size can go unseen until the next change.
    QSettings ini(dataFilePath(QString::fromLatin1(modelConfigFileName())), QSettings::IniFormat);
    quint16 *const words[MODEL_MEMORY_KEY_COUNT - 1] = {
        &out->X_SIZE, &out->Y_SIZE, &out->M_SIZE, &out->S_SIZE, &out->D_SIZE, &out->C_SIZE,
        &out->T_SIZE, &out->AI_SIZE, &out->AO_SIZE, &out->MKPT_BEG, &out->MKPT_END,
        &out->DKPT_BEG, &out->DKPT_END, &out->SKPT_BEG, &out->SKPT_END, &out->C16KPT_BEG,
        &out->C16KPT_END, &out->C32KPT_BEG, &out->C32KPT_END, &out->CPUID,
    };
    for (int i = 0; i < MODEL_MEMORY_KEY_COUNT; ++i) {
        const QString key = name + QLatin1Char('/') + QLatin1String(kKeys[i]);
        const QVariant value = ini.value(key);
        if (!value.isValid())
            return false;
        if (i < MODEL_MEMORY_KEY_COUNT - 1)
            // A 32-bit unsigned decimal, then its low 16 bits; text that is no such number
            // (negative, hexadecimal, beyond 32 bits) gives 0. QVariant would convert through
            // 64 bits and keep the low bits of a larger number.
            *words[i] = quint16(value.toString().toUInt());
        else
            out->EXPAND = value.toBool();          // "", "0", "false" (any case) -> false
    }
    return true;
}
