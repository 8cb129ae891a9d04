#pragma once
// Editing canvas of one ladder program: the widget the program, its networks, rows and cells
// paint on. Every cell keeps a pointer to its canvas and opens its own painter on it.

#include <QPointer>
#include <QWidget>

class GraphIOElemBase;

class QPaintrArea : public QWidget
{
    Q_OBJECT
public:
    explicit QPaintrArea(QWidget *parent = nullptr);
    ~QPaintrArea() override;

    // The cell under the cursor; null when there is none.
    GraphIOElemBase *currentElement() const { return m_currentElement; }
    void setCurrentElement(GraphIOElemBase *cell) { m_currentElement = cell; }

    // Identity of the program shown (kind: 0 main, 1 subroutine, 2 interrupt, 3 PID).
    int programKind() const { return m_programKind; }
    int programNumber() const { return m_programNumber; }
    void setProgramIdentity(int kind, int number);

    // While set, every painter opened on the canvas draws into `device` instead of the screen
    // (pictures of the canvas, and the painting tests). Null returns to the screen.
    void setPaintRedirect(QPaintDevice *device) { m_redirect = device; }
    QPaintDevice *paintRedirect() const { return m_redirect; }

protected:
    void paintEvent(QPaintEvent *event) override;
    QPaintDevice *redirected(QPoint *offset) const override;

private:
    GraphIOElemBase *m_currentElement = nullptr;
    QPaintDevice *m_redirect = nullptr;
    int m_programKind = 0;
    int m_programNumber = 0;
};
