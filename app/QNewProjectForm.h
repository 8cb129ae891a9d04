#pragma once
// The new-project dialog's designer form (QNewProject.ui), for sources outside app/ that reach
// into the dialog's widgets. Including it from here is what has uic find the form.

#include "ui_QNewProject.h"
