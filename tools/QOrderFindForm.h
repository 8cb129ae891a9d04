#pragma once
// The instruction find window's designer form (QOrderFind.ui): Ui_QOrderFind. Including it from
// the library's sources is what has uic build the form there.

#include "ui_QOrderFind.h"
