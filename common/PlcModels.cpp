/*
 * Looks up the model and version tables by linear scan and fills the start-up flash layout.
 */
#include "common/PlcModels.h"

int modelCodeFromName(const QString &name)
{
    for (const PlcModelEntry &row : g_plcModelTable)
        if (row.name == name)
            return row.code;
    return PLC_MODEL_UNKNOWN;
}

QString modelNameFromCode(int code)
{
    for (const PlcModelEntry &row : g_plcModelTable)
        if (row.code == code)
            return row.name;
    return QString();
}

QStringList modelNameList()
{
    QStringList names;
    for (const PlcModelEntry &row : g_plcModelTable)
        names << row.name;
    return names;
}

QString versionText(int version)
{
    // g_versionCount is clamped to 0..19, so a count out of range searches no rows or the whole
    // table. With the full table, version 2 gives "1.0.1".
    const int rows = qBound(0, int(g_versionCount), int(VERSION_TABLE_ROWS));
    for (int i = 0; i < rows; ++i)
        if (g_versionTable[i].number == version)
            return g_versionTable[i].text;
    return QString();
}

void computeFlashLayout(quint32 layout[FLASH_LAYOUT_WORDS])
{
    static const quint32 sizes[7] = {100352, 2048, 6144, 77824, 16384, 2048, 40960};
    static const int startIndex[7] = {FLASH_R1_START, FLASH_R2_START, FLASH_R3_START,
                                      FLASH_R4_START, FLASH_R5_START, FLASH_R6_START,
                                      FLASH_R7_START};
    // Regions lie back to back: each end is the next region's start. Region 1 ends at 0x08018800
    // and region 3 at 0x0801A800, so the code base is 0x0801A804.
    quint32 start = 0x08000000u;
    for (int r = 0; r < 7; ++r) {
        layout[startIndex[r]] = start;
        layout[startIndex[r] + 1] = start + sizes[r];
        start += sizes[r];
        if (r == 2)
            layout[FLASH_CODE_BASE] = layout[FLASH_R3_END] + 4;
    }
}
