#pragma once
// Window of one ladder program: a scroll area showing the program's canvas, kept at the size
// the canvas's content needs and scrolled so that the points the canvas asks for stay in
// view, with margins that follow the cell size and the comment display.

#include <QString>
#include <QWidget>

#include "ladder/ProgramRegistry.h"

class QPaintrArea;
class QScrollArea;

class QLadderMain : public QWidget
{
    Q_OBJECT
public:
    // A window and its canvas for a program of the kind; number PROGRAM_NUMBER_NEXT takes the
    // next free number of the kind.
    explicit QLadderMain(PLCPRG_TYPE_E kind, QWidget *parent = nullptr,
                         quint16 number = PROGRAM_NUMBER_NEXT);
    ~QLadderMain() override;

    QPaintrArea *canvas() const { return m_canvas; }
    QScrollArea *scrollArea() const { return m_scrollArea; }
    // The program's caption, "Name(LABEL)" such as "Main(OB0)" or "INTR_0(INTR0)"; empty
    // until the main window sets it.
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }

signals:
    void windowClose();

public slots:
    // Scrolls the current program window so that y - 100 is its top.
    void receivePos(QPoint point);
    // In monitor mode the canvas rebuilds its monitored list for the rows now visible.
    void revScoll();
    // Scrolls so that the point (a cell's top-left) stays inside the margins.
    void scrollPosition(QPoint point);
    // Drag scrolling: horizontally to the point, by 20 pixels vertically near the edges.
    void hScrollPosition(QPoint point, bool right);
    void scrollPosttionincrease(QPoint point);
    // Lays the program out again and gives the canvas the layout's height as minimum.
    void ResetWindowMinimumSize();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The canvas's area that is in view, in canvas coordinates.
    QRect visibleArea() const;
    void scrollHorizontallyTo(const QPoint &point, const QRect &visible);

    QPaintrArea *m_canvas = nullptr;
    QString m_caption;
    QScrollArea *m_scrollArea = nullptr;
};
