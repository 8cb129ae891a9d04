#pragma once
// Editing canvas of one ladder program: the widget the program, its networks, rows and cells
// paint on. Every cell keeps a pointer to its canvas and opens its own painter on it.

#include <QPointer>
#include <QWidget>

#include "ladder/ProgramRegistry.h"

class GraphIOElemBase;
class ZelPLCLadder;

class QPaintrArea : public QWidget
{
    Q_OBJECT
public:
    // A canvas without a program (cells painted on their own).
    explicit QPaintrArea(QWidget *parent = nullptr);
    // A canvas with its program of the kind; number PROGRAM_NUMBER_NEXT takes the next free
    // one of the kind.
    QPaintrArea(PLCPRG_TYPE_E kind, quint16 number, QWidget *parent = nullptr);
    // Deletes the program unless it was deleted first.
    ~QPaintrArea() override;

    // The program shown; null for a canvas without one, or once it was deleted.
    ZelPLCLadder *ladder() const;

    // The cell under the cursor; null when there is none.
    GraphIOElemBase *currentElement() const { return m_currentElement; }
    void setCurrentElement(GraphIOElemBase *cell) { m_currentElement = cell; }

    // Identity of the program shown (kind: 0 main, 1 subroutine, 2 interrupt, 3 PID): the
    // program's own when there is one, else the one set here.
    int programKind() const;
    int programNumber() const;
    void setProgramIdentity(int kind, int number);

    // While set, every painter opened on the canvas draws into `device` instead of the screen
    // (pictures of the canvas, and the painting tests). Null returns to the screen.
    void setPaintRedirect(QPaintDevice *device) { m_redirect = device; }
    QPaintDevice *paintRedirect() const { return m_redirect; }

protected:
    void paintEvent(QPaintEvent *event) override;
    QPaintDevice *redirected(QPoint *offset) const override;

private:
    QPointer<ZelPLCLadder> m_ladder;
    GraphIOElemBase *m_currentElement = nullptr;
    QPaintDevice *m_redirect = nullptr;
    int m_programKind = 0;
    int m_programNumber = 0;
};
