#pragma once
// Graphics imported from DXF drawings, in project order. A graphic is addressed by its index.

#include <QList>
#include <QString>

class CADGraphPlaneSYS
{
public:
    QString name; // the name the graphic's record carries
};

extern QList<CADGraphPlaneSYS *> importedGraphics;
