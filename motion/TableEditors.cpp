// The editors of the motion tables, one function per table class. Each body below is the
// stand-in used until that table's dialog exists; the dialog's work replaces the body with the
// construction and modal run of its dialog (parent: the table's parentWidget), giving true
// when the dialog was accepted.
#include "motion/TableEditors.h"

#include "motion/CamTable.h"
#include "motion/KeypfTable.h"
#include "motion/LineCircleTables.h"
#include "motion/PolylineTable.h"
#include "motion/TblTable.h"
#include "motion/ZrnrTable.h"

namespace {

TableEditorStandIn& standIn()
{
    static TableEditorStandIn installed;
    return installed;
}

} // namespace

void installTableEditorStandIn(TableEditorStandIn s)
{
    standIn() = std::move(s);
}

bool runTableEditorStandIn(ZelPulseTableData* table)
{
    return standIn() ? standIn()(table) : false;
}

// Stand-in for ZelDlgOfPulseTBL.
bool ZelPulseTableOfTBL::runEditor()
{
    return runTableEditorStandIn(this);
}

// Stand-in for ZelDlgOfPulsePolyline.
bool ZelPulseTableDataOfPolyLine::runEditor()
{
    return runTableEditorStandIn(this);
}

// Stand-in for the segment view ZelPulseTableOfPolyline, which opens without waiting.
bool ZelPulseTableDataOfPolyLine::openSegmentView()
{
    return true;
}

// Stand-in for ZelDlgOfPulseLine.
bool ZelPulseTableDataOfLine::runEditor()
{
    return runTableEditorStandIn(this);
}

// Stand-in for ZelDlgOfPulseCircle.
bool ZelPulseTableDataOfCircle::runEditor()
{
    return runTableEditorStandIn(this);
}

// Stand-in for ZelDlgOfCam.
bool ZelPulseTableDataOfCam::runEditor()
{
    return runTableEditorStandIn(this);
}

// Stand-in for ZelDlgOfPulseZrnr.
bool ZelPulseTableDataOfZRNR::runEditor()
{
    return runTableEditorStandIn(this);
}

// Stand-in for ZelDlgOfPulseKeypf.
bool ZelPulseTableDataOfKeypf::runEditor()
{
    return runTableEditorStandIn(this);
}
