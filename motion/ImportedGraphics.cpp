#include "motion/ImportedGraphics.h"

QList<CADGraphPlaneSYS *> importedGraphics;
