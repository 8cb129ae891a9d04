/*
 * Holds the memory-layout globals and switches them by HMI model name or by CPU id. Each key maps
 * to a setter that passes a fixed Layout to apply, and the maps are filled on first use. apply
 * writes the code base, the program-area start below it, and the size and function-block limits.
 * Whichever switch ran last decides the layout. The current key is remembered, so a repeated
 * switch does nothing and returns false.
 */
#include "link/EquipmentModel.h"

#include "common/PlcModels.h"

// Start values: the layout of CPU id 0.
quint32 g_programSizeLimit = 0x1C000;
quint32 g_commentSizeLimit = 0x9800;
quint32 g_macroFlashOrigin = 0x08069010;
// No layout changes this value, because apply never writes it.
const quint32 g_macroSizeLimit = 0x1FF0;
quint32 g_macroRamOrigin = 0x2000F400;
quint32 g_macroRamLength = 0xC00;

QString EquipmentModel::currentModel = QStringLiteral("HMK101");
quint32 EquipmentModel::currentCpuId = 0;
QMap<QString, EquipmentModel::LayoutSetter> EquipmentModel::modelMap;
QMap<quint32, EquipmentModel::LayoutSetter> EquipmentModel::cpuMap;

namespace {

struct Layout
{
    quint32 codeBase;
    quint32 programLimit;
    quint32 commentLimit;
    quint32 macroFlashOrigin;
    quint32 macroRamOrigin;
    quint32 macroRamLength;
};

void apply(const Layout &l)
{
    g_flashLayout[FLASH_CODE_BASE] = l.codeBase;
    // Example: a code base of 0x0801A804 puts the program-area start at 0x0801A800.
    g_flashLayout[FLASH_R4_START] = l.codeBase - 4; // the program area starts with the image's length
    g_programSizeLimit = l.programLimit;
    g_commentSizeLimit = l.commentLimit;
    g_macroFlashOrigin = l.macroFlashOrigin;
    g_macroRamOrigin = l.macroRamOrigin;
    g_macroRamLength = l.macroRamLength;
}

} // namespace

bool EquipmentModel::setModel(const QString &name)
{
    if (name == currentModel)
        return false;
    if (modelMap.isEmpty())
        initModelMap();
    // The name becomes current even when it has no setter, so asking for it again returns false
    // and the layout in force stays.
    currentModel = name;
    if (const LayoutSetter set = modelMap.value(name))
        set();
    return true;
}

bool EquipmentModel::selectByCpuId(quint32 id)
{
    if (id == currentCpuId)
        return false;
    if (cpuMap.isEmpty())
        initCpuMap();
    currentCpuId = id;
    if (const LayoutSetter set = cpuMap.value(id))
        set();
    return true;
}

void EquipmentModel::initModelMap()
{
    modelMap.insert(QStringLiteral("HMK101"), &setLayoutA);
    for (const char *name : {"HMK102", "HMK201", "HMK202", "HMK203"})
        modelMap.insert(QString::fromLatin1(name), &setLayoutB);
}

void EquipmentModel::initCpuMap()
{
    cpuMap.insert(0, &setLayoutCpu0);
    cpuMap.insert(2, &setLayoutCpu2);
    cpuMap.insert(3, &setLayoutCpu3);
}

void EquipmentModel::setLayoutA()
{
    apply({0x0801A804, 0x13000, 0x9800, 0x08069010, 0x2000F400, 0xC00});
}

void EquipmentModel::setLayoutB()
{
    apply({0x08030804, 0x1B800, 0x14000, 0x08069010, 0x2000F400, 0xC00});
}

void EquipmentModel::setLayoutCpu0()
{
    // The code base follows g_flashLayout[FLASH_R3_END], so it takes whatever that entry holds
    // when this runs.
    apply({g_flashLayout[FLASH_R3_END] + 4, 0x1C000, 0x9800, 0x08069010, 0x2000F400, 0xC00});
}

void EquipmentModel::setLayoutCpu2()
{
    apply({0x08060004, 0x1D800, 0x14000, 0x0807E010, 0x2001DA94, 0x256C});
}

void EquipmentModel::setLayoutCpu3()
{
    apply({0x08060004, 0x35800, 0x14000, 0x08096010, 0x20028800, 0x7800});
}

void EquipmentModel::resetToStart()
{
    currentModel = QStringLiteral("HMK101");
    currentCpuId = 0;
    // Clearing the maps makes the next switch fill them again.
    modelMap.clear();
    cpuMap.clear();
    setLayoutCpu0();
}
