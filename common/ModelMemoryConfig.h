#pragma once
// Per-model operand area sizes, retentive ranges, processor id and expansion flag,
// read from the model's section of config.ini.

#include <QtGlobal>

// Plain record; the global instance starts all zero.
struct ModelMemoryConfig
{
    quint16 X_SIZE;
    quint16 Y_SIZE;
    quint16 M_SIZE;
    quint16 S_SIZE;
    quint16 D_SIZE;
    quint16 C_SIZE;
    quint16 T_SIZE;
    quint16 AI_SIZE;
    quint16 AO_SIZE;
    quint16 MKPT_BEG;
    quint16 MKPT_END;
    quint16 DKPT_BEG;
    quint16 DKPT_END;
    quint16 SKPT_BEG;
    quint16 SKPT_END;
    quint16 C16KPT_BEG;
    quint16 C16KPT_END;
    quint16 C32KPT_BEG;
    quint16 C32KPT_END;
    quint16 CPUID;
    bool EXPAND;
};

extern ModelMemoryConfig g_modelMemory;

// Name of the configuration file, looked up in the data root.
inline const char *modelConfigFileName() { return "config.ini"; }

// The 21 key names in file order.
const char *const *modelMemoryKeys();
enum : int { MODEL_MEMORY_KEY_COUNT = 21 };

// Fills *out from the section of the model with this code. False when the code is not a model
// (out untouched) or when a key is absent (the keys before it are already stored in *out).
// A missing or unreadable file reads as every key absent.
bool readModelMemoryConfig(int modelCode, ModelMemoryConfig *out);
