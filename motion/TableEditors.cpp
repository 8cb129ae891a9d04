// The editors of the motion tables, one function per table class. A table whose dialog exists
// runs it modally over its parentWidget (true when accepted); the others still hand the table
// to the installed stand-in.
#include "motion/TableEditors.h"

#include "common/PromptService.h"
#include "motion/CamTable.h"
#include "motion/KeypfTable.h"
#include "motion/LineCircleTables.h"
#include "motion/PolylineTable.h"
#include "motion/TblTable.h"
#include "motion/ZrnrTable.h"
#include "motion/ZelDlgOfCam.h"
#include "motion/ZelDlgOfPulseLine.h"
#include "motion/ZelDlgOfPulseKeypf.h"
#include "motion/ZelDlgOfPulsePolyline.h"
#include "motion/ZelDlgOfPulseZrnr.h"
#include "motion/ZelDlgOfPulseTBL.h"
#include "motion/ZelPulseTableOfPolyline.h"

#include <type_traits>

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

bool tableEditorStandInInstalled()
{
    return bool(standIn());
}

bool runTableEditorStandIn(ZelPulseTableData* table)
{
    return standIn() ? standIn()(table) : false;
}

namespace {

// The dialog run through the prompt service (so tests work it with events); an installed
// stand-in plays it instead, for the suites of the tables' own operand handling.
template <class Dialog, class Table>
bool runDialogOf(Table* table)
{
    if (tableEditorStandInInstalled())
        return runTableEditorStandIn(table);
    Dialog dialog(table, table->parentWidget);
    if constexpr (std::is_same_v<Dialog, ZelDlgOfPulseTBL>)
        dialog.loadFromTable(table);
    return runDialog(&dialog) == QDialog::Accepted;
}

} // namespace

bool ZelPulseTableOfTBL::runEditor()
{
    return runDialogOf<ZelDlgOfPulseTBL>(this);
}

bool ZelPulseTableDataOfPolyLine::runEditor()
{
    return runDialogOf<ZelDlgOfPulsePolyline>(this);
}

// Each call opens a view of its own, which lives until its parent goes (closing hides it); a
// view without a parent is deleted when it is closed.
bool ZelPulseTableDataOfPolyLine::openSegmentView()
{
    auto* view = new ZelPulseTableOfPolyline(this, parentWidget);
    if (!parentWidget)
        view->setAttribute(Qt::WA_DeleteOnClose);
    view->show();
    return true;
}

bool ZelPulseTableDataOfLine::runEditor()
{
    return runDialogOf<ZelDlgOfPulseLine>(this);
}

bool ZelPulseTableDataOfCircle::runEditor()
{
    return runDialogOf<ZelDlgOfPulseCircle>(this);
}

bool ZelPulseTableDataOfCam::runEditor()
{
    return runDialogOf<ZelDlgOfCam>(this);
}

bool ZelPulseTableDataOfZRNR::runEditor()
{
    return runDialogOf<ZelDlgOfPulseZrnr>(this);
}

bool ZelPulseTableDataOfKeypf::runEditor()
{
    return runDialogOf<ZelDlgOfPulseKeypf>(this);
}
