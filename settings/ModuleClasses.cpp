/*
 * Gives each JMx expansion-module class its model name, analog mode list, presence flags and
 * channel counts, and builds the registry that turns a module code into one shared instance. The
 * base class answers zero for every count, so each subclass overrides only the counts its model
 * has. Registration creates each object in a file-local owning vector and appends a raw pointer to
 * g_moduleClasses, so the order of the registerOne calls fixes the codes. moduleClassOf fills the
 * registry on first lookup, and moduleChannelCounts reads the analog counts of a code through it.
 */
#include "settings/ModuleClasses.h"

#include <memory>
#include <vector>

#include "settings/PlcSettings.h"

namespace {

// Shared by the E4AI and 4AI2AO constructors. As a function-local static it is built on its first
// call, so it is ready whenever a constructor copies it.
const QStringList& voltageCurrentModes()
{
    static const QStringList modes{QStringLiteral("0-5V"), QStringLiteral("4-20mA"),
                                   QStringLiteral("0-10V")};
    return modes;
}

} // namespace

ZEL_MODULECLASS::~ZEL_MODULECLASS() = default;
QString ZEL_MODULECLASS::modelName() const { return m_modelName; }
const QStringList& ZEL_MODULECLASS::analogModes() const { return m_analogModes; }
// These zero answers are what a model gets for any count its class does not override, e.g.
// digitalInputCount() of E8R is 0.
int ZEL_MODULECLASS::analogOutputCount() const { return 0; }
int ZEL_MODULECLASS::analogInputCount() const { return 0; }
int ZEL_MODULECLASS::digitalInputCount() const { return 0; }
int ZEL_MODULECLASS::digitalOutputCount() const { return 0; }

ZEL_MODULECLASS_E4AI::ZEL_MODULECLASS_E4AI()
{
    // Each presence flag set in these constructors goes with a nonzero override of the matching
    // count; keep the two in step when adding a model.
    hasAnalogInputs = true;
    m_modelName = QStringLiteral("JMx_E4AI");
    // m_analogModes is indexed by an input's stored mode, so entry order matters: mode 1 here is
    // "4-20mA".
    m_analogModes = voltageCurrentModes();
}
int ZEL_MODULECLASS_E4AI::analogInputCount() const { return 4; }

// Output-only models set no flag because the base has no flag for digital outputs.
ZEL_MODULECLASS_E8R::ZEL_MODULECLASS_E8R() { m_modelName = QStringLiteral("JMx_E8R"); }
int ZEL_MODULECLASS_E8R::digitalOutputCount() const { return 8; }

ZEL_MODULECLASS_E8T::ZEL_MODULECLASS_E8T() { m_modelName = QStringLiteral("JMx_E8T"); }
int ZEL_MODULECLASS_E8T::digitalOutputCount() const { return 8; }

ZEL_MODULECLASS_E8X::ZEL_MODULECLASS_E8X()
{
    hasDigitalInputs = true;
    m_modelName = QStringLiteral("JMx_E8X");
}
int ZEL_MODULECLASS_E8X::digitalInputCount() const { return 8; }

ZEL_MODULECLASS_E8X8T::ZEL_MODULECLASS_E8X8T()
{
    hasDigitalInputs = true;
    m_modelName = QStringLiteral("JMx_E8X8T");
}
int ZEL_MODULECLASS_E8X8T::digitalInputCount() const { return 8; }
int ZEL_MODULECLASS_E8X8T::digitalOutputCount() const { return 8; }

ZEL_MODULECLASS_E16R::ZEL_MODULECLASS_E16R() { m_modelName = QStringLiteral("JMx_E16R"); }
int ZEL_MODULECLASS_E16R::digitalOutputCount() const { return 16; }

ZEL_MODULECLASS_E16T::ZEL_MODULECLASS_E16T() { m_modelName = QStringLiteral("JMx_E16T"); }
int ZEL_MODULECLASS_E16T::digitalOutputCount() const { return 16; }

Zel_ModuleClass_4AO::Zel_ModuleClass_4AO()
{
    hasAnalogOutputs = true;
    m_modelName = QStringLiteral("JMx_E2AO");
}
int Zel_ModuleClass_4AO::analogOutputCount() const { return 2; }

Zel_ModuleClass_4AI2AO::Zel_ModuleClass_4AI2AO()
{
    hasAnalogInputs = true;
    hasAnalogOutputs = true;
    m_modelName = QStringLiteral("JMx_E4AI2AO");
    m_analogModes = voltageCurrentModes();
}
int Zel_ModuleClass_4AI2AO::analogOutputCount() const { return 2; }
int Zel_ModuleClass_4AI2AO::analogInputCount() const { return 4; }

ZEL_MODULECLASS_E4TC::ZEL_MODULECLASS_E4TC()
{
    hasAnalogInputs = true;
    m_modelName = QStringLiteral("JMx_E4TC");
    // The same two entries the CPU page offers for AI4..AI7, held here as plain strings rather
    // than through tr().
    m_analogModes = QStringList{QStringLiteral("热电偶"), QStringLiteral("PT100")};
}
int ZEL_MODULECLASS_E4TC::analogInputCount() const { return 4; }

ZEL_MODULECLASS_E8X8R::ZEL_MODULECLASS_E8X8R()
{
    hasDigitalInputs = true;
    m_modelName = QStringLiteral("JMx_E8X8R");
}
int ZEL_MODULECLASS_E8X8R::digitalInputCount() const { return 8; }
int ZEL_MODULECLASS_E8X8R::digitalOutputCount() const { return 8; }

ZEL_MODULECLASS_E16X::ZEL_MODULECLASS_E16X()
{
    hasDigitalInputs = true;
    m_modelName = QStringLiteral("JMx_E16X");
}
int ZEL_MODULECLASS_E16X::digitalInputCount() const { return 16; }

ZEL_MODULECLASS_E16X16T::ZEL_MODULECLASS_E16X16T()
{
    hasDigitalInputs = true;
    m_modelName = QStringLiteral("JMx_E16X16T");
}
int ZEL_MODULECLASS_E16X16T::digitalInputCount() const { return 16; }
int ZEL_MODULECLASS_E16X16T::digitalOutputCount() const { return 16; }

ZEL_MODULECLASS_E16X16R::ZEL_MODULECLASS_E16X16R()
{
    hasDigitalInputs = true;
    m_modelName = QStringLiteral("JMx_E16X16R");
}
int ZEL_MODULECLASS_E16X16R::digitalInputCount() const { return 16; }
int ZEL_MODULECLASS_E16X16R::digitalOutputCount() const { return 16; }

// Defined before its owner below, so at exit the owner releases the objects first and the
// vector's storage goes after it.
QVector<ZEL_MODULECLASS*> g_moduleClasses;

namespace {
// Owns the registry objects; g_moduleClasses holds non-owning pointers into them. A reallocation
// of this vector moves only the unique_ptrs, so addresses already appended stay valid.
std::vector<std::unique_ptr<ZEL_MODULECLASS>> s_registryObjects;

template <class T>
void registerOne()
{
    // The object is moved into the owning vector first, and the pointer is then taken from its new
    // last element, so both vectors grow by one per call.
    s_registryObjects.push_back(std::make_unique<T>());
    g_moduleClasses.append(s_registryObjects.back().get());
}
} // namespace

// Line order here defines the module codes: E4AI is 0, E8R 1, 4AO 7, 4AI2AO 8, E4TC 9, E16X16R 13.
// Inserting or reordering a line renumbers every later code, and a second call on a filled
// registry would append a duplicate set at codes 14..27.
void registerModuleClasses()
{
    registerOne<ZEL_MODULECLASS_E4AI>();
    registerOne<ZEL_MODULECLASS_E8R>();
    registerOne<ZEL_MODULECLASS_E8T>();
    registerOne<ZEL_MODULECLASS_E8X>();
    registerOne<ZEL_MODULECLASS_E8X8T>();
    registerOne<ZEL_MODULECLASS_E16R>();
    registerOne<ZEL_MODULECLASS_E16T>();
    registerOne<Zel_ModuleClass_4AO>();
    registerOne<Zel_ModuleClass_4AI2AO>();
    registerOne<ZEL_MODULECLASS_E4TC>();
    registerOne<ZEL_MODULECLASS_E8X8R>();
    registerOne<ZEL_MODULECLASS_E16X>();
    registerOne<ZEL_MODULECLASS_E16X16T>();
    registerOne<ZEL_MODULECLASS_E16X16R>();
}

const ZEL_MODULECLASS* moduleClassOf(int code)
{
    // First lookup builds the registry; after that the size is 14 and this test does nothing.
    if (g_moduleClasses.isEmpty())
        registerModuleClasses();
    // E.g. code 9 yields the E4TC object, while -1 or 14 yields null.
    if (code < 0 || code >= g_moduleClasses.size())
        return nullptr;
    return g_moduleClasses.at(code);
}

ModuleChannelCounts moduleChannelCounts(int code)
{
    // Both counts start at 0, which is the answer for an unknown code.
    ModuleChannelCounts counts;
    if (const ZEL_MODULECLASS* module = moduleClassOf(code)) {
        // Clamped to kChannelCount (4) because a slot's channel lists keep exactly four entries.
        // Code 8 gives 4 inputs and 2 outputs, code 7 gives 0 and 2; digital counts are not
        // reported.
        counts.analogInputs = qMin(module->analogInputCount(), ExpansionModuleSetting::kChannelCount);
        counts.analogOutputs = qMin(module->analogOutputCount(), ExpansionModuleSetting::kChannelCount);
    }
    return counts;
}
