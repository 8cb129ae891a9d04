// Program-wide globals of the PLC definitions: the start-up step that creates them before main
// (initGlobals) is this unit. They are defined here in start-up order, because C++ fixes the order
// of static initialisation only within a translation unit; they are destroyed in reverse order at
// exit. The records of other folders (parameter record, code images, Modbus tables, variable
// table, function blocks, comment table) are defined by their owners; none of their constructors
// depends on another global, so their place in the order does not matter.
#include "common/CellMetrics.h"
#include "common/GraphIOElemVar.h"
#include "common/InitialConfigurationFile.h"
#include "common/ModelMemoryConfig.h"
#include "common/OpcodeMap.h"
#include "common/PlcModels.h"
#include "common/SystemRegisterNotes.h"

#include <QGuiApplication>

// Cell metrics: zoom 1.0 with widths from a base of 100 until the first zoom is applied.
float g_zoomScale = 1.0f;
quint16 g_elemHeight = 90;
quint16 g_elemWidth = 100;
quint16 g_cellWidth = 100;
quint16 g_wideCellWidth = 122;
quint16 g_rowHeight = 90;
quint16 g_commentRowHeight = 189;

// Tables filled during the main window's start-up.
QMap<QString, qint32> g_mapElemType;
QMap<quint16, QString> g_plcErrorMessages;
QList<qint32> g_motionTypeList;
QVector<ElemCommentGroup> g_systemRegNotes;
ModelMemoryConfig g_modelMemory = {};

QMap<QString, int> g_mapOpcode;

// Display colours and fonts; initDisplayDefaults() gives them their values.
QColor g_qclrElemVarClr;
QColor g_qclrElemCommentClr;
QColor g_qclrMonitorDataClr;
QColor g_qclrBackgroundClr;
QFont g_qfontCommentFont;
QFont g_qfontVariableFont;

namespace {

// A font picks up font engines when it is first measured or drawn with. The engines belong to
// the application's font cache: a global font still holding them when the application ends
// keeps them alive past it, and they are never freed. So when a GUI application ends, the
// display fonts are given fresh copies of their description, which hold no engine.
QFont withoutEngines(const QFont &font)
{
    // A change detaches the copy from the font's data, leaving the engines behind; the
    // description is then put back as it was.
    QFont fresh = font;
    const int stretch = fresh.stretch();
    fresh.setStretch(stretch == 100 ? 101 : 100);
    fresh.setStretch(stretch);
    fresh.setResolveMask(font.resolveMask());
    return fresh;
}

void releaseDisplayFonts()
{
    g_qfontCommentFont = withoutEngines(g_qfontCommentFont);
    g_qfontVariableFont = withoutEngines(g_qfontVariableFont);
}

void releaseDisplayFontsWithApplication()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        qAddPostRoutine(releaseDisplayFonts);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(releaseDisplayFontsWithApplication)

qint32 g_fileVersion = 20;
qint32 g_readProjectVersion = 20;
qint32 g_versionCount = VERSION_TABLE_ROWS;

const VersionEntry g_versionTable[VERSION_TABLE_ROWS] = {
    {0, QStringLiteral("1.0.0")},   {1, QStringLiteral("1.0.1")},   {2, QStringLiteral("1.0.1")},
    {3, QStringLiteral("1.0.1")},   {4, QStringLiteral("1.0.4")},   {5, QStringLiteral("1.0.5")},
    {6, QStringLiteral("1.0.6")},   {7, QStringLiteral("1.0.7")},   {8, QStringLiteral("1.0.8")},
    {9, QStringLiteral("1.0.9")},   {16, QStringLiteral("1.0.10")}, {17, QStringLiteral("1.0.11")},
    {18, QStringLiteral("1.0.12")}, {19, QStringLiteral("1.0.13")}, {20, QStringLiteral("1.0.14")},
    {256, QStringLiteral("2.0.0")}, {512, QStringLiteral("3.0.0")}, {768, QStringLiteral("4.0.0")},
    {1024, QStringLiteral("5.0.0")},
};

const PlcModelEntry g_plcModelTable[PLC_MODEL_COUNT] = {
    {0, QStringLiteral("JMx_32MR_D")},      {1, QStringLiteral("JMx_32MR_A")},
    {2, QStringLiteral("JMx_32MT_D")},      {3, QStringLiteral("JMx_32MT_A")},
    {256, QStringLiteral("JMx_16MR_D")},    {257, QStringLiteral("JMx_16MR_A")},
    {258, QStringLiteral("JMx_16MT_D")},    {259, QStringLiteral("JMx_16MT_A")},
    {512, QStringLiteral("JMx_64MR_D")},    {513, QStringLiteral("JMx_64MR_A")},
    {514, QStringLiteral("JMx_64MT_D")},    {515, QStringLiteral("JMx_64MT_A")},
    {516, QStringLiteral("JMz_64MT_A")},    {2560, QStringLiteral("JMx_UKW_32MR")},
    {2561, QStringLiteral("JMx_UKW_32MT")}, {2816, QStringLiteral("JMx_RVQ_20MR")},
};
qint32 g_plcModelCode = PLC_MODEL_DEFAULT;

quint32 g_flashLayout[FLASH_LAYOUT_WORDS] = {};
namespace {
const bool g_flashLayoutReady = (computeFlashLayout(g_flashLayout), true);
}
