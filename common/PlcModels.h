#pragma once
// PLC model table, file-format versions and the PLC flash layout.

#include <QString>
#include <QStringList>

struct PlcModelEntry
{
    qint32 code;
    QString name;
};

enum : int {
    PLC_MODEL_COUNT = 16,
    PLC_MODEL_UNKNOWN = 2817,      // what modelCodeFromName returns for a name not in the table
    PLC_MODEL_DEFAULT = 3          // "JMx_32MT_A"
};

extern const PlcModelEntry g_plcModelTable[PLC_MODEL_COUNT];
extern qint32 g_plcModelCode;      // model of the open project

// Exact, case-sensitive match; PLC_MODEL_UNKNOWN when no row has the name.
int modelCodeFromName(const QString &name);
// Name of the first row with this code; empty when none.
QString modelNameFromCode(int code);
// The 16 names in table order.
QStringList modelNameList();

struct VersionEntry
{
    qint32 number;
    QString text;
};

enum : int { VERSION_TABLE_ROWS = 19 };

extern const VersionEntry g_versionTable[VERSION_TABLE_ROWS];
extern qint32 g_fileVersion;          // 20: version written to projects and code images
extern qint32 g_readProjectVersion;   // version of the data being read
extern qint32 g_versionCount;         // rows of g_versionTable searched by the About box

// Text of the first of the first g_versionCount rows whose number is version; empty when none.
QString versionText(int version);

// Fifteen PLC flash addresses: start/end of regions 1-3, the code base, start/end of regions 4-7.
enum FlashLayoutIndex : int {
    FLASH_R1_START, FLASH_R1_END, FLASH_R2_START, FLASH_R2_END, FLASH_R3_START, FLASH_R3_END,
    FLASH_CODE_BASE,
    FLASH_R4_START, FLASH_R4_END, FLASH_R5_START, FLASH_R5_END, FLASH_R6_START, FLASH_R6_END,
    FLASH_R7_START, FLASH_R7_END,
    FLASH_LAYOUT_WORDS
};

// FLASH_CODE_BASE and FLASH_R4_START (the program area) are rewritten by the memory layouts of
// the function-block build; no other word is read.
extern quint32 g_flashLayout[FLASH_LAYOUT_WORDS];

// The start-up layout: regions back to back from 0x08000000, code base = end of region 3 + 4.
void computeFlashLayout(quint32 layout[FLASH_LAYOUT_WORDS]);
