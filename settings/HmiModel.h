#pragma once
// Name of the HMI model the project is made for, as the analog channels page asks for it
// ("HMK101" from program start until the host or the command line names another).
// Stand-in: the download parts' EquipmentModel (link/) owns this name; when it lands,
// currentHmiModelName() returns its current model and setCurrentHmiModelName() goes.

#include <QString>

QString currentHmiModelName();
void setCurrentHmiModelName(const QString &name);
