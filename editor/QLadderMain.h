#pragma once
// Window of one ladder program: its canvas and its caption, "Name(LABEL)" such as
// "Main(OB0)" or "INTR_0(INTR0)".

#include <QWidget>

#include "ladder/ProgramRegistry.h"

class QPaintrArea;

class QLadderMain : public QWidget
{
    Q_OBJECT
public:
    explicit QLadderMain(const QString &caption = QString(), QWidget *parent = nullptr);
    // A window whose canvas holds a program of the kind; number PROGRAM_NUMBER_NEXT takes the
    // next free number of the kind.
    explicit QLadderMain(PLCPRG_TYPE_E kind, QWidget *parent = nullptr,
                         quint16 number = PROGRAM_NUMBER_NEXT);
    ~QLadderMain() override;

    QPaintrArea *canvas() const { return m_canvas; }
    QString caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }

private:
    void placeCanvas();

    QPaintrArea *m_canvas;
};
