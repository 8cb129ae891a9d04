/*
 * Holds the HMI model name in a function-local static that setCurrentHmiModelName overwrites.
 */
#include "settings/HmiModel.h"

namespace {
QString &hmiModelName()
{
    static QString name = QStringLiteral("HMK101");
    return name;
}
} // namespace

QString currentHmiModelName()
{
    return hmiModelName();
}

void setCurrentHmiModelName(const QString &name)
{
    hmiModelName() = name;
}
