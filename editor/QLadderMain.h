#pragma once
// Window of one ladder program: its canvas and its caption, "Name(LABEL)" such as
// "Main(OB0)" or "INTR_0(INTR0)".

#include <QWidget>

class QPaintrArea;

class QLadderMain : public QWidget
{
    Q_OBJECT
public:
    explicit QLadderMain(const QString &caption = QString(), QWidget *parent = nullptr);
    ~QLadderMain() override;

    QPaintrArea *canvas() const { return m_canvas; }
    QString caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }

private:
    QPaintrArea *m_canvas;
};
