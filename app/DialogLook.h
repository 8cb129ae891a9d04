#pragma once
// The look every dialog of the IDE shares.

#include <initializer_list>

class QWidget;

// Window background RGB (224, 237, 254) in every colour group.
void setDialogBackground(QWidget *dialog);

// A dialog window whose title bar offers only a close button.
void setCloseButtonOnly(QWidget *dialog);

class QTableWidget;

// Where the design fixes a table's column widths, a head or a cell of fixed text may be cut
// short: heads elide what does not fit, and each head and each item of the given columns gets
// its whole text as its tool tip.
void tipWholeTexts(QTableWidget *table, std::initializer_list<int> columns = {});

class QTableView;

// Sizes each of the columns to its head and its cells (their widgets too), with the room the
// style takes around them; called as their texts change, for tables whose design leaves the
// widths free.
void fitColumns(QTableView *table, std::initializer_list<int> columns);

class QLineEdit;
class QString;

// The width line edit needs to show text whole in its own font: the text, the room its cursor
// takes, its margins and its style's frame.
int lineEditWidthFor(const QLineEdit *edit, const QString &text);

// The width a desktop's title bar needs to show the window's title whole: the title in the
// bold, somewhat larger font title bars use, the window icon and the title bar's buttons.
int titleBarWidthFor(const QWidget *window);

// From now on every window of the application that shows with a title wider than itself is
// widened to titleBarWidthFor() as it shows, as its title changes while it is shown, or as it
// is restored from maximized or full screen; never wider than its screen's available area
// (less the window's frame), and moved left onto the screen where widening would take it past
// the screen's right. A window of fixed size keeps a fixed size. Calling it again changes
// nothing.
void keepWindowTitlesWhole();
