#pragma once
// The widget a program is painted on, as the program model sees it. The editor's canvas
// derives from it; the model, its networks and its cells paint on it and tell it about cells
// they delete without knowing anything else of the editor.

#include <QWidget>

class GraphIOElemBase;
class ZelPLCLadder;

class LadderCanvas : public QWidget
{
public:
    using QWidget::QWidget;

    // The program shown; null for a canvas without one, or once it was deleted.
    virtual ZelPLCLadder *ladder() const = 0;
    // Identity of the program shown (kind: 0 main, 1 subroutine, 2 interrupt, 3 PID).
    virtual int programKind() const = 0;
    virtual int programNumber() const = 0;
    // The cell under the cursor; null when none.
    virtual GraphIOElemBase *currentElement() const = 0;
    // A cell the program is about to delete: nothing of the canvas keeps pointing at it.
    virtual void forgetCell(const GraphIOElemBase *cell) = 0;
};
