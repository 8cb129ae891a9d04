#pragma once
// How the motion tables open their editors. Each table class runs its editor dialog through
// one private function (runEditor; the polyline's segment view through openSegmentView), all
// defined in TableEditors.cpp. The dialogs are classes of their own; until a table kind has its
// dialog, its function is a stand-in that hands the table to the installed TableEditorStandIn.
// A stand-in plays the dialog: it changes the table as an accepted dialog would and returns
// true, or returns false for a cancelled one. Without one installed, every editor counts as
// cancelled, so edit() changes no instruction.

#include <functional>

class ZelPulseTableData;

using TableEditorStandIn = std::function<bool(ZelPulseTableData* table)>;

// Installs the stand-in for every table kind without a dialog; an empty one removes it.
void installTableEditorStandIn(TableEditorStandIn standIn);
bool tableEditorStandInInstalled();
bool runTableEditorStandIn(ZelPulseTableData* table);
