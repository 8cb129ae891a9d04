#pragma once
// A C function block of the project: a small C function the user writes in the function-block
// editor and a ladder program calls with CALLM. Position k in the project's block list is the
// number CALLM calls it by.

#include <QString>
#include <QVector>

struct MacroVariable
{
    qint32 typeCode = 0;  // 0 to 5
    QString name;
    QString text;         // the variable's address text

    bool operator==(const MacroVariable& o) const
    {
        return typeCode == o.typeCode && name == o.name && text == o.text;
    }
    bool operator!=(const MacroVariable& o) const { return !(*this == o); }
};

struct FunctionBlockRecord
{
    qint32 reserved = 0;   // stored with the block, read by nothing
    qint32 isLibrary = 0;  // 1 for a block added from the library dialog
    QString name;          // name of the C function the block defines
    QString source;        // C source text as last taken over from its editor
    QVector<MacroVariable> variables;

    bool operator==(const FunctionBlockRecord& o) const
    {
        return reserved == o.reserved && isLibrary == o.isLibrary && name == o.name
            && source == o.source && variables == o.variables;
    }
    bool operator!=(const FunctionBlockRecord& o) const { return !(*this == o); }
};
