#pragma once
// Memory layout in force for the HMI model the host works with, or for the CPU of the project's
// PLC: where the program image lies in flash (the code base in g_flashLayout), how large the
// program and comment parts may be, and where the C function blocks go in flash and RAM. The
// layout switches by HMI model name or by CPU id; the last switch wins. All static, never
// instantiated; a QObject only for its translation context.

#include <QMap>
#include <QObject>
#include <QString>
#include <QtGlobal>

extern quint32 g_programSizeLimit;      // largest program part, length field included
extern quint32 g_commentSizeLimit;      // largest comment part, length field included
extern quint32 g_macroFlashOrigin;      // flash address of the function-block image
extern const quint32 g_macroSizeLimit;  // its flash length and the largest function-block part
extern quint32 g_macroRamOrigin;        // RAM for the blocks' data
extern quint32 g_macroRamLength;        // its length

class EquipmentModel : public QObject
{
    Q_OBJECT
public:
    EquipmentModel() = delete;

    using LayoutSetter = void (*)();

    // Switches to the layout of an HMI model; false (nothing changes) when it is the current
    // model already. A name without a layout becomes current and keeps the layout in force.
    static bool setModel(const QString &name);
    // Switches to the layout of a CPU id; false when it is the current id already. An id
    // without a layout becomes current and keeps the layout in force.
    static bool selectByCpuId(quint32 id);

    static void initModelMap();
    static void initCpuMap();

    // Each writes the code base (and the program-area start 4 bytes below it) and the limits.
    static void setLayoutA();     // HMK101
    static void setLayoutB();     // HMK102, HMK201, HMK202, HMK203
    static void setLayoutCpu0();  // the start-up layout
    static void setLayoutCpu2();
    static void setLayoutCpu3();

    // Puts keys, maps and layout back to their program-start state ("HMK101", CPU id 0, the
    // layout of CPU id 0).
    static void resetToStart();

    static QString currentModel;   // "HMK101" at program start
    static quint32 currentCpuId;   // 0 at program start
    static QMap<QString, LayoutSetter> modelMap;
    static QMap<quint32, LayoutSetter> cpuMap;
};
