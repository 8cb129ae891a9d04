#pragma once
// Expansion-module types of the JMx family. One object of each class lives in g_moduleClasses;
// an object's position there is its module code: the number the PLC reports for a connected
// module and the value of ExpansionModuleSetting::moduleKind. The order is therefore fixed.

#include <QString>
#include <QStringList>
#include <QVector>

class ZEL_MODULECLASS
{
public:
    virtual ~ZEL_MODULECLASS();
    virtual QString modelName() const;
    virtual const QStringList& analogModes() const; // index = AnalogChannelSetting::mode of an input
    virtual int analogOutputCount() const;
    virtual int analogInputCount() const;
    virtual int digitalInputCount() const;
    virtual int digitalOutputCount() const;

    bool hasDigitalInputs = false; // the slot's filter time applies to its inputs
    bool hasInputSettings = false; // module-level input settings apply (no module of the family)
    bool hasAnalogInputs = false;
    bool hasAnalogOutputs = false;

protected:
    ZEL_MODULECLASS() = default;
    QString m_modelName;
    QStringList m_analogModes;
};

class ZEL_MODULECLASS_E4AI : public ZEL_MODULECLASS
{
public:
    ZEL_MODULECLASS_E4AI();
    int analogInputCount() const override;
};

class ZEL_MODULECLASS_E8R : public ZEL_MODULECLASS
{
public:
    ZEL_MODULECLASS_E8R();
    int digitalOutputCount() const override;
};

class ZEL_MODULECLASS_E8T : public ZEL_MODULECLASS
{
public:
    ZEL_MODULECLASS_E8T();
    int digitalOutputCount() const override;
};

class ZEL_MODULECLASS_E8X : public ZEL_MODULECLASS
{
public:
    ZEL_MODULECLASS_E8X();
    int digitalInputCount() const override;
};

class ZEL_MODULECLASS_E8X8T : public ZEL_MODULECLASS
{
public:
    ZEL_MODULECLASS_E8X8T();
    int digitalInputCount() const override;
    int digitalOutputCount() const override;
};

class ZEL_MODULECLASS_E16R : public ZEL_MODULECLASS
{
public:
    ZEL_MODULECLASS_E16R();
    int digitalOutputCount() const override;
};

class ZEL_MODULECLASS_E16T : public ZEL_MODULECLASS
{
public:
    ZEL_MODULECLASS_E16T();
    int digitalOutputCount() const override;
};

// Model JMx_E2AO: two analog outputs, whatever the class name says.
class Zel_ModuleClass_4AO : public ZEL_MODULECLASS
{
public:
    Zel_ModuleClass_4AO();
    int analogOutputCount() const override;
};

class Zel_ModuleClass_4AI2AO : public ZEL_MODULECLASS
{
public:
    Zel_ModuleClass_4AI2AO();
    int analogOutputCount() const override;
    int analogInputCount() const override;
};

class ZEL_MODULECLASS_E4TC : public ZEL_MODULECLASS
{
public:
    ZEL_MODULECLASS_E4TC();
    int analogInputCount() const override;
};

class ZEL_MODULECLASS_E8X8R : public ZEL_MODULECLASS
{
public:
    ZEL_MODULECLASS_E8X8R();
    int digitalInputCount() const override;
    int digitalOutputCount() const override;
};

class ZEL_MODULECLASS_E16X : public ZEL_MODULECLASS
{
public:
    ZEL_MODULECLASS_E16X();
    int digitalInputCount() const override;
};

class ZEL_MODULECLASS_E16X16T : public ZEL_MODULECLASS
{
public:
    ZEL_MODULECLASS_E16X16T();
    int digitalInputCount() const override;
    int digitalOutputCount() const override;
};

class ZEL_MODULECLASS_E16X16R : public ZEL_MODULECLASS
{
public:
    ZEL_MODULECLASS_E16X16R();
    int digitalInputCount() const override;
    int digitalOutputCount() const override;
};

// The registry, empty until first needed. The objects stay until the program ends and are
// released then by the registry's owner, never by a user of this vector. GUI thread only.
extern QVector<ZEL_MODULECLASS*> g_moduleClasses;

// Appends one new object of each class in code order (code 0 first). Callers call it only while
// g_moduleClasses is empty.
void registerModuleClasses();

// The description of a module code, filling the registry first when it is empty; null for a
// code the registry does not describe.
const ZEL_MODULECLASS* moduleClassOf(int code);

// How many entries of a slot's input and output channel lists belong to its module.
struct ModuleChannelCounts
{
    int analogInputs = 0;
    int analogOutputs = 0;
};
ModuleChannelCounts moduleChannelCounts(int code);
