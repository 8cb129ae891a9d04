// The display fonts outlive the application (they are globals) but must not keep what it owns:
// measured and drawn with, they pick up font engines, which have to go with the application's
// font cache. A font still holding them past the application's end leaks them, and the leak
// check at this program's exit fails it. Their description stays as it was.
#include <QtTest>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

#include "common/CellMetrics.h"

class tst_displayfonts : public QObject
{
    Q_OBJECT

private slots:
    void measuredAndDrawn();
};

void tst_displayfonts::measuredAndDrawn()
{
    initDisplayDefaults();
    QFont bold(QStringLiteral("DejaVu Sans"), 13);
    bold.setBold(true);
    g_qfontVariableFont = bold;
    for (const QFont *font : {&g_qfontCommentFont, &g_qfontVariableFont}) {
        QVERIFY(QFontMetrics(*font).height() > 0);
        QImage image(200, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(*font);
        p.drawText(5, 30, QStringLiteral("X0 D100 注释"));
    }
}

int main(int argc, char **argv)
{
    int failures = 0;
    {
        QGuiApplication app(argc, argv);
        tst_displayfonts test;
        failures = QTest::qExec(&test, argc, argv);
    }
    // The application has ended; the fonts still say what they were set to.
    const QFont &variable = g_qfontVariableFont;
    if (variable.family() != QLatin1String("DejaVu Sans") || variable.pointSize() != 13
        || !variable.bold() || g_qfontCommentFont.pointSize() != 10) {
        std::fprintf(stderr, "FAIL: display fonts changed when the application ended: %s / %s\n",
                     qPrintable(variable.toString()), qPrintable(g_qfontCommentFont.toString()));
        ++failures;
    }
    return failures;
}

#include "tst_displayfonts.moc"
