#pragma once
// Built-in notes of the D registers and M relays that have a system meaning, in the shape of
// the operand comment table (the project's comment table starts from a copy of them).

#include "ladder/ElemCommentEntry.h"

#include <QVector>

// Two groups after the build: D (57 rows), then M (73 rows). Empty until
// InitialConfigurationFile::initSystemRegisterNotes() (the main window's construction);
// read-only afterwards.
extern QVector<ElemCommentGroup> g_systemRegNotes;
